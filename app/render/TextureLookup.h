#pragma once
// Where the draw list gets a material's texture id from: the GL texture cache in the game,
// a plain table in tests that run without a GL context.

#include <string>

#include "app/render/GlApi.h"

namespace app {

class TextureLookup {
public:
    virtual ~TextureLookup() = default;
    // The texture id for a material's texture name ("" for none).
    virtual GLuint Get(const std::string& name) = 0;
};

}  // namespace app
