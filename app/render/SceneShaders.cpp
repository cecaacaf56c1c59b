/*
 * Holds the GLSL for the lit scene pass and the depth-only shadow pass, and assembles each stage's
 * source on request. The scene shaders come in two variants from the same text, with TEXTURED
 * switching the uv varying and the texture read on or off. The vertex stage moves each instance to
 * world space and also projects it into the shadow map; the fragment stage combines ambient light
 * with shadowed sunlight. Attribute locations must match the slots GpuMesh sets up.
 */
#include "app/render/SceneShaders.h"

#include "app/render/ShaderPrefix.h"

namespace app::shaders {
namespace {

// The define has to precede the body, whose #ifdef blocks depend on it.
std::string WithHeader(bool textured, const char* body) {
    return ShaderSource(std::string(textured ? "#define TEXTURED 1\n" : "") + body);
}

// Per-instance values stay flat: the same in every pixel, and nothing to interpolate.
const char* const kSceneVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec2 aUvOffset;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
flat out vec4 vColor;
out vec3 vShadow;
#ifdef TEXTURED
out vec2 vUv;
#endif
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Cofactors give the inverse transpose up to scale, and stay defined for flat scales.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float flip = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vNormal = flip * (cofactor * aNormal);
    vColor = aColor;
#ifdef TEXTURED
    vUv = aUv + aUvOffset;
#endif
    // The light's projection is orthographic (w stays 1), so the map coordinates are linear
    // across a triangle and can be worked out here rather than per pixel.
    vec4 light = uLightViewProjection * world;
    vShadow = light.xyz / light.w * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// Lit returns 1 for full light and 0 for full shadow, and points outside the map or beyond its
// depth range count as lit. The depth bias shrinks as the surface turns to the light: facing 0
// gives 0.003, 0.5 gives 0.0019 and 1 gives 0.0008. Surfaces turned away skip the lookup and get
// ambient light only. Alpha passes through unlit for blending.
const char* const kSceneFragmentBody = R"(
in vec3 vNormal;
flat in vec4 vColor;
in vec3 vShadow;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
uniform sampler2DShadow uShadowMap;
// Offset of the four filtered taps: 0.75 of a map texel.
uniform vec2 uShadowTap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
float Lit(float facing) {
    vec3 p = vShadow;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    float z = p.z - mix(0.003, 0.0008, facing);
    // Four taps of the filtered compare soften the edge at a fraction of a 3x3 kernel's cost
    // on a software rasteriser.
    float sum = texture(uShadowMap, vec3(p.xy - uShadowTap, z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(uShadowTap.x, -uShadowTap.y), z));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-uShadowTap.x, uShadowTap.y), z));
    sum += texture(uShadowMap, vec3(p.xy + uShadowTap, z));
    return sum * 0.25;
}
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDirection), 0.0);
    float light = facing > 0.0 ? facing * Lit(facing) : 0.0;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * light), base.a);
}
)";

// Reads only the position and model slots, so the same GpuMesh draws serve both passes.
const char* const kDepthVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

// Nothing is written here because the shadow pass needs only the depth the rasteriser produces.
const char* const kDepthFragmentBody = R"(
void main() {}
)";

}  // namespace

// Both stages of one program need the same flag, since the textured fragment stage reads the vUv
// that only the textured vertex stage writes.
std::string SceneVertex(bool textured) { return WithHeader(textured, kSceneVertexBody); }
std::string SceneFragment(bool textured) { return WithHeader(textured, kSceneFragmentBody); }

std::string DepthVertex() { return ShaderSource(kDepthVertexBody); }
std::string DepthFragment() { return ShaderSource(kDepthFragmentBody); }

}  // namespace app::shaders
