#pragma once
// A text label in the world or on screen; the text may carry rich-text tags (<color=...>,
// <sprite="text-sprites" index=0>). The windowed front end draws it.

#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class TextLabel : public Component {
public:
    std::string text;
    Color color = Color::white();
    float fontSize = 1.0f;
    // Screen-space (HUD) rather than world-space.
    bool screenSpace = false;

    static void Describe(auto& type) {
        type.Field("text", &TextLabel::text);
        type.Field("color", &TextLabel::color);
        type.Field("fontSize", &TextLabel::fontSize);
        type.Field("screenSpace", &TextLabel::screenSpace);
    }
};

}  // namespace engine
