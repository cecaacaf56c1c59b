#pragma once
// How values become the JSON text the store keeps, and back. Each value is a JSON document of
// its own: integers and enumerations as numbers, booleans, strings as string literals, byte
// arrays as Base64 string literals, maps from string to integer or enumeration as objects.
// Decoding is strict: a text that is not that JSON shape for the type yields nullopt.

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/EnumNames.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveFileFormat.h"

namespace Corvanith::Lite::Utils {

using SaveJson = nlohmann::json;

template <class T>
struct SaveCodec;

// Integers (not bool) and enumerations: stored as their integer.
template <class T>
concept SaveInteger = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

namespace codec_detail {

// A named enumeration decodes only to the values its table names: a hand-edited 7 in a field
// of three states is no state at all.
template <class T>
std::optional<T> Named(std::optional<T> value) {
    if constexpr (engine::NamedEnum<T>) {
        if (value && engine::NameOf(*value).empty()) return std::nullopt;
    }
    return value;
}

template <class T>
std::optional<T> IntegerFrom(const SaveJson& json) {
    using Raw = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<Raw>::max())) return std::nullopt;
        return Named(std::optional<T>(static_cast<T>(static_cast<Raw>(value))));
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<Raw>) {
            if (value < 0) return std::nullopt;
        } else if (value < std::numeric_limits<Raw>::min() || value > std::numeric_limits<Raw>::max()) {
            return std::nullopt;
        }
        return Named(std::optional<T>(static_cast<T>(static_cast<Raw>(value))));
    }
    return std::nullopt;
}

template <class T>
std::string IntegerText(T value) {
    if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else
        return std::to_string(value);
}

}  // namespace codec_detail

template <SaveInteger T>
struct SaveCodec<T> {
    static std::string Encode(T value) { return codec_detail::IntegerText(value); }
    static std::optional<T> Decode(const SaveJson& json) { return codec_detail::IntegerFrom<T>(json); }
};

template <>
struct SaveCodec<bool> {
    static std::string Encode(bool value) { return value ? "true" : "false"; }
    static std::optional<bool> Decode(const SaveJson& json) {
        if (!json.is_boolean()) return std::nullopt;
        return json.get<bool>();
    }
};

template <>
struct SaveCodec<std::string> {
    static std::string Encode(const std::string& value) { return JsonStringLiteral(value); }
    static std::optional<std::string> Decode(const SaveJson& json) {
        if (!json.is_string()) return std::nullopt;
        return json.get<std::string>();
    }
};

// Byte arrays.
template <>
struct SaveCodec<std::vector<std::uint8_t>> {
    static std::string Encode(const std::vector<std::uint8_t>& value) { return JsonStringLiteral(Base64Encode(value)); }
    static std::optional<std::vector<std::uint8_t>> Decode(const SaveJson& json) {
        if (!json.is_string()) return std::nullopt;
        return Base64Decode(json.get_ref<const std::string&>());
    }
};

// Maps from string to an integer or enumeration, in the map's own iteration order.
template <class Map>
requires std::same_as<typename Map::key_type, std::string> && SaveInteger<typename Map::mapped_type>
struct SaveCodec<Map> {
    using Value = typename Map::mapped_type;
    static std::string Encode(const Map& map) {
        std::string text = "{";
        for (const auto& [key, value] : map) {
            if (text.size() > 1) text += ',';
            text += JsonStringLiteral(key) + ':' + codec_detail::IntegerText(value);
        }
        return text + '}';
    }
    static std::optional<Map> Decode(const SaveJson& json) {
        if (!json.is_object()) return std::nullopt;
        Map map;
        for (const auto& [key, element] : json.items()) {
            std::optional<Value> value = codec_detail::IntegerFrom<Value>(element);
            if (!value) return std::nullopt;
            map.emplace(key, *value);
        }
        return map;
    }
};

// A type the store can keep (GetValue also takes std::optional of one, for a nullable default).
template <class T>
concept SaveValue = requires(const T& value, const SaveJson& json) {
    { SaveCodec<T>::Encode(value) } -> std::same_as<std::string>;
    { SaveCodec<T>::Decode(json) } -> std::same_as<std::optional<T>>;
};

}  // namespace Corvanith::Lite::Utils
