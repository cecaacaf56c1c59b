/*
 * Maps SDL scancodes to engine keys and back. KeyFromScancode computes runs by offset and looks up
 * the other keys one by one; ScancodeOf has no table of its own but searches through
 * KeyFromScancode, so a key added there works both ways.
 */
#include "app/input/KeyMapping.h"

#include <array>
#include <utility>

namespace app {
namespace {

using engine::Key;

// Keys whose scancodes do not follow one another in SDL's table.
// clang-format off
constexpr std::array<std::pair<SDL_Scancode, Key>, 34> kSingles{{
    {SDL_SCANCODE_0, Key::Alpha0}, {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return}, {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace}, {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_INSERT, Key::Insert}, {SDL_SCANCODE_HOME, Key::Home}, {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp}, {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_UP, Key::UpArrow}, {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow}, {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift}, {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftControl}, {SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDL_SCANCODE_LALT, Key::LeftAlt}, {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_CAPSLOCK, Key::CapsLock}, {SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDL_SCANCODE_MINUS, Key::Minus}, {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket}, {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash}, {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote}, {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
}};
// clang-format on

Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

// SDL numbers letters, 1..9 and F1..F12 in runs, as the engine does.
std::optional<Key> FromRun(SDL_Scancode s, SDL_Scancode first, SDL_Scancode last, Key firstKey) {
    // Both ends are included. SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A and so becomes the key 2
    // past Key::A.
    if (s < first || s > last) return std::nullopt;
    return Offset(firstKey, s - first);
}

}  // namespace

std::optional<engine::Key> KeyFromScancode(SDL_Scancode scancode) {
    if (auto k = FromRun(scancode, SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A)) return k;
    // SDL puts 0 after 9 while the engine has Alpha0 before Alpha1, so 0 cannot join this run and
    // has its own entry in kSingles.
    if (auto k = FromRun(scancode, SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Alpha1)) return k;
    if (auto k = FromRun(scancode, SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1)) return k;
    // Slash is matched here because kSingles, whose size is fixed at 34, has no entry for it.
    if (scancode == SDL_SCANCODE_SLASH) return Key::Slash;
    for (const auto& [code, key] : kSingles)
        if (code == scancode) return key;
    return std::nullopt;
}

SDL_Scancode ScancodeOf(engine::Key key) {
    // The lowest matching scancode wins: Return gives SDL_SCANCODE_RETURN, not the keypad's Enter,
    // which maps to the same key. An unmapped code yields nullopt, which equals no key. Each call
    // may walk the whole scancode range.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (KeyFromScancode(static_cast<SDL_Scancode>(code)) == key) return static_cast<SDL_Scancode>(code);
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace app
