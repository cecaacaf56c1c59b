// Physical SDL keys to engine keys: each run of keys and the one-off keys land on the right
// engine key, and keys the engine has no name for map to nothing.
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "app/input/KeyMapping.h"

namespace {

using engine::Key;

struct KeyCase {
    SDL_Scancode scancode;
    std::optional<Key> key;
};

class AppKeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AppKeyMapping, MapsTheScancode) {
    EXPECT_EQ(app::KeyFromScancode(GetParam().scancode), GetParam().key) << SDL_GetScancodeName(GetParam().scancode);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, AppKeyMapping,
    ::testing::Values(
        // Movement keys.
        KeyCase{SDL_SCANCODE_W, Key::W}, KeyCase{SDL_SCANCODE_A, Key::A}, KeyCase{SDL_SCANCODE_S, Key::S},
        KeyCase{SDL_SCANCODE_D, Key::D}, KeyCase{SDL_SCANCODE_UP, Key::UpArrow},
        KeyCase{SDL_SCANCODE_DOWN, Key::DownArrow}, KeyCase{SDL_SCANCODE_LEFT, Key::LeftArrow},
        KeyCase{SDL_SCANCODE_RIGHT, Key::RightArrow},
        // Ends of the runs: SDL numbers 1..9 before 0, the engine 0 first.
        KeyCase{SDL_SCANCODE_Z, Key::Z}, KeyCase{SDL_SCANCODE_1, Key::Alpha1}, KeyCase{SDL_SCANCODE_9, Key::Alpha9},
        KeyCase{SDL_SCANCODE_0, Key::Alpha0}, KeyCase{SDL_SCANCODE_F1, Key::F1}, KeyCase{SDL_SCANCODE_F12, Key::F12},
        // One-off keys, the console and fullscreen shortcuts among them.
        KeyCase{SDL_SCANCODE_GRAVE, Key::BackQuote}, KeyCase{SDL_SCANCODE_F11, Key::F11},
        KeyCase{SDL_SCANCODE_RETURN, Key::Return}, KeyCase{SDL_SCANCODE_KP_ENTER, Key::Return},
        KeyCase{SDL_SCANCODE_ESCAPE, Key::Escape}, KeyCase{SDL_SCANCODE_SPACE, Key::Space},
        KeyCase{SDL_SCANCODE_LALT, Key::LeftAlt}, KeyCase{SDL_SCANCODE_RCTRL, Key::RightControl},
        KeyCase{SDL_SCANCODE_APOSTROPHE, Key::Quote}, KeyCase{SDL_SCANCODE_SLASH, Key::Slash},
        KeyCase{SDL_SCANCODE_PERIOD, Key::Period},
        // Keys the engine does not know.
        KeyCase{SDL_SCANCODE_F13, std::nullopt}, KeyCase{SDL_SCANCODE_KP_5, std::nullopt},
        KeyCase{SDL_SCANCODE_UNKNOWN, std::nullopt}));
// clang-format on

TEST(AppKeyMappingTest, ScancodeOfGoesBackToTheSameKey) {
    for (std::size_t k = 1; k < engine::KeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        EXPECT_EQ(app::KeyFromScancode(app::ScancodeOf(key)), key) << engine::KeyName(key);
    }
    EXPECT_EQ(app::ScancodeOf(Key::None), SDL_SCANCODE_UNKNOWN);
}

// Every engine key but None is reachable from some scancode, so no engine key is dead in the
// windowed build.
TEST(AppKeyMappingTest, EveryEngineKeyHasAScancode) {
    std::vector<bool> reached(engine::KeyCount, false);
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (auto key = app::KeyFromScancode(static_cast<SDL_Scancode>(code)))
            reached[static_cast<std::size_t>(*key)] = true;
    for (std::size_t k = 1; k < engine::KeyCount; ++k) EXPECT_TRUE(reached[k]) << engine::KeyName(static_cast<Key>(k));
}

}  // namespace
