/*
 * Turns a browser key code into an engine key. Letters, digits and function keys are computed as
 * an offset from the first key of their run, and the rest are looked up by name in kNamed. The
 * offsets rely on the engine's Key values being consecutive within A to Z, Alpha0 to Alpha9 and F1
 * to F12.
 */
#include "app/input/DomKeys.h"

#include <utility>

namespace app {
namespace {

using engine::Key;

// Keys whose codes are not a prefix and a running letter, digit or number.
// clang-format off
constexpr std::pair<std::string_view, Key> kNamed[] = {
    {"Escape", Key::Escape}, {"Space", Key::Space}, {"Enter", Key::Return},
    {"NumpadEnter", Key::Return}, {"Tab", Key::Tab}, {"Backspace", Key::Backspace},
    {"Delete", Key::Delete}, {"Insert", Key::Insert}, {"Home", Key::Home}, {"End", Key::End},
    {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},
    {"ArrowUp", Key::UpArrow}, {"ArrowDown", Key::DownArrow},
    {"ArrowLeft", Key::LeftArrow}, {"ArrowRight", Key::RightArrow},
    {"ShiftLeft", Key::LeftShift}, {"ShiftRight", Key::RightShift},
    {"ControlLeft", Key::LeftControl}, {"ControlRight", Key::RightControl},
    {"AltLeft", Key::LeftAlt}, {"AltRight", Key::RightAlt}, {"CapsLock", Key::CapsLock},
    {"Backquote", Key::BackQuote}, {"Minus", Key::Minus}, {"Equal", Key::Equals},
    {"BracketLeft", Key::LeftBracket}, {"BracketRight", Key::RightBracket},
    {"Backslash", Key::Backslash}, {"Semicolon", Key::Semicolon}, {"Quote", Key::Quote},
    {"Comma", Key::Comma}, {"Period", Key::Period}, {"Slash", Key::Slash},
};
// clang-format on

Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

// "KeyA".."KeyZ" and "Digit0".."Digit9": the prefix and one character of a run.
std::optional<Key> FromCharacter(std::string_view code, std::string_view prefix, char first, char last, Key firstKey) {
    // The exact length makes the last character the one right after the prefix. "KeyC" gives 'C' -
    // 'A' = 2, two keys past Key::A.
    if (code.size() != prefix.size() + 1 || !code.starts_with(prefix)) return std::nullopt;
    const char c = code.back();
    if (c < first || c > last) return std::nullopt;
    return Offset(firstKey, c - first);
}

// "F1".."F12".
std::optional<Key> FromFunction(std::string_view code) {
    if (code.size() < 2 || code.size() > 3 || code[0] != 'F') return std::nullopt;
    int n = 0;
    for (char c : code.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // The leading zero is refused on its own because "F01" would otherwise read as 1. "F12" builds
    // 1, then 1 * 10 + 2 = 12, and lands 11 keys past F1.
    if (n < 1 || n > 12 || code[1] == '0') return std::nullopt;
    return Offset(Key::F1, n - 1);
}

}  // namespace

std::optional<engine::Key> KeyFromDomCode(std::string_view code) {
    if (auto k = FromCharacter(code, "Key", 'A', 'Z', Key::A)) return k;
    if (auto k = FromCharacter(code, "Digit", '0', '9', Key::Alpha0)) return k;
    if (auto k = FromFunction(code)) return k;
    // Whole names are compared, case included; a code in neither a run nor the table, such as
    // "MetaLeft", ends as nullopt.
    for (const auto& [name, key] : kNamed)
        if (name == code) return key;
    return std::nullopt;
}

}  // namespace app
