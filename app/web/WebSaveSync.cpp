#include "app/web/WebSaveSync.h"

#include <sys/stat.h>

#include <emscripten.h>

namespace app {

WebSaveSync::WebSaveSync(std::string folder) : folder_(std::move(folder)) {
    save_ = Look("SaveData");
    hash_ = Look("SaveData_hash");
}

WebSaveSync::Seen WebSaveSync::Look(const char* name) const {
    struct stat info {};
    if (stat((folder_ + "/" + name).c_str(), &info) != 0) return {};
    return {info.st_ino, info.st_size, static_cast<long>(info.st_mtime)};
}

void WebSaveSync::AfterFrame() {
    const Seen save = Look("SaveData"), hash = Look("SaveData_hash");
    if (save == save_ && hash == hash_) return;
    save_ = save;
    hash_ = hash;
    StoreNow();
}

void WebSaveSync::StoreNow() { EM_ASM(Module.stackworksStore();); }

}  // namespace app
