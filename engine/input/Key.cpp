/*
 * Translates between Key values and their names through one table indexed by the enum's numeric
 * value. The table is filled in runs that rely on the order of the enum, so adding or moving a key
 * means changing both together. Parsing searches this table first and then the aliases, while
 * naming a key is a plain index into it.
 */
#include "engine/input/Key.h"

#include <array>
#include <stdexcept>

namespace engine {
namespace {

using NameTable = std::array<std::string_view, KeyCount>;

constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

// Names consecutive keys from single characters: with first = Alpha0 and i = 3, Alpha3 gets "3".
// The stored views point into the caller's text, which must therefore outlive the table; the
// string literals used here do.
constexpr void SetRun(NameTable& names, Key first, std::string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        names[Index(first) + i] = chars.substr(i, 1);
    }
}

constexpr NameTable MakeNames() {
    NameTable names{};
    names[Index(Key::None)] = "None";
    SetRun(names, Key::A, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    SetRun(names, Key::Alpha0, "0123456789");
    constexpr std::array<std::string_view, 12> functionKeys{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                            "F7", "F8", "F9", "F10", "F11", "F12"};
    for (std::size_t i = 0; i < functionKeys.size(); ++i) {
        names[Index(Key::F1) + i] = functionKeys[i];
    }
    // The size comes from the enum: every key after F12 up to LastKey, 33 in all. An extra name
    // does not compile, and a missing one leaves an empty entry that the check below catches. Two
    // names in the wrong order go unnoticed, so keep them in enum order.
    constexpr std::array<std::string_view, Index(Key::LastKey) - Index(Key::F12)> rest{
        "Escape",    "Space",     "Return",     "Tab",         "Backspace",    "Delete",       "Insert",
        "Home",      "End",       "PageUp",     "PageDown",    "Up",           "Down",         "Left",
        "Right",     "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",      "RightAlt",
        "CapsLock",  "BackQuote", "Minus",      "Equals",      "LeftBracket",  "RightBracket", "Backslash",
        "Semicolon", "Quote",     "Comma",      "Period",      "Slash"};
    for (std::size_t i = 0; i < rest.size(); ++i) {
        names[Index(Key::F12) + 1 + i] = rest[i];
    }
    for (std::string_view name : names) {
        if (name.empty()) {
            throw std::logic_error("a key has no name");  // Fails the build, not the game.
        }
    }
    return names;
}

constexpr NameTable Names = MakeNames();

struct Alias {
    std::string_view name;
    Key key;
};

// Other spellings seen in bindings: symbols as printed on the key, and the enum names.
constexpr std::array<Alias, 17> Aliases{{
    {"Enter", Key::Return},
    {"Esc", Key::Escape},
    {"`", Key::BackQuote},
    {"-", Key::Minus},
    {"=", Key::Equals},
    {"[", Key::LeftBracket},
    {"]", Key::RightBracket},
    {"\\", Key::Backslash},
    {";", Key::Semicolon},
    {"'", Key::Quote},
    {",", Key::Comma},
    {".", Key::Period},
    {"/", Key::Slash},
    {"UpArrow", Key::UpArrow},
    {"DownArrow", Key::DownArrow},
    {"LeftArrow", Key::LeftArrow},
    {"RightArrow", Key::RightArrow},
}};

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

// "esc" matches no canonical name and is found among the aliases as Escape. Empty text gives
// nullopt, since no entry in either table is empty.
std::optional<Key> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (EqualsIgnoreCase(Names[i], name)) {
            return static_cast<Key>(i);
        }
    }
    for (const Alias& alias : Aliases) {
        if (EqualsIgnoreCase(alias.name, name)) {
            return alias.key;
        }
    }
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    // A Key can be cast from any 16-bit number, so the index is checked before the table is read.
    const std::size_t index = Index(key);
    return index < Names.size() ? Names[index] : std::string_view("?");
}

}  // namespace engine
