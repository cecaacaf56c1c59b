#pragma once
// Keeps the browser's stored copy of the save folder up to date: the save store writes its
// files as on the desktop (a temporary file renamed over the old one), into /save, which lives
// in memory; after each frame in which the save or its hash was replaced, and when the page is
// hidden, the folder is stored in IndexedDB (app/web/storage.js).

#include <string>
#include <sys/types.h>

namespace app {

class WebSaveSync {
public:
    explicit WebSaveSync(const std::string& folder);

    // Stores the folder when the save or its hash file changed since the last look.
    void AfterFrame();
    // Stores the folder now (the page is being hidden or closed).
    void StoreNow();

private:
    // Identity of the file at `name`: a rename puts a new file there.
    struct Seen {
        ino_t inode = 0;
        off_t size = -1;
        long modified = 0;
        bool operator==(const Seen&) const = default;
    };
    static Seen Look(const std::string& path);

    // Built once: the look runs every frame.
    std::string savePath_, hashPath_;
    Seen save_, hash_;
};

}  // namespace app
