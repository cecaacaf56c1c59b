#pragma once
// The key-value store through which every persistent value passes. Values are kept as their
// JSON text (see SaveValueCodec.h); the typed GetValue/SetValue sit on top of the text slots.

#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "framework/save/SaveErrors.h"
#include "framework/save/SaveMode.h"
#include "framework/save/SaveValueCodec.h"
#include "framework/save/SaveValueName.h"

namespace Corvanith::Lite::Utils {

// Called with true after the file was written, with false when the operation was refused.
using SavedToFileCallback = std::function<void(bool)>;

class ISaveSystem {
public:
    virtual ~ISaveSystem() = default;

    // The value under the key, or `defaultValue` when absent or not convertible to T.
    // Throws std::invalid_argument for an empty key; for an optional T with no default, a text
    // that does not convert raises SaveConversionError and a JSON null std::runtime_error.
    template <SaveValue T>
    T GetValue(std::string_view key, T defaultValue) const;
    // The nullable form: std::nullopt is the "no default" of a reference type.
    template <SaveValue T>
    std::optional<T> GetValue(std::string_view key, std::optional<T> defaultValue) const;

    // Stores the value's JSON text under the key and saves with `saveMode`. Throws
    // std::invalid_argument (after calling the callback with false) for an empty or reserved key.
    template <SaveValue T>
    void SetValue(std::string_view key, const T& value, SaveMode saveMode = SaveMode::Normal,
                  SavedToFileCallback savedToFileCallback = {}) {
        SetText(key, SaveCodec<T>::Encode(value), saveMode, std::move(savedToFileCallback));
    }

    // A string literal is stored as a string.
    void SetValue(std::string_view key, const char* value, SaveMode saveMode = SaveMode::Normal,
                  SavedToFileCallback savedToFileCallback = {}) {
        SetValue<std::string>(key, std::string(value), saveMode, std::move(savedToFileCallback));
    }

    // Removes a stored key and saves; a key that is not stored calls the callback with false.
    virtual void RemoveKey(std::string_view key, SaveMode saveMode, SavedToFileCallback savedToFileCallback = {}) = 0;
    // Removes the stored keys among `keys` and saves once if any was removed.
    virtual void RemoveKeys(std::span<const std::string> keys, SaveMode saveMode,
                            SavedToFileCallback savedToFileCallback = {}) = 0;
    // Empties the store and writes it with Force.
    virtual void RemoveAllData(SavedToFileCallback savedToFileCallback = {}) = 0;
    // Whether the key is stored (reserved keys included); throws std::invalid_argument for "".
    virtual bool HasKey(std::string_view key) const = 0;
    // Writes the store to its file unless `saveMode` or the cooldown holds the write back.
    virtual void SaveData(SaveMode saveMode, SavedToFileCallback savedToFileCallback = {}) = 0;

    // The stored text under the key, or nullopt; throws std::invalid_argument for "".
    virtual std::optional<std::string> GetText(std::string_view key) const = 0;
    // Stores a JSON text under the key (the checks and saving of SetValue).
    virtual void SetText(std::string_view key, std::string text, SaveMode saveMode,
                         SavedToFileCallback savedToFileCallback) = 0;

protected:
    // Told that the stored text under the key does not convert to the type named (a JSON null
    // is not told: it is the stored "no value"); the default does nothing.
    virtual void OnUndecodable(std::string_view /*key*/, const std::string& /*text*/,
                               const std::string& /*typeName*/) const {}

private:
    static std::optional<SaveJson> ParsedOrNone(const std::string& text) {
        SaveJson json = SaveJson::parse(text, nullptr, false);
        if (json.is_discarded()) return std::nullopt;
        return json;
    }
};

template <SaveValue T>
T ISaveSystem::GetValue(std::string_view key, T defaultValue) const {
    const std::optional<std::string> text = GetText(key);
    if (!text) return defaultValue;
    const std::optional<SaveJson> json = ParsedOrNone(*text);
    std::optional<T> value = json ? SaveCodec<T>::Decode(*json) : std::nullopt;
    if (value) return std::move(*value);
    if (!json || !json->is_null()) OnUndecodable(key, *text, SaveValueName<T>());
    return defaultValue;
}

template <SaveValue T>
std::optional<T> ISaveSystem::GetValue(std::string_view key, std::optional<T> defaultValue) const {
    const std::optional<std::string> text = GetText(key);
    if (!text) return defaultValue;
    const std::optional<SaveJson> json = ParsedOrNone(*text);
    if (json && json->is_null()) {
        if (defaultValue) return defaultValue;
        throw std::runtime_error("Trying to get value of type " + SaveValueName<T>() +
                                 " from save system. The saved value and default value was null");
    }
    std::optional<T> value = json ? SaveCodec<T>::Decode(*json) : std::nullopt;
    if (value) return value;
    OnUndecodable(key, *text, SaveValueName<T>());
    if (defaultValue) return defaultValue;
    throw SaveConversionError(
        "CORVANITH LITE: The saved value of \"" + std::string(key) + "\" is not a valid " + SaveValueName<T>());
}

}  // namespace Corvanith::Lite::Utils
