#include "framework/save/SaveKeySetting.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace Corvanith::Lite::Utils {
namespace {

// Seven decimal digits; changing them invalidates every save written before.
constexpr long BuiltInKeyNumber = 5284173;

std::optional<std::string> NonEmpty(const SaveKeyEnvironment& getenv, const char* name) {
    std::optional<std::string> value = getenv(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

std::optional<std::string> ReadKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    std::string key = text.str();
    if (!key.empty() && key.back() == '\n') key.pop_back();
    if (!key.empty() && key.back() == '\r') key.pop_back();
    if (key.empty()) return std::nullopt;
    return key;
}

}  // namespace

std::string DefaultSaveKey() { return std::to_string(BuiltInKeyNumber); }

std::string ResolveSaveKey(const SaveKeyEnvironment& getenv) {
    if (auto key = NonEmpty(getenv, "STACKWORKS_SAVE_KEY")) return *key;
    if (auto file = NonEmpty(getenv, "STACKWORKS_SAVE_KEY_FILE")) {
        if (auto key = ReadKeyFile(*file)) return *key;
        engine::Log::Warning(
            "CORVANITH LITE: The save key file '" + *file + "' could not be read or is empty; using the built-in key");
    }
    return DefaultSaveKey();
}

std::string ResolveSaveKey() {
    return ResolveSaveKey([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

}  // namespace Corvanith::Lite::Utils
