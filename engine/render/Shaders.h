/*
 * Holds the GLSL 3.30 sources for lit meshes, the sky, the shadow depth pass and coloured sprites
 * as compile-time strings. The sky, depth and sprite stages carry their own version line and
 * compile as they stand. The lit stages carry none: the header goes first, then the variant's
 * defines, then the body, because GLSL lets only comments and blank space come before the version
 * line. Both lit stages of a program need the same defines, since these decide which varyings one
 * writes and the other reads. Attribute locations are fixed in the text, so vertex array setup has
 * to follow them.
 */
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
// World to shadow-map texture space (xy in 0..1, depth less the bias): the light's
// projection is orthographic, so the fragment needs no divide.
uniform mat4 uShadowMatrix;
uniform vec3 uLightDir;  // unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#if QUALITY
uniform vec3 uSkyAmbient;     // linear
uniform vec3 uGroundAmbient;  // linear
// Fog grows with view depth, which is affine in the world position: worked out per
// vertex, it interpolates exactly and the fragment only clamps it.
uniform vec4 uFogPlane;
#if !FOG_IN_SUN
out float vFog;
#endif
#endif
#if PIXEL_LIGHT
out vec3 vWorldPos;
out vec3 vNormal;
#else
// Shaded per vertex (the models are flat-shaded low-poly, so only the highlight differs
// from shading per pixel): the colour the light leaves where the sun is shadowed (alpha:
// the surface's), and what the sun adds where it is not.
out vec4 vShade;
#if SHADOW_MODE > 0
// w: the fog, where the variant has it (one interpolated slot fewer per triangle).
out vec4 vSunShade;
#endif
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOW_MODE > 0
out vec3 vShadowPos;
#endif
#if PIXEL_LIGHT
flat out vec4 vColor;
flat out vec4 vSurface;
#endif
void main() {
    vec4 world = iModel * vec4(aPos, 1.0);
#if TEXTURED
    vUv = aUv * iTexTransform.zw + iTexTransform.xy;
#endif
#if SHADOW_MODE > 0
    vShadowPos = (uShadowMatrix * world).xyz;
#endif
#if QUALITY
    // Colours are given as shown (sRGB); light adds up in linear space. Gamma 2 stands in
    // for the sRGB curve: a square in, a square root out, cheap on a software rasteriser.
    vec4 color = vec4(iColor.rgb * iColor.rgb, iColor.a);
    float fog = dot(world.xyz, uFogPlane.xyz) + uFogPlane.w;
#if !FOG_IN_SUN
    vFog = fog;
#endif
#else
    vec4 color = iColor;
#endif
#if PIXEL_LIGHT
    vColor = color;
    vSurface = iSurface;
    vWorldPos = world.xyz;
    vNormal = iNormalMatrix * aNormal;
#else
    vec3 n = normalize(iNormalMatrix * aNormal);
    vec3 l = -uLightDir;
    float diffuseTerm = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPos - world.xyz);
    vec3 h = normalize(l + v);
    float metallic = iSurface.x, smoothness = iSurface.y;
    float highlight = pow(max(dot(n, h), 0.0), mix(8.0, 128.0, smoothness)) * mix(0.04, 1.0, metallic) * smoothness;
    vec3 diffuse = color.rgb * (1.0 - 0.6 * metallic);
#if QUALITY
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#else
    vec3 ambient = uAmbient;
#endif
    vec3 sun = (diffuse * diffuseTerm + mix(vec3(1.0), color.rgb, metallic) * highlight * step(0.0001, diffuseTerm)) *
               uLightColor;
    bool lit = iSurface.z > 0.5;
    vec3 shaded = lit ? diffuse * ambient : color.rgb;
    sun = lit ? sun : vec3(0.0);
#if SHADOW_MODE > 0
    // Surfaces that take no shadows get all the sun unshadowed.
    bool receives = iSurface.w > 0.5;
    vShade = vec4(receives ? shaded : shaded + sun, color.a);
#if FOG_IN_SUN
    vSunShade = vec4(receives ? sun : vec3(0.0), fog);
#else
    vSunShade = vec4(receives ? sun : vec3(0.0), 0.0);
#endif
#else
    vShade = vec4(shaded + sun, color.a);
#endif
#endif
    gl_Position = uViewProj * world;
}
)";

// Compiled with SHADOW_MODE (0 none, 1 one filtered tap, 2 nine filtered taps), TEXTURED
// (0 or 1), QUALITY (0 or 1: linear lighting written out as sRGB, hemisphere ambient,
// distance fog) and PIXEL_LIGHT (1 per fragment, 0 per vertex) defined after
// kLitFragmentHeader: software rasterisers run both sides of every branch, so each variant
// carries only the work it needs.
inline constexpr const char* kLitFragmentHeader = "#version 330 core\n";
// FOG_IN_SUN must also be defined as 0 or 1, as GLSL does not read an unknown name in a condition
// as 0. It may be 1 only with QUALITY 1, PIXEL_LIGHT 0 and a shadow mode above 0, because the fog
// then travels in vSunShade.w. With QUALITY, texels are squared before they multiply the light and
// the root is taken last, after fog: 0.5 becomes 0.25 and returns as 0.5 under full white light.
// With nine taps, six lit ones give a shadow factor of about 0.67. The step() term removes
// highlights from faces turned away from the light.
inline constexpr const char* kLitFragment = R"(
#if PIXEL_LIGHT
in vec3 vWorldPos;
in vec3 vNormal;
uniform vec3 uLightDir;  // unit length
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
#if QUALITY
uniform vec3 uSkyAmbient;     // linear
uniform vec3 uGroundAmbient;  // linear
#endif
#else
in vec4 vShade;
#if SHADOW_MODE > 0
in vec4 vSunShade;
#endif
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if SHADOW_MODE > 0
in vec3 vShadowPos;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
#if QUALITY
#if !FOG_IN_SUN
in float vFog;
#endif
uniform vec3 uFogColor;  // linear
uniform float uFogStrength;
#endif
#if PIXEL_LIGHT
flat in vec4 vColor;
flat in vec4 vSurface;
#endif
out vec4 fragColor;

#if SHADOW_MODE > 0
// Outside the map the border (depth 1) compares lit, so no bounds test is needed.
float ShadowFactor() {
#if SHADOW_MODE == 1
    return texture(uShadowMap, vShadowPos);
#else
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vShadowPos + vec3(vec2(x, y) * uShadowTexel, 0.0));
    return sum / 9.0;
#endif
}
#endif

void main() {
#if TEXTURED
    vec4 tex = texture(uTexture, vUv);
#if QUALITY
    tex.rgb *= tex.rgb;
#endif
#endif
#if PIXEL_LIGHT
    float metallic = vSurface.x;
#if TEXTURED
    vec4 base = vColor * tex;
#else
    vec4 base = vColor;
#endif
    if (vSurface.z < 0.5) {
#if QUALITY
        fragColor = vec4(sqrt(base.rgb), base.a);
#else
        fragColor = base;
#endif
        return;
    }
#if SHADOW_MODE > 0
    // Flat per triangle, so the branch is the same for a whole block of fragments.
    float shadow = vSurface.w > 0.5 ? ShadowFactor() : 1.0;
#else
    float shadow = 1.0;
#endif
    vec3 diffuse = base.rgb * (1.0 - 0.6 * metallic);
    float smoothness = vSurface.y;
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir;
    float diffuseTerm = max(dot(n, l), 0.0);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float shininess = mix(8.0, 128.0, smoothness);
    float highlight = pow(max(dot(n, h), 0.0), shininess) * mix(0.04, 1.0, metallic) * smoothness;
    vec3 highlightColor = mix(vec3(1.0), base.rgb, metallic);
#if QUALITY
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
#else
    vec3 ambient = uAmbient;
#endif
    vec3 color = diffuse * ambient + (diffuse * diffuseTerm + highlightColor * highlight * step(0.0001, diffuseTerm)) * uLightColor * shadow;
    float alpha = base.a;
#else
#if SHADOW_MODE > 0
    vec3 color = vShade.rgb + vSunShade.rgb * ShadowFactor();
#else
    vec3 color = vShade.rgb;
#endif
    float alpha = vShade.a;
#if TEXTURED
    color *= tex.rgb;
    alpha *= tex.a;
#endif
#endif
#if QUALITY
#if FOG_IN_SUN
    float fog = vSunShade.w;
#else
    float fog = vFog;
#endif
    color = mix(color, uFogColor, clamp(fog, 0.0, 1.0) * uFogStrength);
    fragColor = vec4(sqrt(color), alpha);
#else
    fragColor = vec4(color, alpha);
#endif
}
)";

// The sky: a grid of quads over the screen at the far plane, behind everything drawn so
// far: a gradient from the horizon up to the zenith, and toward the ground colour below
// the horizon. Shaded at the grid's corners (the gradient is smooth), so each covered
// fragment only writes its interpolated colour.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform int uColumns;
uniform int uRows;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
    int quad = gl_VertexID / 6, corner = gl_VertexID % 6;
    int cx = quad % uColumns + ((corner == 1 || corner == 2 || corner == 4) ? 1 : 0);
    int cy = quad / uColumns + ((corner == 2 || corner == 4 || corner == 5) ? 1 : 0);
    vec2 p = vec2(float(cx) / float(uColumns), float(cy) / float(uRows)) * 2.0 - 1.0;
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 up = mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.55));
    vec3 down = mix(uHorizon, uGround, clamp(-dir.y * 5.0, 0.0, 1.0));
    vColor = dir.y >= 0.0 ? up : down;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Writes the corner colour unchanged, with no square root, so the three sky colours must be given
// as they should appear, unlike the linear fog and ambient colours of the lit shader. The vertex
// stage needs no vertex buffer but a draw of uColumns * uRows * 6 vertices: with 4 columns, vertex
// 31 is corner 1 of quad 5, which lands on column 2, row 1. It puts the grid at depth exactly 1,
// so against a depth buffer cleared to 1 the test must accept equal values or the sky vanishes.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Position and model matrix sit at the same locations as in kLitVertex (the mat4 fills 3 to 6), so
// the same vertex and instance layout can feed both passes. uLightViewProj must describe the same
// light view as the lit pass's uShadowMatrix, which further maps -1..1 to 0..1 and takes off the
// bias: a clip x of -0.5 is looked up at 0.25. If one changes without the other, shadows slide
// away from their casters.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (iModel * vec4(aPos, 1.0)); }
)";

// The body is empty because the depth write is fixed-function; that stored depth is what
// ShadowFactor() compares against. No colour is output, so a bound colour buffer would get
// undefined values unless its writes are masked. Texture and alpha are not read, so whatever is
// drawn here casts a solid shadow.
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

// The texture is sampled on every draw, so plain coloured shapes need one bound too; a white texel
// leaves the vertex colour as it is. With uRound at 1, alpha fades linearly from the centre to
// nothing at the inscribed circle: at uv (0.75, 0.5) d is 0.5 and alpha halves, while corners
// reach 1.41 and clamp to 0. This needs uvs running 0..1 across the quad. Only alpha is scaled,
// which suits blending with non-premultiplied colour. The uniform keeps its value between draws,
// so set it again when switching between round and square sprites.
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
