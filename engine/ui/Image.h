#pragma once
// An image control: a sprite (or a plain rectangle when it has none) tinted by a colour. The
// windowed front end draws it; on screen it is a panel's background, an icon or the coin.

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Component {
public:
    SpriteRef sprite;
    Color color = Color::white();

    static void Describe(auto& type) {
        type.Field("sprite", &Image::sprite);
        type.Field("color", &Image::color);
    }
};

}  // namespace engine
