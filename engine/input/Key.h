#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A physical key, named as printed on a US keyboard.
// clang-format off
enum class Key : std::uint16_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Space, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, CapsLock,
    BackQuote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Quote,
    Comma, Period, Slash,
    // Keep last: sizes the per-key tables.
    LastKey = Slash,
};
// clang-format on

// Number of Key values, None included; valid keys index 0..KeyCount-1.
inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::LastKey) + 1;

// Parses a key name as written in bindings ("A", "a", "0", "F5", "Enter", "`", "Up"...);
// matching ignores ASCII case. Returns nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

// Canonical name of a key ("A", "0", "F5", "Return", "BackQuote", "Up"...), accepted back by
// KeyFromName; "?" for a value outside the enum.
std::string_view KeyName(Key key);

}  // namespace engine
