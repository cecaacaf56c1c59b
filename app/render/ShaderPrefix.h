#pragma once
// Every shader of the front end is one body built for two compilers: GLSL 3.30 core on the
// desktop and GLSL ES 3.00 in the browser (WebGL2). The bodies keep to what both accept; only
// the lines before them differ, and ES wants default precisions, which are set high so both
// builds compute alike.

#include <string>
#include <string_view>

namespace app {

// The version line (and, for ES, the default precisions) that starts every shader.
std::string_view ShaderPrefix();
// `body` (a shader without a #version line) behind this build's prefix.
std::string ShaderSource(std::string_view body);

}  // namespace app
