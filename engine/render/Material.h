#pragma once
// How a renderer's surface looks: tint, texture and transparency.

#include <string>

#include "engine/assets/FieldChecks.h"

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// Surface description of a renderer; each renderer owns its own copy.
struct Material {
    // Tint of the surface.
    Color color = Color::white();
    // Name of the texture; empty for a plain colour.
    std::string texture;
    // Shift of the texture coordinates (scrolling belts animate it).
    Vector2 textureOffset;
    // Whether the surface is drawn blended.
    bool transparent = false;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("color", &Material::color)
            .Field("texture", &Material::texture, check::AssetIn("textures/", ".png"))
            .Field("textureOffset", &Material::textureOffset)
            .Field("transparent", &Material::transparent);
    }
};

}  // namespace engine
