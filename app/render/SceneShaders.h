#pragma once
// GLSL sources of the scene passes: lit, textured, shadowed surfaces and the depth-only
// shadow pass. Attribute slots match GpuMesh.

namespace app::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;

}  // namespace app::shaders
