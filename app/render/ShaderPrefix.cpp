/*
 * Chooses the version line at compile time and puts it in front of the body, because GLSL wants
 * #version ahead of any other statement.
 */
#include "app/render/ShaderPrefix.h"

namespace app {

std::string_view ShaderPrefix() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\n"
           "precision highp float;\n"
           "precision highp int;\n"
           "precision highp sampler2D;\n"
           "precision highp sampler2DShadow;\n";
#else
    return "#version 330 core\n";
#endif
}

std::string ShaderSource(std::string_view body) {
    std::string source(ShaderPrefix());
    source += body;
    return source;
}

}  // namespace app
