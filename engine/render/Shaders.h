#pragma once

namespace engine::render::shaders {

// Lit meshes are drawn instanced: each instance brings its matrices and surface values.
// Compiled after kLitFragmentHeader and the variant's defines, as the fragment shader is.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
// metallic, smoothness, lit (0/1), shadow mode (0 none, 1 hard, 2 filtered)
layout(location = 11) in vec4 iSurface;
// texture offset (xy) and scale (zw)
layout(location = 12) in vec4 iTexTransform;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPos;
flat out vec4 vColor;
flat out vec4 vSurface;
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorldPos = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * iTexTransform.zw + iTexTransform.xy;
    vLightPos = uLightViewProj * world;
#if QUALITY
    // Colours are given as shown (sRGB); light adds up in linear space.
    vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);
#else
    vColor = iColor;
#endif
    vSurface = iSurface;
    gl_Position = uViewProj * world;
}
)";

// Compiled with SHADOW_MODE (0 none, 1 one filtered tap, 2 nine filtered taps), TEXTURED
// (0 or 1) and QUALITY (0 or 1: linear lighting written out as sRGB, hemisphere ambient,
// distance fog) defined after kLitFragmentHeader: software rasterisers run both sides of
// every branch, so each variant carries only the work it needs.
inline constexpr const char* kLitFragmentHeader = "#version 330 core\n";
inline constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPos;
flat in vec4 vColor;
flat in vec4 vSurface;
uniform vec3 uLightDir;  // unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#if QUALITY
uniform vec3 uSkyAmbient;     // linear
uniform vec3 uGroundAmbient;  // linear
uniform vec3 uFogColor;       // linear
uniform vec3 uFogParams;      // start, 1 / (end - start), strength
#endif
#if TEXTURED
uniform sampler2D uTexture;
#endif
#if SHADOW_MODE > 0
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
out vec4 fragColor;

#if SHADOW_MODE > 0
float ShadowFactor() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = 0.0015;
#if SHADOW_MODE == 1
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return sum / 9.0;
#endif
}
#endif

void main() {
    float metallic = vSurface.x;
    float smoothness = vSurface.y;
#if TEXTURED
    vec4 tex = texture(uTexture, vUv);
#if QUALITY
    tex.rgb = pow(tex.rgb, vec3(2.2));
#endif
    vec4 base = vColor * tex;
#else
    vec4 base = vColor;
#endif
    if (vSurface.z < 0.5) {
#if QUALITY
        fragColor = vec4(pow(base.rgb, vec3(1.0 / 2.2)), base.a);
#else
        fragColor = base;
#endif
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir;
    float diffuseTerm = max(dot(n, l), 0.0);
#if SHADOW_MODE > 0
    float shadow = diffuseTerm > 0.0 && vSurface.w > 0.5 ? ShadowFactor() : 1.0;
#else
    float shadow = 1.0;
#endif
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float shininess = mix(8.0, 128.0, smoothness);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * mix(0.04, 1.0, metallic) * smoothness;
    vec3 diffuse = base.rgb * (1.0 - 0.6 * metallic);
    vec3 highlightColor = mix(vec3(1.0), base.rgb, metallic);
#if QUALITY
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#else
    vec3 ambient = uAmbient;
#endif
    vec3 color = diffuse * ambient + (diffuse * diffuseTerm + highlightColor * highlight * step(0.0001, diffuseTerm)) * uLightColor * shadow;
#if QUALITY
    float fog = clamp((length(uCameraPos - vWorldPos) - uFogParams.x) * uFogParams.y, 0.0, 1.0) * uFogParams.z;
    color = mix(color, uFogColor, fog);
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
#else
    fragColor = vec4(color, base.a);
#endif
}
)";

// A full-screen triangle at the far plane behind everything drawn so far: a gradient from
// the horizon up to the zenith, and toward the ground colour below the horizon.
inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 up = mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.55));
    vec3 down = mix(uHorizon, uGround, clamp(-dir.y * 5.0, 0.0, 1.0));
    fragColor = vec4(dir.y >= 0.0 ? up : down, 1.0);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Coloured, textured vertices: trails, particles, labels and the 2D overlay.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uRound;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (uRound == 1) {
        float d = length(vUv - vec2(0.5)) * 2.0;
        c.a *= clamp(1.0 - d, 0.0, 1.0);
    }
    fragColor = c;
}
)";

}  // namespace engine::render::shaders
