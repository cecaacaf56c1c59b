#pragma once
// Names of enumeration values, so level files can write "zoneType": "Auto" instead of 3.
// An enumeration becomes nameable by declaring, beside it in its own namespace, a function
// that argument-dependent lookup finds:
//     constexpr auto EnumNames(ZoneType) {
//         return std::array{engine::EnumName{"Pickup", ZoneType::Pickup}, ...};
//     }
// Every enumeration that is a field of a serialised type must have names (the field reader
// refuses to compile otherwise); integers still load, so files written before keep working.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One named value of an enumeration.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};
template <class E>
EnumName(const char*, E) -> EnumName<E>;

// An enumeration with an EnumNames table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};

// The name of a value, or "" for a value the table does not name.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.value == value) return entry.name;
    return "";
}

// The value of a name, or nothing for a name the table does not hold.
template <NamedEnum E>
constexpr std::optional<E> ValueOf(std::string_view name) {
    for (const auto& entry : EnumNames(E{}))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// The names a file may use, for messages: "Pickup, Drop, Upgrade, Auto".
template <NamedEnum E>
std::string AllowedNames() {
    std::string out;
    for (const auto& entry : EnumNames(E{})) {
        if (!out.empty()) out += ", ";
        out += entry.name;
    }
    return out;
}

}  // namespace engine
