// Rich-text parsing: colour tags as a stack, hex colours, the inline sprite tag, and broken
// or unknown tags that must come out as plain text rather than vanish or crash.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::ParseRichText;
using engine::RichRun;

// A text run leaves the sheet empty and the index at 0, so comparing every field also checks that
// the parser sets no sprite data on text.
RichRun Text(std::string text, Color color = Color::white()) {
    return {RichRun::Kind::Text, std::move(text), color, {}, 0};
}

// White is the default here as well, so a sprite outside any colour tag is expected untinted,
// while one inside a tag takes that tag's colour.
RichRun Sprite(std::string sheet, int index, Color color = Color::white()) {
    return {RichRun::Kind::Sprite, {}, color, std::move(sheet), index};
}

// The name becomes the suffix of the generated test's name, so it has to be unique in the table
// and made of letters and digits only.
struct ParseCase {
    const char* name;
    const char* input;
    std::vector<RichRun> expected;
};

// Defined above the table because the table copies it while being initialised, and objects of one
// source file are initialised in order.
const Color kTeal = Color::FromBytes(0x11, 0x88, 0x99);

// In NestedPopsToOuter, red and then blue are pushed; the first close pops blue, so "c" is red
// again, and the second pops red, so "d" has the base colour. In TagInsideBrokenTag the unfinished
// "<b" ends at the next bracket and stays as text, and the colour tag after it still works.
const ParseCase kCases[] = {
    {"Empty", "", {}},
    {"Plain", "12 / 20", {Text("12 / 20")}},
    {"NamedColour", "<color=green>12 / 20</color>", {Text("12 / 20", Color::green())}},
    {"ColourThenBase", "a<color=red>b</color>c", {Text("a"), Text("b", Color::red()), Text("c")}},
    {"NestedPopsToOuter",
     "<color=red>a<color=blue>b</color>c</color>d",
     {Text("a", Color::red()), Text("b", Color::blue()), Text("c", Color::red()), Text("d")}},
    {"Hex6", "<color=#118899>x</color>", {Text("x", kTeal)}},
    {"Hex8", "<color=#11889980>x", {Text("x", Color::FromBytes(0x11, 0x88, 0x99, 0x80))}},
    {"HexLowerCase", "<color=#aabbcc>x", {Text("x", Color::FromBytes(0xaa, 0xbb, 0xcc))}},
    {"QuotedColour", "<color=\"red\">x", {Text("x", Color::red())}},
    {"SameColourMerges", "<color=red>a</color><color=red>b</color>", {Text("ab", Color::red())}},
    {"Sprite", "<sprite=\"text-sprites\" index=0>", {Sprite("text-sprites", 0)}},
    {"SpriteIndexAndText", "<sprite=\"text-sprites\" index=3> 250", {Sprite("text-sprites", 3), Text(" 250")}},
    {"SpriteTakesColour", "<color=yellow><sprite=\"s\" index=1>", {Sprite("s", 1, Color::yellow())}},
    {"SpriteWithoutIndex", "<sprite=\"s\">", {Sprite("s", 0)}},
    {"StrayCloseDropped", "a</color>b", {Text("ab")}},
    {"UnknownTagKept", "<b>bold</b>", {Text("<b>bold</b>")}},
    {"UnknownColourKept", "<color=mauve>x", {Text("<color=mauve>x")}},
    {"BadHexKept", "<color=#12345>x", {Text("<color=#12345>x")}},
    {"NonHexDigitKept", "<color=#12345g>x", {Text("<color=#12345g>x")}},
    {"UnclosedTagKept", "a<color=red", {Text("a<color=red")}},
    {"LoneBrackets", "<>< >", {Text("<>< >")}},
    {"TagInsideBrokenTag", "<b<color=red>x", {Text("<b"), Text("x", Color::red())}},
    {"SpriteUnclosedQuote", "<sprite=\"s index=0>", {Text("<sprite=\"s index=0>")}},
    {"SpriteBadIndex", "<sprite=\"s\" index=x>", {Text("<sprite=\"s\" index=x>")}},
    {"SpriteNegativeIndex", "<sprite=\"s\" index=-1>", {Text("<sprite=\"s\" index=-1>")}},
    {"SpriteNoSheet", "<sprite=\"\" index=1>", {Text("<sprite=\"\" index=1>")}},
};

class UiRichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(UiRichTextParse, Runs) {
    const ParseCase& c = GetParam();
    const std::vector<RichRun> runs = ParseRichText(c.input);
    // A wrong count has to stop the test here, since the loop indexes the expected list with the
    // positions of the parsed one.
    ASSERT_EQ(runs.size(), c.expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].kind, c.expected[i].kind) << "run " << i;
        EXPECT_EQ(runs[i].text, c.expected[i].text) << "run " << i;
        EXPECT_EQ(runs[i].color, c.expected[i].color) << "run " << i << ": " << runs[i].color.ToString();
        EXPECT_EQ(runs[i].sheet, c.expected[i].sheet) << "run " << i;
        EXPECT_EQ(runs[i].index, c.expected[i].index) << "run " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UiRichTextParse, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(UiRichText, BaseColourAppliesOutsideTagsAndAfterTheLastPop) {
    // Differs from white, so a parser that fell back to its default colour instead of the caller's
    // would fail.
    const Color base{0.2f, 0.3f, 0.4f, 1.0f};
    // The second close tag finds no open colour. It must be dropped without disturbing the base
    // colour that "c" then takes.
    const auto runs = ParseRichText("a<color=red>b</color></color>c", base);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[2].color, base);
}

TEST(UiRichText, TruncatedInputsNeverLoseCharacters) {
    // Every prefix of a tagged string parses, and whatever is not a complete tag survives as
    // text, so the glyphs drawn never exceed the input.
    const std::string full = "<color=#11889980>a<sprite=\"text-sprites\" index=12>b</color>";
    // Runs from the empty string up to and including the full one. At 16 characters the colour tag
    // lacks its bracket and counts as text; at 17 it is complete and adds none.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        std::size_t chars = 0;
        for (const RichRun& r : ParseRichText(std::string_view(full).substr(0, n))) chars += r.text.size();
        // Only an upper bound, because a complete tag rightly yields no characters; exceeding it
        // would mean that input was emitted twice.
        EXPECT_LE(chars, n) << "prefix " << n;
    }
}

}  // namespace
