/*
 * Compares the save and its hash with the last look after each frame, and has the page store the
 * folder when either differs.
 */
#include "app/web/WebSaveSync.h"

#include <sys/stat.h>

#include <emscripten.h>

namespace app {

WebSaveSync::WebSaveSync(const std::string& folder)
    : savePath_(folder + "/SaveData"), hashPath_(folder + "/SaveData_hash") {
    // The starting baseline: files already there do not trigger a store.
    save_ = Look(savePath_);
    hash_ = Look(hashPath_);
}

WebSaveSync::Seen WebSaveSync::Look(const std::string& path) {
    struct stat info {};
    // A missing file yields size -1, so even an empty new file counts as a change.
    if (stat(path.c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_size, static_cast<long>(info.st_mtime)};
}

void WebSaveSync::AfterFrame() {
    const Seen save = Look(savePath_), hash = Look(hashPath_);
    if (save == save_ && hash == hash_) return;
    save_ = save;
    hash_ = hash;
    StoreNow();
}

void WebSaveSync::StoreNow() { EM_ASM(Module.stackworksStore();); }

}  // namespace app
