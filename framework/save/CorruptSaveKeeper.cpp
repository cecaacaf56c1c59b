#include "framework/save/CorruptSaveKeeper.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"
#include "framework/save/SaveErrors.h"

namespace Corvanith::Lite::Utils {
namespace fs = std::filesystem;
namespace {

// A hard link keeps the bytes without reading them (the file may be unreadable) and without
// a moment in which the save file is missing.
bool LinkAside(const fs::path& file, const fs::path& aside, const AtomicFileWriter& writer) {
    fs::path temporary = aside;
    temporary += ".tmp";
    ::unlink(temporary.c_str());
    if (::link(file.c_str(), temporary.c_str()) != 0) return false;
    if (std::rename(temporary.c_str(), aside.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    writer.SyncFolder(aside.parent_path());
    return true;
}

}  // namespace

void KeepCorruptSaveAside(const fs::path& file, std::string_view bytes, bool bytesRead,
                          const AtomicFileWriter& writer) {
    fs::path aside = file;
    aside += ".corrupt";
    bool kept = LinkAside(file, aside, writer);
    const int linkError = errno;
    std::string reason = std::strerror(linkError);
    if (!kept && bytesRead) {
        try {
            writer.Replace(aside, bytes);
            kept = true;
        } catch (const SaveWriteError& e) {
            reason = e.what();
        }
    }
    const std::string what = "CORVANITH LITE: The save file '" + file.string() + "' could not be read or parsed; ";
    if (kept)
        engine::Log::Error(what + "it was kept as '" + aside.string() + "' and the store starts empty");
    else
        engine::Log::Error(what + "it could not be kept aside (" + reason +
                           ") and the store starts empty; the next write replaces it");
}

}  // namespace Corvanith::Lite::Utils
