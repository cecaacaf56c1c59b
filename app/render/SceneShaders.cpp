#include "app/render/SceneShaders.h"

namespace app::shaders {

const char* const kSceneVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec2 aUvOffset;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPosition;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    // Cofactors give the inverse transpose up to scale, and stay defined for flat scales.
    mat3 m = mat3(aModel);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float flip = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vNormal = flip * (cofactor * aNormal);
    vUv = aUv + aUvOffset;
    vColor = aColor;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSceneFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPosition;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
float Lit(float facing) {
    vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
    if (p.z >= 1.0 || any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    float bias = mix(0.003, 0.0008, facing);
    // Four taps of the filtered compare soften the edge at a fraction of a 3x3 kernel's cost
    // on a software rasteriser.
    vec2 texel = 0.75 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    sum += texture(uShadowMap, vec3(p.xy + vec2(-texel.x, -texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(texel.x, -texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(-texel.x, texel.y), p.z - bias));
    sum += texture(uShadowMap, vec3(p.xy + vec2(texel.x, texel.y), p.z - bias));
    return sum * 0.25;
}
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(vNormal);
    float facing = max(dot(n, -uLightDirection), 0.0);
    float light = facing > 0.0 ? facing * Lit(facing) : 0.0;
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * light), base.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace app::shaders
