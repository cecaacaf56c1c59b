// Browser key codes to engine keys: each run (letters, digits, F keys) at both ends, the
// named keys, and codes the engine does not know (or near-misses of known ones) ignored.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/input/DomKeys.h"
#include "app/input/KeyMapping.h"
#include "engine/input/Key.h"

namespace {

using engine::Key;

// Checks the mapping from browser key codes to engine keys in two ways. A table pairs single codes
// with the expected key, or with an empty optional where the code must be refused. A second test
// then compares the browser mapping with the desktop's: it marks the keys that a list of codes
// reaches, and asks that each key an SDL scancode maps to is among them. A key added to the
// desktop mapping therefore needs a browser code, and that code needs a place in the list.
struct DomCase {
    const char* code;
    std::optional<Key> key;
};

class AppDomKeysTest : public testing::TestWithParam<DomCase> {};

TEST_P(AppDomKeysTest, MapsTheCode) { EXPECT_EQ(app::KeyFromDomCode(GetParam().code), GetParam().key); }

// The refused codes probe the edges of each run: "Digit10" has one digit too many, "F01" a leading
// zero, "F13" lies one past the last F key, and "Keya" has the wrong case. Two codes may share a
// key, as Enter and NumpadEnter do.
INSTANTIATE_TEST_SUITE_P(
    Codes, AppDomKeysTest,
    testing::Values(
        DomCase{"KeyA", Key::A}, DomCase{"KeyW", Key::W}, DomCase{"KeyZ", Key::Z}, DomCase{"Digit0", Key::Alpha0},
        DomCase{"Digit1", Key::Alpha1}, DomCase{"Digit9", Key::Alpha9}, DomCase{"F1", Key::F1}, DomCase{"F9", Key::F9},
        DomCase{"F10", Key::F10}, DomCase{"F11", Key::F11}, DomCase{"F12", Key::F12}, DomCase{"Escape", Key::Escape},
        DomCase{"Space", Key::Space}, DomCase{"Enter", Key::Return}, DomCase{"NumpadEnter", Key::Return},
        DomCase{"Backquote", Key::BackQuote}, DomCase{"ArrowUp", Key::UpArrow}, DomCase{"ArrowLeft", Key::LeftArrow},
        DomCase{"ShiftLeft", Key::LeftShift}, DomCase{"ControlRight", Key::RightControl},
        DomCase{"AltLeft", Key::LeftAlt}, DomCase{"Equal", Key::Equals}, DomCase{"BracketRight", Key::RightBracket},
        DomCase{"Quote", Key::Quote}, DomCase{"Slash", Key::Slash},
        // Unknown to the engine, or close to a known code without being one.
        DomCase{"", std::nullopt}, DomCase{"Key", std::nullopt}, DomCase{"KeyAB", std::nullopt},
        DomCase{"keyw", std::nullopt}, DomCase{"Keya", std::nullopt}, DomCase{"Digit10", std::nullopt},
        DomCase{"F0", std::nullopt}, DomCase{"F01", std::nullopt}, DomCase{"F13", std::nullopt},
        DomCase{"F", std::nullopt}, DomCase{"Numpad5", std::nullopt}, DomCase{"MetaLeft", std::nullopt},
        DomCase{"escape", std::nullopt}, DomCase{"Space ", std::nullopt}));

// The browser knows every key the desktop knows: no key the game reads is desktop-only.
TEST(AppDomKeysParityTest, EveryKeyTheDesktopMapsHasACode) {
    // Codes that follow no pattern are written out; the letters, digits and F keys are added by
    // the loops below.
    std::vector<std::string> codes = {
        "Escape",     "Space",     "Enter",      "Tab",         "Backspace",    "Delete",       "Insert",
        "Home",       "End",       "PageUp",     "PageDown",    "ArrowUp",      "ArrowDown",    "ArrowLeft",
        "ArrowRight", "ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft",      "AltRight",
        "CapsLock",   "Backquote", "Minus",      "Equal",       "BracketLeft",  "BracketRight", "Backslash",
        "Semicolon",  "Quote",     "Comma",      "Period",      "Slash"};
    for (char c = 'A'; c <= 'Z'; ++c) codes.push_back(std::string("Key") + c);
    for (char c = '0'; c <= '9'; ++c) codes.push_back(std::string("Digit") + c);
    for (int n = 1; n <= 12; ++n) codes.push_back("F" + std::to_string(n));
    // Indexed by the key's enum value, so several codes for one key mark the same entry.
    std::vector<bool> reached(engine::KeyCount, false);
    for (const std::string& code : codes)
        if (auto key = app::KeyFromDomCode(code)) reached[static_cast<std::size_t>(*key)] = true;
    // Walks the whole scancode range instead of a list of known keys, so a new desktop mapping is
    // covered without a change here. Scancodes that map to nothing are skipped.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const std::optional<Key> key = app::KeyFromScancode(static_cast<SDL_Scancode>(code));
        if (key) {
            EXPECT_TRUE(reached[static_cast<std::size_t>(*key)]) << engine::KeyName(*key) << " has no DOM code";
        }
    }
}

}  // namespace
