#pragma once
// GLSL sources of the scene passes: lit, shadowed surfaces and the depth-only shadow pass.
// Attribute slots match GpuMesh. The surface shaders come in two forms: one that samples the
// material's texture and one for the untextured (white) materials that most renderers use,
// which on a software rasteriser saves a filtered texture read per pixel.

#include <string>

namespace app::shaders {

std::string SceneVertex(bool textured);
std::string SceneFragment(bool textured);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

}  // namespace app::shaders
