/*
 * Checks the mapping between Key values and their names in both directions. KeyName gives one
 * canonical name for a key, while KeyFromName also takes aliases and returns an empty optional for
 * text it does not know.
 */
#include "engine/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace engine {
namespace {

TEST(KeyboardKeyNameTest, EveryKeyRoundTripsThroughItsNameAndNamesAreUnique) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < KeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        const std::string_view name = KeyName(key);
        EXPECT_FALSE(name.empty()) << i;
        // insert reports false for a name already seen; two keys sharing one could not both be
        // found again from it.
        EXPECT_TRUE(seen.insert(std::string(name)).second) << "duplicate name " << name;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

struct NameCase {
    const char* name;
    std::optional<Key> key;
};

TEST(KeyboardKeyNameTest, ParsesNamesAliasesAndRejectsUnknown) {
    // Case does not matter for the letters and function keys here, but the whole text has to
    // match: "F" is a letter key and "f12" a function key, while "F13" and "10" match nothing and
    // " A" fails because spaces are not trimmed.
    const NameCase cases[] = {
        {"A", Key::A},
        {"a", Key::A},
        {"Z", Key::Z},
        {"z", Key::Z},
        {"0", Key::Alpha0},
        {"9", Key::Alpha9},
        {"F1", Key::F1},
        {"f12", Key::F12},
        {"Escape", Key::Escape},
        {"Space", Key::Space},
        {"Return", Key::Return},
        {"Enter", Key::Return},
        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace},
        {"Up", Key::UpArrow},
        {"Down", Key::DownArrow},
        {"Left", Key::LeftArrow},
        {"Right", Key::RightArrow},
        {"LeftShift", Key::LeftShift},
        {"RightControl", Key::RightControl},
        {"BackQuote", Key::BackQuote},
        {"`", Key::BackQuote},
        {"-", Key::Minus},
        {"=", Key::Equals},
        {"", std::nullopt},
        {"F13", std::nullopt},
        {"F", Key::F},
        {"AA", std::nullopt},
        {"Shift", std::nullopt},  // Ambiguous between left and right.
        {" A", std::nullopt},
        {"10", std::nullopt},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(KeyFromName(c.name), c.key) << '"' << c.name << '"';
    }
}

TEST(KeyboardKeyNameTest, CanonicalNamesAreThoseOnTheKeyboard) {
    EXPECT_EQ(KeyName(Key::A), "A");
    EXPECT_EQ(KeyName(Key::Alpha7), "7");
    EXPECT_EQ(KeyName(Key::F10), "F10");
    EXPECT_EQ(KeyName(Key::Return), "Return");
    EXPECT_EQ(KeyName(Key::UpArrow), "Up");
    EXPECT_EQ(KeyName(Key::Slash), "Slash");
    // A value past the last key gets a placeholder name instead of an invalid lookup.
    EXPECT_EQ(KeyName(static_cast<Key>(KeyCount + 5)), "?");
}

}  // namespace
}  // namespace engine
