#pragma once
// The HMAC key of the save file's integrity hash, as a setting. The default is the key every
// earlier build used, so existing saves keep verifying. The key is never logged or printed.

#include <functional>
#include <optional>
#include <string>

namespace Corvanith::Lite::Utils {

// The text the key has when nothing overrides it.
std::string DefaultSaveKey();

// Looks up an environment variable; nullopt when unset.
using SaveKeyEnvironment = std::function<std::optional<std::string>(const char* name)>;

// The key: the text of STACKWORKS_SAVE_KEY when set and not empty; else the content of the
// file named by STACKWORKS_SAVE_KEY_FILE (one trailing line break dropped); else the default.
// A named file that is missing, unreadable, not a regular file or empty raises SaveKeyError.
std::string ResolveSaveKey(const SaveKeyEnvironment& getenv);

// ResolveSaveKey over the process environment.
std::string ResolveSaveKey();

// The key a new store is given: the one a SaveKeyPin holds, else ResolveSaveKey() (tools and
// fuzz targets, which run no session, read the setting themselves).
std::string CurrentSaveKey();

// Holds a key read once at start for every store made while the pin lives, so a key file that
// is changed or removed afterwards neither changes the key nor fails a later store. A pin made
// while another lives takes over until it ends; the earlier key then holds again.
class SaveKeyPin {
public:
    // Makes `key` the key of every store made from now on.
    explicit SaveKeyPin(std::string key);
    // Gives back the key that held before.
    ~SaveKeyPin();
    SaveKeyPin(const SaveKeyPin&) = delete;
    SaveKeyPin& operator=(const SaveKeyPin&) = delete;

private:
    std::optional<std::string> previous_;
};

}  // namespace Corvanith::Lite::Utils
