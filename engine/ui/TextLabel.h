#pragma once
// A text label in the world or on screen; the text may carry rich-text tags (<color=...>,
// <sprite="text-sprites" index=0>). The windowed front end draws it. A screen label inside a
// layout (see UiLayout) is drawn in its object's rectangle, vertically centred and aligned
// across by `alignment`, shrunk to fit the rectangle's width; one outside any layout is
// centred on its transform position in window coordinates.

#include <array>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a laid-out screen label's text sits across its rectangle.
enum class TextAlignment { Center, Left, Right };
constexpr auto EnumNames(TextAlignment) {
    return std::array{EnumName{"Center", TextAlignment::Center}, EnumName{"Left", TextAlignment::Left},
                      EnumName{"Right", TextAlignment::Right}};
}

class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
    // 1 is 0.5 world units tall in the world, 32 reference pixels on screen.
    float fontSize = 1.0f;
    // Screen-space (HUD) rather than world-space.
    bool screenSpace = false;
    TextAlignment alignment = TextAlignment::Center;

    static void Describe(auto& type) {
        type.Field("text", &TextLabel::text);
        type.Field("color", &TextLabel::color);
        type.Field("fontSize", &TextLabel::fontSize);
        type.Field("screenSpace", &TextLabel::screenSpace);
        type.Field("alignment", &TextLabel::alignment);
    }
};

}  // namespace engine
