/*
 * Finds the HMAC key's text in the environment, in a named key file or in the built-in default, in
 * that order. CurrentSaveKey puts a pinned key before all three. The pin is read and exchanged
 * under one mutex, and each SaveKeyPin carries the key it displaced until it ends.
 */
#include "framework/save/SaveKeySetting.h"

#include <cstdlib>
#include <mutex>

#include "framework/save/SaveErrors.h"
#include "framework/save/SaveFileReader.h"

namespace Corvanith::Lite::Utils {
namespace {

// Seven decimal digits; changing them invalidates every save written before.
constexpr long BuiltInKeyNumber = 5284173;

std::optional<std::string> NonEmpty(const SaveKeyEnvironment& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::string ReadKeyFile(const std::string& path) {
    const SaveFileRead read = ReadSettingFile(path);
    std::string key = read.bytes;
    // The line feed goes first, then a carriage return before it: "abc\r\n" gives "abc", while of
    // two line feeds one stays in the key.
    if (!key.empty() && key.back() == '\n') key.pop_back();
    if (!key.empty() && key.back() == '\r') key.pop_back();
    std::string problem;
    if (read.status == SaveFileRead::Status::Missing)
        problem = "does not exist";
    else if (read.status == SaveFileRead::Status::Failed)
        problem = "could not be read (" + read.reason + ")";
    else if (key.empty())
        problem = "is empty";
    if (problem.empty()) return key;
    throw SaveKeyError("CORVANITH LITE: The save key file '" + path + "' named by STACKWORKS_SAVE_KEY_FILE " + problem +
                       "; the game does not start, as its saves would be hashed with the wrong key");
}

// The pinned key; stores may be made off the main thread, so it is guarded.
std::mutex pinMutex;
std::optional<std::string> pinnedKey;

}  // namespace

std::string DefaultSaveKey() { return std::to_string(BuiltInKeyNumber); }

std::string ResolveSaveKey(const SaveKeyEnvironment& getenv) {
    if (auto key = NonEmpty(getenv, "STACKWORKS_SAVE_KEY")) return *key;
    if (auto file = NonEmpty(getenv, "STACKWORKS_SAVE_KEY_FILE")) return ReadKeyFile(*file);
    return DefaultSaveKey();
}

std::string ResolveSaveKey() {
    return ResolveSaveKey([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

std::string CurrentSaveKey() {
    {
        // The lock covers only the look at the pin; resolving may read a file and runs outside it.
        const std::lock_guard lock(pinMutex);
        if (pinnedKey) return *pinnedKey;
    }
    return ResolveSaveKey();
}

SaveKeyPin::SaveKeyPin(std::string key) {
    const std::lock_guard lock(pinMutex);
    previous_ = std::move(pinnedKey);
    pinnedKey = std::move(key);
}

SaveKeyPin::~SaveKeyPin() {
    const std::lock_guard lock(pinMutex);
    // Pins have to end in the reverse order of their making: one that ends early would put back an
    // older key while a later pin still lives.
    pinnedKey = std::move(previous_);
}

}  // namespace Corvanith::Lite::Utils
