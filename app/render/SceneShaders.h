#pragma once
// GLSL sources of the scene passes: lit, shadowed surfaces and the depth-only shadow pass.
// Attribute slots match GpuMesh. The surface shaders come in two forms: one that samples the
// material's texture and one for the untextured (white) materials that most renderers use,
// which on a software rasteriser saves a filtered texture read per pixel. Each is built
// through ShaderSource, so the same body serves the desktop and the browser.

#include <string>

namespace app::shaders {

std::string SceneVertex(bool textured);
std::string SceneFragment(bool textured);
std::string DepthVertex();
std::string DepthFragment();

}  // namespace app::shaders
