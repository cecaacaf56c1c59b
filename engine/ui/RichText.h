#pragma once
// Rich text: a label string with colour tags and inline sprites, split into runs the front
// end can draw one after another.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// One piece of rich text: plain text in one colour, or one inline sprite.
struct RichRun {
    // What the run shows.
    enum class Kind { Text, Sprite };
    // Text or Sprite.
    Kind kind = Kind::Text;
    // The characters of a text run (tags removed); empty for sprites.
    std::string text;
    // The colour in force where the run starts.
    Color color = Color::white();
    // The sprite sheet a sprite run names (e.g. "text-sprites").
    std::string sheet;
    // The sprite's index within its sheet.
    int index = 0;

    // Field-wise equality, for tests and change checks.
    friend bool operator==(const RichRun&, const RichRun&) = default;
};

// Splits `text` into runs. `<color=name>`, `<color=#RRGGBB>` and `<color=#RRGGBBAA>` push a
// colour, `</color>` pops one (a pop with nothing pushed is dropped); `<sprite="sheet"
// index=N>` makes a sprite run. Unknown or malformed tags stay as plain text. Adjacent text
// of one colour is merged; `base` is the colour outside any tag.
std::vector<RichRun> ParseRichText(std::string_view text, Color base = Color::white());

// The colour for a tag value: a known name (white, black, red, green, blue, yellow, gray,
// grey, orange, clear) or #RRGGBB / #RRGGBBAA; false when it is neither.
bool ParseTagColor(std::string_view value, Color& out);

}  // namespace engine
