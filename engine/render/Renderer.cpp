/*
 * Draws a render world, and optionally a 2D overlay, with OpenGL. A frame culls objects into draw
 * lists, groups these into instanced batches, uploads all instance values once, then runs the
 * shadow, opaque, sky, transparent, trail, particle, label and overlay steps in that order. It
 * draws into an off-screen frame that is copied to the window at the end and can be read back. GPU
 * copies of meshes and textures are made on first use and matched to the world by slot and
 * generation. Every GL call needs the window's context to be current.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "engine/render/ClosedSurface.h"
#include "engine/render/Font.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/Window.h"

namespace engine::render {

namespace {

// Nine packed floats per vertex. Init describes this layout to OpenGL with hand-counted offsets of
// 0, 3 and 5 floats, so a change in fields or their order must be made there too.
struct SpriteVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// GPU copy of one mesh slot. A `vao` of 0 marks an empty entry, and `generation` tells whether the
// copy belongs to the mesh now in the slot or to one that was there before.
struct GpuMesh {
    std::uint32_t generation = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Per sub-mesh: 0 open, otherwise which winding faces outward (see ClosedSurface.h).
    std::vector<std::int8_t> orientations;
};

// Per-instance values of the lit and depth shaders (attribute locations 3 to 12).
struct InstanceData {
    // Columns of the world matrix, as OpenGL expects. The whole struct is 37 floats, 148 bytes,
    // and is copied to the GPU as it stands, so PointInstanceAttributes has to follow any change
    // here.
    float model[16];
    float normalMatrix[9];
    float color[4];
    float surface[4];  // metallic, smoothness, lit, shadow mode
    float texTransform[4];  // offset xy, scale zw
};

// Locations 0 to 2 hold position, normal and uv. The model matrix then takes 3 to 6, the normal
// matrix 7 to 9, and colour, surface and texture transform 10, 11 and 12.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributeCount = 10;

// Objects sharing mesh range and texture draw as one instanced call.
struct Batch {
    // Points into Gpu::meshes, so it holds only while that vector does not move; ReleaseStale
    // sizes the vector before the frame's lists are built.
    const GpuMesh* mesh;
    SubMesh range;
    GLuint texture;
    int cull;
    // Index into Gpu::instances, which opaque, transparent and caster batches share.
    std::size_t firstInstance;
    std::size_t instanceCount;
    float depth;
};

// Serves two caches with different keys: world textures are matched by generation and version,
// overlay images by source address and version.
struct GpuTexture {
    std::uint32_t generation = 0;
    std::uint64_t version = 0;
    const void* source = nullptr;
    GLuint id = 0;
};

// One sub-mesh of one object for this frame. The pointers lead into the world and the GPU cache
// and are not valid beyond the frame.
struct DrawItem {
    const RenderObject* object;
    const Material* material;
    const GpuMesh* mesh;
    SubMesh range;
    GLuint texture;
    // 0 draws both sides; -1 or +1 skips the inward faces of a closed surface wound that way.
    int cull;
    // Metres from the camera to the centre of the object's bounds, measured along the view
    // direction; shadow casters leave it at 0.
    float depth;
};

// Materials are not compared: colour, surface and texture transform travel per instance, so
// objects with different materials but the same texture still share a draw.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.range.firstIndex == b.range.firstIndex && a.range.indexCount == b.range.indexCount &&
           a.texture == b.texture && a.cull == b.cull;
}

// Groups items of one batch together, nearest first inside each.
bool BatchOrder(const DrawItem& a, const DrawItem& b) {
    // Must compare every field SameBatch does, or equal items would not end up as neighbours and a
    // batch would split. The order of the pointers and texture names themselves means nothing.
    // With depth as the last key, the first item of a run is its nearest, which is the depth
    // BuildBatches records.
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.range.firstIndex != b.range.firstIndex) return a.range.firstIndex < b.range.firstIndex;
    if (a.range.indexCount != b.range.indexCount) return a.range.indexCount < b.range.indexCount;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.cull != b.cull) return a.cull < b.cull;
    return a.depth < b.depth;
}

// Leaves the new texture bound on the active unit, so code that tracks bindings must rebind
// afterwards. A null `rgba` only reserves storage, as the frame's colour target needs.
GLuint MakeTexture(int width, int height, const std::uint8_t* rgba, bool repeat, bool linear) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded and OpenGL's default minifying filter expects mipmaps, so without a
    // plain filter here the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    return id;
}

// Inverse transpose of the model's 3x3 part (cofactors over the determinant), column-major.
void NormalMatrix(const Mat4& model, float out[9]) {
    const auto a = [&](int r, int c) { return model.At(r, c); };
    float cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Taking the next two rows and columns cyclically yields each cofactor with its sign
            // already in place, so no separate plus and minus pattern is needed.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    // Expanded along the first row from the cofactors just found. A scale of (2, 1, 1) has
    // cofactors 1, 2, 2 on the diagonal and determinant 2, giving 0.5, 1, 1: normals shrink along
    // the stretched axis, which keeps them perpendicular.
    const float det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    // A flattened matrix keeps the cofactors: the shader normalises anyway.
    const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 1.0f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = cof[r][c] * inv;
}

// Only the sign is used: it is negative when the matrix mirrors, as a scale of (-1, 1, 1) does,
// and a mirrored mesh shows its triangles wound the other way.
float Determinant3(const Mat4& m) {
    return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
           m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
           m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// 0 draws both sides; otherwise the inward faces of a closed surface of that orientation are
// skipped. Volume sign -1 (the box) shows counter-clockwise on screen from outside.
void SetCulling(int cull) {
    if (cull == 0) {
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(cull < 0 ? GL_CCW : GL_CW);
}

// Everything a material contributes apart from its texture goes in here, so materials can differ
// inside one instanced draw.
void FillInstance(InstanceData& d, const RenderObject& o, const Material& m, int shadowMode) {
    std::copy(o.world.m.begin(), o.world.m.end(), d.model);
    NormalMatrix(o.world, d.normalMatrix);
    d.color[0] = m.color.r;
    d.color[1] = m.color.g;
    d.color[2] = m.color.b;
    d.color[3] = m.color.a;
    d.surface[0] = std::clamp(m.metallic, 0.0f, 1.0f);
    d.surface[1] = std::clamp(m.smoothness, 0.0f, 1.0f);
    d.surface[2] = m.lit ? 1.0f : 0.0f;
    // An object that takes no shadows carries mode 0 even when the frame draws shadows, so it can
    // share a batch with objects that do.
    d.surface[3] = o.receiveShadows ? static_cast<float>(shadowMode) : 0.0f;
    d.texTransform[0] = m.textureOffset.x;
    d.texTransform[1] = m.textureOffset.y;
    d.texTransform[2] = m.textureScale.x;
    d.texTransform[3] = m.textureScale.y;
}

// Maps overlay pixels (origin top-left, y down) to GL clip space.
Mat4 PixelProjection(int width, int height) {
    // At 800 x 600 the pixel (0, 0) goes to (-1, 1), the centre (400, 300) to (0, 0) and (800,
    // 600) to (1, -1). The negative y scale turns the downward axis round.
    Mat4 m;
    m.At(0, 0) = 2.0f / static_cast<float>(width);
    m.At(1, 1) = -2.0f / static_cast<float>(height);
    m.At(0, 3) = -1.0f;
    m.At(1, 3) = 1.0f;
    return m;
}

}  // namespace

// The sky's grid over the screen: the gradient is smooth, so a few rows shaded at their
// corners match shading every pixel, and few triangles cost little to bin.
constexpr int kSkyColumns = 4;
constexpr int kSkyRows = 12;

// Shadow map side for software rasterisers, pixels.
constexpr int kSoftwareShadowMapSize = 1024;

// A software rasteriser shades nothing until the frame is handed over, while this thread
// sets up every triangle; handed over in parts of about this many triangles, its shading
// threads start on the first part while later ones are still being set up.
constexpr std::size_t kSoftwareTrianglesPerSubmit = 3000;

// Colours are given as shown (sRGB); the quality shaders add light up in linear space,
// with gamma 2 for the sRGB curve as the shaders have it.
float ToLinear(float c) {
    // Squares the value, so 0.5 becomes 0.25. Negatives are cut to 0 first, as squaring would turn
    // them into light; values above 1 pass through and grow.
    const float v = std::max(0.0f, c);
    return v * v;
}

// The light's view of what the camera sees within the shadow distance.
struct LightBox {
    Mat4 viewProjection;
    // The defaults matter when shadows are off: ShadowMapMatrix still runs on an unfitted box and
    // divides by this value.
    float depthRange = 1.0f;  // metres along the light from the near to the far plane
    float texel = 0.1f;       // metres across one shadow map texel
};

// The light's box bounds the slice of the view frustum up to the shadow distance, seen
// along the light, where visible surfaces take shadows (no texels spent on the sky beyond
// an arena), and reaches further towards the light for casters above the view. Its side
// grows in steps and its corner moves in whole texels, so shadow edges hold still while
// the camera drives and turns.
LightBox FitLightToView(const Camera& camera, const Vec3& lightDir, float distance, int mapSize,
                        const Bounds& receivers) {
    // `lightDir` must have unit length. A look rotation needs an up vector that is not parallel to
    // the direction, so a light within about 8 degrees of vertical uses the forward axis instead.
    const Quat rotation = Quat::LookRotation(lightDir, std::fabs(lightDir.y) > 0.99f ? Vec3::Forward() : Vec3::Up());
    const Vec3 right = rotation * Vec3::Right(), up = rotation * Vec3::Up();
    const Vec3 forward = camera.Forward(), camRight = camera.rotation * Vec3::Right(),
               camUp = camera.rotation * Vec3::Up();
    const float tanY = std::tan(camera.fieldOfView * kDegToRad * 0.5f);
    const float aspect = camera.pixelHeight > 0
                             ? static_cast<float>(camera.pixelWidth) / static_cast<float>(camera.pixelHeight)
                             : 1.0f;
    // Starts inside out so that the first corner sets both ends.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // The slice runs from the near plane to the shadow distance, held between the near and far
    // planes so that it never turns inside out. Two depths and four signs give its eight corners.
    for (const float z : {camera.nearPlane, std::max(camera.nearPlane, std::min(distance, camera.farPlane))}) {
        for (const float sx : {-1.0f, 1.0f}) {
            for (const float sy : {-1.0f, 1.0f}) {
                const Vec3 p =
                    camera.position + forward * z + camRight * (sx * z * tanY * aspect) + camUp * (sy * z * tanY);
                const Vec3 l{Dot(p, right), Dot(p, up), Dot(p, lightDir)};
                lo = {std::min(lo.x, l.x), std::min(lo.y, l.y), std::min(lo.z, l.z)};
                hi = {std::max(hi.x, l.x), std::max(hi.y, l.y), std::max(hi.z, l.z)};
            }
        }
    }
    if (receivers.extents.x >= 0.0f) {
        // Across the light, the receivers' box: its centre and half extents along each axis.
        const Vec3 c{Dot(receivers.center, right), Dot(receivers.center, up), 0.0f};
        const Vec3 e = receivers.extents;
        // Half the width of a box seen along an axis is the sum of its extents weighted by the
        // axis's absolute components: extents (10, 1, 5) on the axis (0.6, 0, 0.8) reach 6 + 0 + 4
        // = 10.
        const float ex = std::fabs(right.x) * e.x + std::fabs(right.y) * e.y + std::fabs(right.z) * e.z;
        const float ey = std::fabs(up.x) * e.x + std::fabs(up.y) * e.y + std::fabs(up.z) * e.z;
        const float x0 = std::max(lo.x, c.x - ex), x1 = std::min(hi.x, c.x + ex);
        const float y0 = std::max(lo.y, c.y - ey), y1 = std::min(hi.y, c.y + ey);
        // Narrowed only when view and receivers overlap in both directions; otherwise the view's
        // own box stays, since an empty one would give a zero or negative side. The depth range is
        // left alone either way.
        if (x0 < x1 && y0 < y1) {
            lo.x = x0;
            hi.x = x1;
            lo.y = y0;
            hi.y = y1;
        }
    }
    const float step = std::max(1.0f, distance / 8.0f);
    // At a distance of 60 the step is 7.5, so a slice 50 across becomes ceil(51.875 / 7.5) = 7
    // steps, 52.5. The added quarter step guarantees spare room round the slice, which the
    // snapping of the centre below uses up in part.
    const float side = std::ceil((std::max(hi.x - lo.x, hi.y - lo.y) + step * 0.25f) / step) * step;
    const float texel = side / static_cast<float>(std::max(1, mapSize));
    // Snaps the centre to the texel grid: with texels of 0.1 a centre of 12.34 moves to 12.3. A
    // static edge therefore falls on the same texels while the box follows the camera.
    const float cx = std::round((lo.x + hi.x) * 0.5f / texel) * texel;
    const float cy = std::round((lo.y + hi.y) * 0.5f / texel) * texel;
    const float reach = distance * 2.0f;
    // Smaller values along `lightDir` are closer to the light, so the box is extended by two
    // shadow distances on that side to catch casters outside the view.
    const float nearZ = lo.z - reach;
    Camera lightCam;
    // Right, up and light direction are perpendicular unit vectors, so this sum is the world point
    // whose light-space coordinates are cx, cy and nearZ.
    lightCam.position = right * cx + up * cy + lightDir * nearZ;
    lightCam.rotation = rotation;
    // One metre beyond the farthest corner keeps it off the far plane.
    const float range = hi.z - nearZ + 1.0f;
    return {Mat4::OrthographicLH(-side * 0.5f, side * 0.5f, -side * 0.5f, side * 0.5f, 0.0f, range) *
                lightCam.WorldToCamera(),
            range, texel};
}

// Depth -1..1 of the light's projection to the shadow map's 0..1, less the depth bias:
// a texel and a half along the light, so lit slopes do not shadow themselves.
Mat4 ShadowMapMatrix(const LightBox& box) {
    // The bias is worked out in metres and divided by the range to become map depth: a texel of
    // 0.1 over a range of 200 gives 0.15 / 200 = 0.00075. The floor of 3 cm takes over when texels
    // are finer than 2 cm.
    const float bias = std::max(0.03f, box.texel * 1.5f) / box.depthRange;
    // Applied from right to left: project, halve to -0.5..0.5, then shift to 0..1.
    return Mat4::Translation({0.5f, 0.5f, 0.5f - bias}) * Mat4::Scaling({0.5f, 0.5f, 0.5f}) * box.viewProjection;
}

// One build of the lit shader for a shadow mode, with or without a texture, plain or at quality.
struct LitVariant {
    GlProgram program;
    // -1 is the location OpenGL ignores on upload, so a variant whose shader lacks a uniform can
    // go through the same set of calls as the others.
    GLint viewProj = -1, shadowMatrix = -1, texture = -1, lightDir = -1, lightColor = -1, ambient = -1, cameraPos = -1,
          shadowMap = -1, shadowTexel = -1, skyAmbient = -1, groundAmbient = -1, fogColor = -1, fogPlane = -1,
          fogStrength = -1;

    // Compiles both stages with the same set of defines, placed ahead of the shader code so that
    // its conditions can see them. On failure it returns false with the message in `error`, and
    // the locations are not looked up.
    bool Build(int shadowMode, bool textured, bool quality, bool pixelLight, std::string& error) {
        const std::string header = std::string(shaders::kLitFragmentHeader) + "#define SHADOW_MODE " +
                                   std::to_string(shadowMode) + "\n#define TEXTURED " + (textured ? "1" : "0") +
                                   "\n#define QUALITY " + (quality ? "1" : "0") + "\n#define PIXEL_LIGHT " +
                                   (pixelLight ? "1" : "0") +
                                   "\n#define FOG_IN_SUN (QUALITY == 1 && SHADOW_MODE > 0 && PIXEL_LIGHT == 0)\n";
        const std::string vertex = header + shaders::kLitVertex;
        const std::string fragment = header + shaders::kLitFragment;
        if (!program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
        skyAmbient = program.Uniform("uSkyAmbient");
        groundAmbient = program.Uniform("uGroundAmbient");
        fogColor = program.Uniform("uFogColor");
        fogPlane = program.Uniform("uFogPlane");
        fogStrength = program.Uniform("uFogStrength");
        viewProj = program.Uniform("uViewProj");
        shadowMatrix = program.Uniform("uShadowMatrix");
        texture = program.Uniform("uTexture");
        lightDir = program.Uniform("uLightDir");
        lightColor = program.Uniform("uLightColor");
        ambient = program.Uniform("uAmbient");
        cameraPos = program.Uniform("uCameraPos");
        shadowMap = program.Uniform("uShadowMap");
        shadowTexel = program.Uniform("uShadowTexel");
        return true;
    }
};

// The place of a variant in Gpu::lit. Per-pixel light at quality with shadow mode 2 and a texture
// gives ((2 + 1) x 3 + 2) x 2 + 1 = 23, the last of the 24 entries; a shadow mode outside 0 to 2
// would land on another variant.
std::size_t LitIndex(bool pixelLight, bool quality, int shadowMode, bool textured) {
    return static_cast<std::size_t>((((pixelLight ? 2 : 0) + (quality ? 1 : 0)) * 3 + shadowMode) * 2 +
                                    (textured ? 1 : 0));
}

struct Renderer::Gpu {
    GlProgram depth, sprite, sky;
    // By ((per-pixel x 2 + quality) x 3 + shadow mode (0 none, 1 one tap, 2 nine taps)) x 2
    // + textured.
    std::array<LitVariant, 24> lit;
    GLint skyColumns = -1, skyRows = -1, skyInverseViewProj = -1, skyCameraPos = -1, skyZenith = -1, skyHorizon = -1,
          skyGround = -1;
    // Has no attributes enabled. It exists because a core profile context refuses to draw without
    // a vertex array bound.
    GLuint skyVao = 0;
    // Multisampled target of the main pass, resolved into the frame buffer; 0 when off.
    GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
    // `maxSamples` is the context's limit until creating a target fails; from then on it is 0 and
    // anti-aliasing stays off.
    int msaaSamples = 0, maxSamples = 0;
    GLint depthLightViewProj = -1;
    // Software rasterisers (llvmpipe) get a smaller shadow map: fill rate is their limit.
    bool softwareRaster = false;
    GLint spriteMatrix = -1, spriteTexture = -1, spriteRound = -1;

    // Indexed by the slot number of the world's handles, like `textures` below.
    std::vector<GpuMesh> meshes;
    std::vector<GpuTexture> textures;
    std::unordered_map<OverlayImageId, GpuTexture> overlayTextures;
    // Keyed by address, which works because these fonts come from `labelFonts`, whose entries are
    // kept for as long as this object lives.
    std::unordered_map<const Font*, GLuint> fontTextures;
    GLuint white = 0;

    GLuint spriteVao = 0, spriteVbo = 0;
    // Scratch space shared by trails, particles, labels and the overlay; each of them clears it
    // before adding its own quads.
    std::vector<SpriteVertex> spriteVerts;

    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;
    bool shadowLinear = false;

    GLuint frameFbo = 0, frameColor = 0, frameDepth = 0;
    int frameWidth = 0, frameHeight = 0;
    bool hasFrame = false;

    std::vector<DrawItem> opaque, transparent, casters;
    std::vector<Batch> opaqueBatches, transparentBatches, casterBatches;
    // Filled by all three batch lists in turn and cleared once per frame before the first, because
    // batches refer to positions in it.
    std::vector<InstanceData> instances;
    GLuint instanceVbo = 0;
    // Counted in instances, not bytes.
    std::size_t instanceCapacity = 0;
    // glDrawElementsInstancedBaseInstance is there (OpenGL 4.2 or ARB_base_instance).
    bool baseInstance = false;
    // Vertex array bound by the last batch; 0 after anything else bound one.
    GLuint boundVao = 0;
    std::vector<GlyphQuad> glyphs;
    // Label fonts by pixel size x 2 + bold.
    std::unordered_map<int, std::shared_ptr<Font>> labelFonts;
    int drawCalls = 0;

    // Deletes GL names, so the context must be current; the renderer's destructor sees to that
    // before releasing this object.
    ~Gpu() {
        for (GpuMesh& m : meshes) DeleteMesh(m);
        for (GpuTexture& t : textures)
            if (t.id != 0) glDeleteTextures(1, &t.id);
        for (auto& [id, t] : overlayTextures) glDeleteTextures(1, &t.id);
        for (auto& [font, tex] : fontTextures) glDeleteTextures(1, &tex);
        if (white != 0) glDeleteTextures(1, &white);
        if (spriteVbo != 0) glDeleteBuffers(1, &spriteVbo);
        if (spriteVao != 0) glDeleteVertexArrays(1, &spriteVao);
        if (instanceVbo != 0) glDeleteBuffers(1, &instanceVbo);
        if (skyVao != 0) glDeleteVertexArrays(1, &skyVao);
        DeleteMsaa();
        DeleteShadow();
        DeleteFrame();
    }
    static void DeleteMesh(GpuMesh& m) {
        if (m.vao != 0) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo != 0) glDeleteBuffers(1, &m.vbo);
        if (m.ibo != 0) glDeleteBuffers(1, &m.ibo);
        // Resetting the entry stores `vao` 0 again, which MeshFor and ReleaseStale read as
        // "nothing here".
        m = GpuMesh{};
    }
    void DeleteShadow() {
        if (shadowFbo != 0) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowDepth != 0) glDeleteTextures(1, &shadowDepth);
        shadowFbo = shadowDepth = 0;
        shadowSize = 0;
    }
    void DeleteMsaa() {
        if (msaaFbo != 0) glDeleteFramebuffers(1, &msaaFbo);
        if (msaaColor != 0) glDeleteRenderbuffers(1, &msaaColor);
        if (msaaDepth != 0) glDeleteRenderbuffers(1, &msaaDepth);
        msaaFbo = msaaColor = msaaDepth = 0;
        msaaSamples = 0;
    }
    // The multisampled target for `samples` (clamped to what the context offers) at the
    // frame's size; false leaves anti-aliasing off.
    bool EnsureMsaa(int samples) {
        // Clamped before the comparison below, so a level asking for more than the context offers
        // does not rebuild the target every frame. One sample is the same as none, hence the limit
        // of 2.
        samples = std::min(samples, maxSamples);
        if (samples < 2) {
            DeleteMsaa();
            return false;
        }
        // The size needs no check here: DeleteFrame also drops this target, so one that exists
        // already has the frame's size.
        if (msaaFbo != 0 && samples == msaaSamples) return true;
        DeleteMsaa();
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glGenRenderbuffers(1, &msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor);
        // Colour format and size equal those of the frame's texture, because resolving samples
        // with a blit requires matching buffers.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, frameWidth, frameHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor);
        glGenRenderbuffers(1, &msaaDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, frameWidth, frameHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            spdlog::warn("{}x anti-aliasing is not available here; drawing without it", samples);
            DeleteMsaa();
            // Makes later calls stop at the first test, so the failed attempt and its warning are
            // not repeated every frame.
            maxSamples = 0;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        msaaSamples = samples;
        return true;
    }
    void DeleteFrame() {
        if (frameFbo != 0) glDeleteFramebuffers(1, &frameFbo);
        if (frameColor != 0) glDeleteTextures(1, &frameColor);
        if (frameDepth != 0) glDeleteRenderbuffers(1, &frameDepth);
        frameFbo = frameColor = frameDepth = 0;
        frameWidth = frameHeight = 0;
        // ReadPixels refuses to run until another frame has been drawn into the new buffer.
        hasFrame = false;
        // The multisampled target takes its size from the frame and must not outlive it.
        DeleteMsaa();
    }

    // Needs a current context and runs once, from Create. All 24 lit variants are compiled here,
    // so a later change of quality or shadow setting only picks another program. Failed shaders
    // report through `error`, while a GL error found at the end returns false with the text left
    // empty.
    bool Init(std::string& error) {
        for (int pixel = 0; pixel < 2; ++pixel)
            for (int quality = 0; quality < 2; ++quality)
                for (int mode = 0; mode < 3; ++mode)
                    for (int textured = 0; textured < 2; ++textured)
                        if (!lit[LitIndex(pixel == 1, quality == 1, mode, textured == 1)].Build(
                                mode, textured == 1, quality == 1, pixel == 1, error))
                            return false;
        if (!sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, error)) return false;
        skyInverseViewProj = sky.Uniform("uInverseViewProj");
        skyColumns = sky.Uniform("uColumns");
        skyRows = sky.Uniform("uRows");
        skyCameraPos = sky.Uniform("uCameraPos");
        skyZenith = sky.Uniform("uZenith");
        skyHorizon = sky.Uniform("uHorizon");
        skyGround = sky.Uniform("uGround");
        glGenVertexArrays(1, &skyVao);
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        if (!depth.Build(shaders::kDepthVertex, shaders::kDepthFragment, error)) return false;
        if (!sprite.Build(shaders::kSpriteVertex, shaders::kSpriteFragment, error)) return false;
        depthLightViewProj = depth.Uniform("uLightViewProj");
        const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        // glGetString may return null, which std::string cannot be built from.
        const std::string name = rendererName != nullptr ? rendererName : "";
        softwareRaster = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                         name.find("swrast") != std::string::npos;
        // Created before the first mesh upload, since the vertex arrays made there can point at
        // this buffer.
        glGenBuffers(1, &instanceVbo);
        baseInstance = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
        instances.reserve(1024);
        casters.reserve(1024);
        spriteMatrix = sprite.Uniform("uMatrix");
        spriteTexture = sprite.Uniform("uTexture");
        spriteRound = sprite.Uniform("uRound");

        const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
        // Sampling it gives 1 in every channel, so it stands in wherever a texture is missing. Its
        // name also marks untextured batches when the lit variant is chosen.
        white = MakeTexture(1, 1, whitePixel, true, false);

        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        glEnableVertexAttribArray(0);
        // Position at byte 0, uv at byte 12 and colour at byte 20 of each 36-byte SpriteVertex.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<void*>(5 * sizeof(float)));
        glBindVertexArray(0);
        spriteVerts.reserve(4096);
        opaque.reserve(1024);
        transparent.reserve(256);
        // Reports any error raised since the flag was last read, including ones from earlier in
        // this method.
        return glGetError() == GL_NO_ERROR;
    }

    // Keeps the buffers while the size stays the same and rebuilds them when it changes. On
    // failure all names are 0 again, so the next frame tries afresh; false tells RenderFrame to
    // draw nothing.
    bool EnsureFrame(int width, int height) {
        if (frameFbo != 0 && width == frameWidth && height == frameHeight) return true;
        DeleteFrame();
        glGenFramebuffers(1, &frameFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
        // Reserves the colour texture without data. Being a texture of the window's exact size, it
        // can be copied to the window pixel for pixel.
        frameColor = MakeTexture(width, height, nullptr, false, false);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameColor, 0);
        glGenRenderbuffers(1, &frameDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, frameDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, frameDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) {
            spdlog::error("frame buffer of {}x{} is incomplete; nothing is drawn", width, height);
            DeleteFrame();
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        frameWidth = width;
        frameHeight = height;
        return true;
    }

    void EnsureShadow(int size, bool linear) {
        // A change of size needs new storage, whereas a change of filter is handled separately
        // below without reallocating.
        if (shadowFbo == 0 || size != shadowSize) {
            DeleteShadow();
            glGenTextures(1, &shadowDepth);
            glBindTexture(GL_TEXTURE_2D, shadowDepth);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
            // Lookups outside the map read depth 1, the farthest value, so surfaces beyond the
            // light's box compare as lit.
            const float border[4] = {1, 1, 1, 1};
            glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
            // With comparison on, a lookup returns how far the reference depth is less than or
            // equal to the stored one, that is whether the point is lit, instead of the depth
            // itself.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glGenFramebuffers(1, &shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowDepth, 0);
            // The framebuffer has only a depth attachment, so colour drawing and reading are
            // switched off.
            glDrawBuffer(GL_NONE);
            glReadBuffer(GL_NONE);
            shadowSize = size;
            shadowLinear = !linear;  // force the filter below
        }
        if (linear != shadowLinear) {
            glBindTexture(GL_TEXTURE_2D, shadowDepth);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
            shadowLinear = linear;
        }
    }

    // Returns the GPU copy, uploading it on first use, or null for a dead handle. The world offers
    // no way to edit a mesh after creation, so a matching generation is enough to reuse a copy.
    // The pointer leads into `meshes` and would dangle if a later call had to grow it.
    const GpuMesh* MeshFor(const RenderWorld& world, MeshHandle h) {
        const MeshResource* mesh = world.GetMesh(h);
        if (mesh == nullptr) return nullptr;
        // Does not happen during a frame, since ReleaseStale has already made room for every slot.
        if (meshes.size() <= h.index) meshes.resize(h.index + 1);
        GpuMesh& gpu = meshes[h.index];
        if (gpu.generation == h.generation && gpu.vao != 0) return &gpu;
        DeleteMesh(gpu);
        const MeshData& d = mesh->data;
        std::vector<float> interleaved;
        interleaved.reserve(d.positions.size() * 8);
        for (std::size_t i = 0; i < d.positions.size(); ++i) {
            // Eight floats per vertex: position, normal, uv. CreateMesh supplies normals and uvs
            // when the source has none, so both lists can be indexed here.
            interleaved.insert(interleaved.end(), {d.positions[i].x, d.positions[i].y, d.positions[i].z, d.normals[i].x,
                                                   d.normals[i].y, d.normals[i].z, d.uvs[i].x, d.uvs[i].y});
        }
        glGenVertexArrays(1, &gpu.vao);
        glBindVertexArray(gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &gpu.ibo);
        // The element buffer binding is part of the vertex array's state, so the array must be
        // bound before this and unbound before another element buffer is.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(std::uint32_t)),
                     d.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        for (GLuint i = 0; i < kInstanceAttributeCount; ++i) {
            glEnableVertexAttribArray(kFirstInstanceAttribute + i);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex.
            glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
        }
        // With base instances the pointers are set once and stay valid, because the instance
        // buffer keeps its name when its storage is replaced. Without them DrawBatch sets the
        // pointers before each draw.
        if (baseInstance) PointInstanceAttributes(0);
        glBindVertexArray(0);
        boundVao = 0;
        gpu.generation = h.generation;
        gpu.indexCount = static_cast<GLsizei>(d.indices.size());
        // Found once at upload, as it reads through the triangles of each sub-mesh; drawing then
        // only looks up the sign.
        gpu.orientations.resize(d.SubMeshCount());
        for (std::size_t i = 0; i < d.SubMeshCount(); ++i)
            gpu.orientations[i] = static_cast<std::int8_t>(ClosedSurfaceOrientation(d, d.GetSubMesh(i)));
        return &gpu;
    }

    // Frees GPU copies of meshes and textures the world no longer has.
    void ReleaseStale(const RenderWorld& world) {
        // Must run before the frame's first MeshFor call, because growing the vector later would
        // leave draw items pointing at freed memory.
        const auto& worldMeshes = world.Meshes();
        // Sized for every mesh slot up front: draw lists hold pointers into this vector.
        if (meshes.size() < worldMeshes.SlotCount()) meshes.resize(worldMeshes.SlotCount());
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            if (meshes[i].vao == 0) continue;
            // A copy survives only if its slot is occupied by the same generation, so a mesh
            // destroyed and replaced in the same slot loses its old buffers here.
            const bool alive = i < worldMeshes.SlotCount() && worldMeshes.AtSlot(i) != nullptr &&
                               worldMeshes.HandleAtSlot(i).generation == meshes[i].generation;
            if (!alive) DeleteMesh(meshes[i]);
        }
        const auto& worldTextures = world.Textures();
        for (std::size_t i = 0; i < textures.size(); ++i) {
            if (textures[i].id == 0) continue;
            const bool alive = i < worldTextures.SlotCount() && worldTextures.AtSlot(i) != nullptr &&
                               worldTextures.HandleAtSlot(i).generation == textures[i].generation;
            if (!alive) {
                glDeleteTextures(1, &textures[i].id);
                textures[i] = GpuTexture{};
            }
        }
    }

    // Null and dead handles give the white texture, so a material without a texture needs no
    // special case. A changed version uploads the image again under the same handle.
    GLuint TextureFor(const RenderWorld& world, TextureHandle h) {
        const TextureData* data = world.GetTexture(h);
        if (data == nullptr) return white;
        if (textures.size() <= h.index) textures.resize(h.index + 1);
        GpuTexture& gpu = textures[h.index];
        if (gpu.id != 0 && gpu.generation == h.generation && gpu.version == data->version) return gpu.id;
        if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
        // Binds the new texture as a side effect, so RenderFrame resolves the objects' textures
        // while building its lists, before it starts tracking bindings.
        gpu.id = MakeTexture(data->width, data->height, data->rgba.data(), data->repeat, !data->fallback);
        gpu.generation = h.generation;
        gpu.version = data->version;
        return gpu.id;
    }

    // Falls back to white for an unknown id or an image whose buffer is shorter than its size
    // calls for, as OpenGL would read past the end of it.
    GLuint OverlayTextureFor(const OverlayImageStore* images, OverlayImageId id) {
        if (id == kWhiteImage || images == nullptr) return white;
        const OverlayImage* image = images->Find(id);
        if (image == nullptr || image->width <= 0 || image->height <= 0 ||
            image->rgba.size() < static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
            return white;
        GpuTexture& gpu = overlayTextures[id];
        // The address is compared as well as the version, so a different image object under the
        // same id is uploaded even if its version number happens to match.
        if (gpu.id != 0 && gpu.source == image && gpu.version == image->version) return gpu.id;
        if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
        gpu.id = MakeTexture(image->width, image->height, image->rgba.data(), false, true);
        gpu.source = image;
        gpu.version = image->version;
        return gpu.id;
    }

    void ReleaseStaleOverlay(const OverlayImageStore* images) {
        for (auto it = overlayTextures.begin(); it != overlayTextures.end();) {
            // Passing no image store releases every overlay texture. Erasing returns the next
            // element, so the loop steps forward only when it keeps one.
            if (images == nullptr || images->Find(it->first) == nullptr) {
                glDeleteTextures(1, &it->second.id);
                it = overlayTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    GLuint FontTexture(const Font& font) {
        auto it = fontTextures.find(&font);
        if (it != fontTextures.end()) return it->second;
        const OverlayImage& atlas = *font.Atlas();
        // Linear filtering keeps glyphs smooth at fractional positions, and clamping stops the
        // atlas edges from wrapping round.
        const GLuint id = MakeTexture(atlas.width, atlas.height, atlas.rgba.data(), false, true);
        fontTextures.emplace(&font, id);
        return id;
    }

    // Draws `count` vertices of spriteVerts starting at `first`. The range is copied to the start
    // of the buffer, which is why the draw itself begins at 0. World sprites pass the camera's
    // matrix, labels and overlay the pixel projection.
    void DrawSprites(const Mat4& matrix, GLuint texture, bool round, std::size_t first, std::size_t count) {
        if (count == 0) return;
        sprite.Use();
        glUniformMatrix4fv(spriteMatrix, 1, GL_FALSE, matrix.m.data());
        glUniform1i(spriteRound, round ? 1 : 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1i(spriteTexture, 0);
        glBindVertexArray(spriteVao);
        // The sprite array has replaced whatever DrawBatch bound, so its record must be cleared or
        // the next batch would draw from the wrong array.
        boundVao = 0;
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        // New storage on every call lets earlier draws finish with the data they were given.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(SpriteVertex)), spriteVerts.data() + first,
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
        ++drawCalls;
    }

    // Items (already in draw order) into runs of one mesh range and texture, their instance
    // values appended to `instances`.
    void BuildBatches(const std::vector<DrawItem>& items, int shadowMode, std::vector<Batch>& out) {
        // Appends to `instances` without clearing it, so several lists can share one upload. Only
        // neighbours are compared: items in the order A, A, B, A make three batches of 2, 1 and 1
        // instances.
        out.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (i == 0 || !SameBatch(items[i - 1], item))
                out.push_back({item.mesh, item.range, item.texture, item.cull, instances.size(), 0, item.depth});
            instances.emplace_back();
            FillInstance(instances.back(), *item.object, *item.material, shadowMode);
            ++out.back().instanceCount;
        }
    }

    // One upload per frame; the buffer only grows.
    void UploadInstances() {
        // Runs after the last BuildBatches and before the first draw of the frame.
        if (instances.empty()) return;
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::size_t bytes = instances.size() * sizeof(InstanceData);
        if (instances.size() > instanceCapacity) {
            // At least doubles, so a slowly growing scene reallocates rarely: a capacity of 1000
            // becomes 2000 for 1100 instances and 5000 for 5000.
            instanceCapacity = std::max(instances.size(), instanceCapacity * 2);
        }
        // Orphaning the old storage keeps the driver from waiting on last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(InstanceData)), nullptr,
                     GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }

    // The bound vertex array's instance attributes read the instance buffer from instance
    // `first` on.
    void PointInstanceAttributes(std::size_t first) {
        // Each pointer remembers the buffer bound at the time of the call, so this binding has to
        // come first.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
        // Ten instances in, the attributes start at byte 1480.
        const std::uintptr_t base = first * sizeof(InstanceData);
        const auto at = [&](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
        // A vertex attribute holds at most four floats, so the matrices are passed column by
        // column, the 4x4 in four locations and the 3x3 in three.
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(kFirstInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(kFirstInstanceAttribute + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(InstanceData, normalMatrix) + c * 3 * sizeof(float)));
        glVertexAttribPointer(kFirstInstanceAttribute + 7, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, color)));
        glVertexAttribPointer(kFirstInstanceAttribute + 8, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, surface)));
        glVertexAttribPointer(kFirstInstanceAttribute + 9, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(InstanceData, texTransform)));
    }

    void DrawBatch(const Batch& batch) {
        // Vertex array switches and attribute changes cost a software rasteriser more than
        // the draw itself: with base instances a batch only names where its instances start.
        if (batch.mesh->vao != boundVao) {
            glBindVertexArray(batch.mesh->vao);
            boundVao = batch.mesh->vao;
        }
        // With an element buffer bound this argument is a byte offset, not an address: a range
        // starting at index 300 begins at byte 1200.
        const auto* indices =
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.range.firstIndex) * sizeof(std::uint32_t));
        if (baseInstance) {
            glDrawElementsInstancedBaseInstance(GL_TRIANGLES, static_cast<GLsizei>(batch.range.indexCount),
                                                GL_UNSIGNED_INT, indices, static_cast<GLsizei>(batch.instanceCount),
                                                static_cast<GLuint>(batch.firstInstance));
        } else {
            // Without base instances a draw starts at instance 0, so the attributes themselves are
            // moved to the batch's first instance.
            PointInstanceAttributes(batch.firstInstance);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(batch.range.indexCount), GL_UNSIGNED_INT,
                                    indices, static_cast<GLsizei>(batch.instanceCount));
        }
        ++drawCalls;
    }

    // Corners go round the quad and are written as the triangles a-b-c and a-c-d. The overlay
    // counts on exactly six vertices per quad to find its place in the buffer.
    void PushQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud, Color ca, Color cb, Color cc,
                  Color cd) {
        const auto v = [](Vec3 p, Vec2 uv, Color col) {
            return SpriteVertex{p.x, p.y, p.z, uv.x, uv.y, col.r, col.g, col.b, col.a};
        };
        spriteVerts.push_back(v(a, ua, ca));
        spriteVerts.push_back(v(b, ub, cb));
        spriteVerts.push_back(v(c, uc, cc));
        spriteVerts.push_back(v(a, ua, ca));
        spriteVerts.push_back(v(c, uc, cc));
        spriteVerts.push_back(v(d, ud, cd));
    }
};

// Returns null with a message in `errorOut` when a shader or GL object cannot be made; what had
// been created by then is freed on the way out.
std::unique_ptr<Renderer> Renderer::Create(Window& window, std::string& errorOut) {
    window.MakeCurrent();
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    renderer->gpu_ = std::make_unique<Gpu>();
    if (!renderer->gpu_->Init(errorOut)) {
        if (errorOut.empty()) errorOut = "OpenGL objects of the renderer cannot be created";
        return nullptr;
    }
    // Gives the camera its size before the first frame, so projections made by then use the
    // window's shape.
    renderer->world_.MainCamera().pixelWidth = window.DrawableWidth();
    renderer->world_.MainCamera().pixelHeight = window.DrawableHeight();
    return renderer;
}

Renderer::Renderer(Window& window) : window_(window) {}

Renderer::~Renderer() {
    // GL names belong to a context, so it is made current before the Gpu destructor deletes them.
    window_.MakeCurrent();
    gpu_.reset();
}

// Expects the window's context to be current and leaves swapping to the caller. The step order
// matters: stale copies go before lists are built, all instances are uploaded before anything is
// drawn, the shadow map is finished before the main pass samples it, and blended things follow
// opaque ones.
void Renderer::RenderFrame(const Overlay2D* overlay, const OverlayImageStore* images) {
    Gpu& g = *gpu_;
    g.drawCalls = 0;
    // Other code may have bound a vertex array since the last frame.
    g.boundVao = 0;
    // Held to at least 1, as a window with no area could not back a framebuffer or give an aspect
    // ratio.
    const int width = std::max(1, window_.DrawableWidth());
    const int height = std::max(1, window_.DrawableHeight());
    Camera& camera = world_.MainCamera();
    // Set before the matrices below are taken, so a resized window gets the right aspect in its
    // first frame.
    camera.pixelWidth = width;
    camera.pixelHeight = height;
    if (!g.EnsureFrame(width, height)) return;
    g.ReleaseStale(world_);
    g.ReleaseStaleOverlay(images);

    const Mat4 viewProj = camera.ViewProjection();
    const auto planes = camera.FrustumPlanes();
    const Vec3 cameraPos = camera.position;
    const Vec3 forward = camera.Forward();

    const DirectionalLight& light = world_.Light();
    const ShadowQuality shadows = world_.Quality().Shadows();
    // 0, 1 and 2 are the SHADOW_MODE values the lit variants were compiled with.
    const int shadowMode = shadows == ShadowQuality::None ? 0 : (shadows == ShadowQuality::HardOnly ? 1 : 2);
    const QualityLevel& level = world_.Quality().Current();
    const int qualityShaders = level.gammaCorrect ? 1 : 0;
    const bool pixelLight = g.softwareRaster ? level.softwarePixelLighting : level.pixelLighting;
    const SkySettings& sky = world_.Sky();
    // A direction that does not normalise to a usable length is replaced by straight down, because
    // fitting the shadow box needs a real direction.
    const Vec3 lightDir = light.direction.Normalized().SqrLength() > 0 ? light.direction.Normalized() : Vec3::Down();

    // Sort what the camera sees into opaque and transparent lists, and bound what takes shadows.
    Vec3 receiverLo{1e30f, 1e30f, 1e30f}, receiverHi{-1e30f, -1e30f, -1e30f};
    g.opaque.clear();
    g.transparent.clear();
    // Used for a first sub-mesh without a live material and for every shadow caster.
    static const Material kDefault{};
    world_.Objects().ForEach([&](ObjectHandle, const RenderObject& o) {
        if (!o.visible) return;
        const MeshResource* mesh = world_.GetMesh(o.mesh);
        if (mesh == nullptr) return;
        if (!Camera::TestPlanesAabb(planes, o.worldBounds)) return;
        // Uploads the mesh the first time it passes culling, so meshes never seen cost no GPU
        // memory.
        const GpuMesh* gpuMesh = g.MeshFor(world_, o.mesh);
        if (gpuMesh == nullptr) return;
        // Gathered over visible objects only. The result lets FitLightToView spend its texels on
        // ground that can show a shadow.
        if (o.receiveShadows) {
            const Vec3 lo = Min(receiverLo, o.worldBounds.Min()), hi = Max(receiverHi, o.worldBounds.Max());
            receiverLo = lo;
            receiverHi = hi;
        }
        const float depth = Dot(o.worldBounds.center - cameraPos, forward);
        // A mirroring matrix turns the winding round.
        const int mirror = Determinant3(o.world) < 0.0f ? -1 : 1;
        for (std::size_t i = 0; i < mesh->data.SubMeshCount(); ++i) {
            const Material* m = world_.GetMaterial(o.MaterialOf(i));
            // Only sub-mesh 0 falls back to the default material; later ones without a live
            // material are left out.
            if (m == nullptr && i > 0) continue;
            if (m == nullptr) m = &kDefault;
            const GLuint texture = g.TextureFor(world_, m->texture);
            // Only opaque closed surfaces skip their inward faces: glass shows its far side.
            const int cull = m->transparent ? 0 : gpuMesh->orientations[i] * mirror;
            (m->transparent ? g.transparent : g.opaque)
                .push_back({&o, m, gpuMesh, mesh->data.GetSubMesh(i), texture, cull, depth});
        }
    });
    // Cleared here and nowhere else in the frame, because the opaque, transparent and caster lists
    // all index into it.
    g.instances.clear();
    // Batches draw near to far (by their nearest instance) so the depth test skips hidden
    // fragments; transparent items blend far to near, batched only where neighbours agree.
    std::sort(g.opaque.begin(), g.opaque.end(), BatchOrder);
    // The batches are sorted again below, but each keeps its `firstInstance`, so the instance data
    // need not move.
    g.BuildBatches(g.opaque, shadowMode, g.opaqueBatches);
    // At one depth (sub-meshes of the same instances) a model's earlier sub-mesh goes
    // first: models list the surfaces that cover the others first (a tile's top over its
    // base), so the covered ones are mostly turned away by the depth test, not shaded.
    std::sort(g.opaqueBatches.begin(), g.opaqueBatches.end(), [](const Batch& a, const Batch& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.range.firstIndex < b.range.firstIndex;
    });
    // Sorted by depth alone: grouping by mesh first would break the blending order between
    // overlapping items.
    std::sort(g.transparent.begin(), g.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    g.BuildBatches(g.transparent, shadowMode, g.transparentBatches);

    // Shadow casters inside the light's box.
    LightBox lightBox;
    int shadowSize = 0;
    g.casterBatches.clear();
    if (shadows != ShadowQuality::None) {
        // Held to at least 256 texels, so a level with a tiny or zero size still gets a usable
        // map.
        shadowSize = std::max(256, world_.Quality().Current().shadowMapSize);
        if (g.softwareRaster) shadowSize = std::min(shadowSize, kSoftwareShadowMapSize);
        // No receiver in view: a negative extent leaves the box to the view alone.
        const Bounds receivers = receiverLo.x <= receiverHi.x
                                     ? Bounds{(receiverLo + receiverHi) * 0.5f, (receiverHi - receiverLo) * 0.5f}
                                     : Bounds{{}, {-1.0f, -1.0f, -1.0f}};
        lightBox = FitLightToView(camera, lightDir, std::max(1.0f, light.shadowDistance), shadowSize, receivers);
        const auto lightPlanes = Camera::FrustumPlanesFrom(lightBox.viewProjection);
        g.casters.clear();
        world_.Objects().ForEach([&](ObjectHandle, const RenderObject& o) {
            if (!o.visible || !o.castShadows) return;
            // Tested against the light's box and not the camera's view, because something off
            // screen can still throw its shadow into the picture.
            if (!Camera::TestPlanesAabb(lightPlanes, o.worldBounds)) return;
            // A stand-in shape casts for the object when it has one: all of it, as one solid.
            const bool standIn = world_.GetMesh(o.shadowMesh) != nullptr;
            const MeshHandle casterMesh = standIn ? o.shadowMesh : o.mesh;
            // Uploads casters the camera pass did not reach.
            const GpuMesh* mesh = g.MeshFor(world_, casterMesh);
            if (mesh == nullptr) return;
            const MeshData& data = world_.GetMesh(casterMesh)->data;
            const int mirror = Determinant3(o.world) < 0.0f ? -1 : 1;
            // Opaque sub-meshes cast shadows; glass and effects do not. The light's nearest
            // surface on a closed shape always faces it, so the far faces can be skipped.
            // Neighbouring opaque sub-meshes draw as one range (the depth pass needs no
            // materials), both sides when their windings differ: fewer draws.
            bool open = false;
            for (std::size_t i = 0; i < data.SubMeshCount(); ++i) {
                const Material* m = standIn ? nullptr : world_.GetMaterial(o.MaterialOf(i));
                // Follows the main pass: a first sub-mesh with no material is drawn opaque and
                // casts, later ones without a material are not drawn and do not. Skipping one
                // closes the run, so the next does not merge across the gap.
                if (!standIn && ((m == nullptr && i > 0) || (m != nullptr && m->transparent))) {
                    open = false;
                    continue;
                }
                const SubMesh range = data.GetSubMesh(i);
                const int cull = mesh->orientations[i] * mirror;
                DrawItem* last = open ? &g.casters.back() : nullptr;
                // Ranges touch when one ends where the next begins: indices 0 to 35 followed by a
                // range starting at 36 become one draw of both.
                if (last != nullptr && last->range.firstIndex + last->range.indexCount == range.firstIndex) {
                    last->range.indexCount += range.indexCount;
                    if (last->cull != cull) last->cull = 0;
                } else {
                    // Texture and depth are the same for all casters, so their batches split by
                    // mesh range and culling only.
                    g.casters.push_back({&o, &kDefault, mesh, range, 0, cull, 0.0f});
                }
                open = true;
            }
        });
        std::sort(g.casters.begin(), g.casters.end(), BatchOrder);
        g.BuildBatches(g.casters, 0, g.casterBatches);
    }
    // The last list has been built, so every batch's instances go up together.
    g.UploadInstances();

    // Draws a batch; on a software rasteriser the frame is handed over every
    // kSoftwareTrianglesPerSubmit triangles, a large batch in parts of whole instances.
    std::size_t trianglesUnsubmitted = 0;
    const auto submit = [&](const Batch& batch) {
        if (!g.softwareRaster) {
            g.DrawBatch(batch);
            return;
        }
        // At least 1, since it is a divisor below even for a range without a full triangle.
        const std::size_t perInstance = std::max<std::size_t>(1, batch.range.indexCount / 3);
        Batch part = batch;
        while (part.instanceCount > 0) {
            if (trianglesUnsubmitted >= kSoftwareTrianglesPerSubmit) {
                glFlush();
                trianglesUnsubmitted = 0;
            }
            // Whole instances that fill the remaining room, rounded up. With 12 triangles each and
            // nothing pending it is 250, so 600 instances go out as 250, 250 and 100. The flush
            // above leaves some room, so this is at least 1 and the loop always advances, even if
            // one instance exceeds the limit.
            const std::size_t room = (kSoftwareTrianglesPerSubmit - trianglesUnsubmitted + perInstance - 1) / perInstance;
            Batch now = part;
            now.instanceCount = std::min(part.instanceCount, room);
            g.DrawBatch(now);
            trianglesUnsubmitted += now.instanceCount * perInstance;
            // The next part continues where this one stopped in the shared instance buffer.
            part.firstInstance += now.instanceCount;
            part.instanceCount -= now.instanceCount;
        }
    };

    // Shadow pass.
    if (shadows != ShadowQuality::None) {
        // Linear filtering of the depth compare makes every tap a 2x2 percentage-closer filter.
        g.EnsureShadow(shadowSize, true);
        // EnsureShadow binds the framebuffer only when it creates one, so it is bound here in any
        // case.
        glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        glEnable(GL_DEPTH_TEST);
        // Clearing depth obeys the depth mask, which must therefore be on before glClear.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths away from the light, more so on surfaces steep to it. This adds to
        // the bias in ShadowMapMatrix against surfaces shadowing themselves.
        glPolygonOffset(2.0f, 4.0f);
        g.depth.Use();
        glUniformMatrix4fv(g.depthLightViewProj, 1, GL_FALSE, lightBox.viewProjection.m.data());
        for (const Batch& batch : g.casterBatches) {
            SetCulling(batch.cull);
            submit(batch);
        }
        SetCulling(0);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Main pass, multisampled when the level asks for it and the context offers it.
    const bool msaa = g.EnsureMsaa(g.softwareRaster ? level.softwareMsaaSamples : level.msaaSamples);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? g.msaaFbo : g.frameFbo);
    glViewport(0, 0, width, height);
    const Color& clear = world_.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal rather than less lets the sky, drawn at the far plane, pass where the buffer
    // still holds its cleared value.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    const Mat4 shadowMatrix = ShadowMapMatrix(lightBox);
    const float shadowTexel = g.shadowSize > 0 ? 1.0f / static_cast<float>(g.shadowSize) : 0.0f;
    const auto linear = [&](const Color& c, float scale) {
        return std::array<float, 3>{ToLinear(c.r) * scale, ToLinear(c.g) * scale, ToLinear(c.b) * scale};
    };
    // Uniforms stay with their program, so both the plain and the textured variant are filled in
    // now and drawBatches only has to switch between them.
    for (int textured = 0; textured < 2; ++textured) {
        const LitVariant& v = g.lit[LitIndex(pixelLight, qualityShaders == 1, shadowMode, textured == 1)];
        v.program.Use();
        glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, viewProj.m.data());
        glUniformMatrix4fv(v.shadowMatrix, 1, GL_FALSE, shadowMatrix.m.data());
        glUniform3f(v.lightDir, lightDir.x, lightDir.y, lightDir.z);
        glUniform3f(v.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                    light.color.b * light.intensity);
        glUniform3f(v.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
        glUniform3f(v.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
        glUniform1i(v.texture, 0);
        glUniform1i(v.shadowMap, 1);
        glUniform1f(v.shadowTexel, shadowTexel);
        if (qualityShaders == 1) {
            // Replaces the plain light colour set above. Only the colour is made linear, the
            // intensity multiplies afterwards: 0.5 at intensity 2 gives 0.25 x 2 = 0.5.
            const auto lightColor = linear(light.color, light.intensity);
            glUniform3f(v.lightColor, lightColor[0], lightColor[1], lightColor[2]);
            const auto skyAmbient = linear(sky.skyAmbient, 1.0f), groundAmbient = linear(sky.groundAmbient, 1.0f),
                       fogColor = linear(sky.horizon, 1.0f);
            glUniform3f(v.skyAmbient, skyAmbient[0], skyAmbient[1], skyAmbient[2]);
            glUniform3f(v.groundAmbient, groundAmbient[0], groundAmbient[1], groundAmbient[2]);
            glUniform3f(v.fogColor, fogColor[0], fogColor[1], fogColor[2]);
            // Fog 0 at fogStart in front of the camera, 1 at fogEnd: (depth - start) / span.
            const float span = std::max(1.0f, sky.fogEnd - sky.fogStart);
            // Packs the fog ramp into a plane, so a dot product with the world position gives the
            // amount. With fog from 50 to 150 the span is 100, and a point 100 ahead of the camera
            // gets (100 - 50) / 100 = 0.5.
            const Vec3 plane = forward * (1.0f / span);
            glUniform4f(v.fogPlane, plane.x, plane.y, plane.z, -(Dot(cameraPos, forward) + sky.fogStart) / span);
            // Strength 0 turns fog off without needing another shader variant.
            glUniform1f(v.fogStrength, level.fog ? std::clamp(sky.fogMax, 0.0f, 1.0f) : 0.0f);
        }
    }
    // The shadow map stays on unit 1 for the whole pass. Unit 0 is made active again because the
    // texture binds that follow all mean that one.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows != ShadowQuality::None ? g.shadowDepth : 0);
    glActiveTexture(GL_TEXTURE0);
    // These three mirror the GL state to skip repeated calls, so code between calls to drawBatches
    // that changes a program or culling must update them.
    GLuint boundTexture = 0;
    int boundVariant = -1;
    int boundCull = 0;
    const auto drawBatches = [&](const std::vector<Batch>& batches) {
        for (const Batch& batch : batches) {
            // The white texture stands for "no texture": those batches skip the lookup.
            const int variant =
                static_cast<int>(LitIndex(pixelLight, qualityShaders == 1, shadowMode, batch.texture != g.white));
            if (variant != boundVariant) {
                g.lit[static_cast<std::size_t>(variant)].program.Use();
                boundVariant = variant;
            }
            if (batch.texture != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, batch.texture);
                boundTexture = batch.texture;
            }
            if (batch.cull != boundCull) {
                SetCulling(batch.cull);
                boundCull = batch.cull;
            }
            submit(batch);
        }
    };
    // Makes unit 0 match the starting value of `boundTexture`; uploads earlier in the frame may
    // have left something bound there.
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_BLEND);
    drawBatches(g.opaqueBatches);
    // Drawn before the transparent batches, so that they blend over the sky and not over the clear
    // colour.
    if (level.skyGradient) {
        // Behind everything opaque: only pixels still at the far plane are shaded.
        SetCulling(0);
        boundCull = 0;
        // The sky is tested against depth but must not write it.
        glDepthMask(GL_FALSE);
        g.sky.Use();
        // The sky's program is now in use, so the next batch has to select its own again. No
        // texture was bound, so that record still holds.
        boundVariant = -1;
        const Mat4 inverse = viewProj.Inverse();
        glUniformMatrix4fv(g.skyInverseViewProj, 1, GL_FALSE, inverse.m.data());
        glUniform3f(g.skyCameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
        glUniform3f(g.skyZenith, sky.zenith.r, sky.zenith.g, sky.zenith.b);
        glUniform3f(g.skyHorizon, sky.horizon.r, sky.horizon.g, sky.horizon.b);
        glUniform3f(g.skyGround, sky.ground.r, sky.ground.g, sky.ground.b);
        glBindVertexArray(g.skyVao);
        g.boundVao = 0;
        glUniform1i(g.skyColumns, kSkyColumns);
        glUniform1i(g.skyRows, kSkyRows);
        // Six vertices per grid cell, 4 x 12 x 6 = 288 in all; the shader gets the same two
        // counts, so grid and draw agree.
        glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
        ++g.drawCalls;
        glDepthMask(GL_TRUE);
    }
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while alpha accumulates as coverage: over a background of
    // alpha 1 it remains 1 whatever is drawn.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are hidden by opaque ones but do not hide each other; their order comes
    // from the sort.
    glDepthMask(GL_FALSE);
    drawBatches(g.transparentBatches);
    SetCulling(0);

    // Trails: ribbons across the camera direction or flat on their normal.
    g.spriteVerts.clear();
    world_.Trails().ForEach([&](TrailHandle, const Trail& trail) {
        const auto& pts = trail.Points();
        const TrailSettings& s = trail.Settings();
        const std::size_t n = pts.size();
        // A lifetime of zero would otherwise divide the ages below by zero.
        const float life = std::max(1e-4f, s.lifetime);
        for (std::size_t i = 1; i < n; ++i) {
            // A point that starts a stroke is not joined to the one before it, which leaves a gap
            // between separate marks.
            if (pts[i].strokeStart) continue;
            const Vec3 a = pts[i - 1].position, b = pts[i].position;
            const Vec3 dir = (b - a).Normalized();
            const Vec3 normalA = s.faceCamera ? (cameraPos - a) : s.normal;
            const Vec3 normalB = s.faceCamera ? (cameraPos - b) : s.normal;
            // The cross product is perpendicular to both the ribbon and its normal, so it points
            // across the ribbon. Half the width goes to each side.
            const Vec3 sideA = Cross(dir, normalA).Normalized() * (s.width * 0.5f);
            const Vec3 sideB = Cross(dir, normalB).Normalized() * (s.width * 0.5f);
            // Age 0 shows the start colour and an age equal to the lifetime the end colour; each
            // end of the segment has its own, so the fade is smooth along it.
            const Color ca = Lerp(s.startColor, s.endColor, std::clamp(pts[i - 1].age / life, 0.0f, 1.0f));
            const Color cb = Lerp(s.startColor, s.endColor, std::clamp(pts[i].age / life, 0.0f, 1.0f));
            g.PushQuad(a - sideA, a + sideA, b + sideB, b - sideB, {0, 0}, {1, 0}, {1, 1}, {0, 1}, ca, ca, cb, cb);
        }
    });
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Draws the ribbons slightly nearer than they are, so that marks lying flat on a surface do
    // not flicker against it.
    glPolygonOffset(-1.0f, -2.0f);
    g.DrawSprites(viewProj, g.white, false, 0, g.spriteVerts.size());
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Particles: camera-facing squares, one draw per system.
    const Vec3 camRight = camera.rotation * Vec3::Right();
    const Vec3 camUp = camera.rotation * Vec3::Up();
    world_.AllParticles().ForEach([&](ParticlesHandle, const ParticleSystem& system) {
        if (system.Particles().empty()) return;
        g.spriteVerts.clear();
        for (const Particle& p : system.Particles()) {
            const Vec3 c = system.WorldPosition(p);
            const float half = system.SizeAt(p) * 0.5f;
            const Color col = system.ColorAt(p);
            const Vec3 r = camRight * half, u = camUp * half;
            // Corners run from top left clockwise as seen on screen, with uv (0, 0) at the top
            // left.
            g.PushQuad(c - r + u, c + r + u, c + r - u, c - r - u, {0, 0}, {1, 0}, {1, 1}, {0, 1}, col, col, col, col);
        }
        const ParticleSettings& s = system.Settings();
        if (s.additive) {
            // Additive systems add their light to what is there and so need no sorting. The blend
            // mode is set for each system and put back after the loop.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // A system without a live texture draws with white and asks the shader for round sprites.
        const bool textured = world_.GetTexture(s.texture) != nullptr;
        g.DrawSprites(viewProj, textured ? g.TextureFor(world_, s.texture) : g.white, !textured, 0, g.spriteVerts.size());
    });
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // World labels, then the overlay, in pixels over everything.
    glDisable(GL_DEPTH_TEST);
    const Mat4 pixels = PixelProjection(width, height);
    world_.Labels().ForEach([&](LabelHandle, const WorldLabel& label) {
        if (!label.visible || label.text.empty()) return;
        const Vec3 s = camera.WorldToScreenPoint(label.position);
        // Points at or behind the near plane have no sensible place on the screen.
        if (s.z <= camera.nearPlane) return;
        // The limits also bound how many sizes of font can be cached. The key below doubles the
        // size and adds 1 for bold, so 24 bold is 49 and cannot meet another size.
        const int pixelSize = std::clamp(label.pixelSize, 4, 256);
        std::shared_ptr<Font>& cached = g.labelFonts[pixelSize * 2 + (label.bold ? 1 : 0)];
        if (cached == nullptr)
            cached = Font::Load(label.bold ? Font::kBoldPath : Font::kRegularPath, static_cast<float>(pixelSize));
        const Font& font = *cached;
        const Vec2 size = font.MeasureText(label.text);
        const float cx = s.x + label.screenOffset.x;
        // Screen points count y from the bottom and the overlay from the top: in a window 600
        // high, y = 450 becomes 150.
        const float cy = static_cast<float>(height) - s.y + label.screenOffset.y;
        // Centred text straddles the anchor; left-aligned text starts at it and right-aligned text
        // ends there.
        float left = cx - size.x * 0.5f;
        if (label.align == TextAlign::Left) left = cx;
        if (label.align == TextAlign::Right) left = cx - size.x;
        std::vector<GlyphQuad>& glyphs = g.glyphs;
        glyphs.clear();
        font.LayoutQuads(label.text, {left, cy - size.y * 0.5f}, size, TextLayoutOptions{}, glyphs);
        g.spriteVerts.clear();
        const Color c = label.color;
        for (const GlyphQuad& q : glyphs) {
            g.PushQuad({q.topLeft.x, q.topLeft.y, 0}, {q.bottomRight.x, q.topLeft.y, 0},
                       {q.bottomRight.x, q.bottomRight.y, 0}, {q.topLeft.x, q.bottomRight.y, 0}, q.uvTopLeft,
                       {q.uvBottomRight.x, q.uvTopLeft.y}, q.uvBottomRight, {q.uvTopLeft.x, q.uvBottomRight.y}, c, c,
                       c, c);
        }
        // Each label is its own draw, since the font texture can differ from one to the next.
        g.DrawSprites(pixels, g.FontTexture(font), false, 0, g.spriteVerts.size());
    });

    if (overlay != nullptr && !overlay->quads.empty()) {
        g.spriteVerts.clear();
        const auto& quads = overlay->quads;
        std::size_t batchStart = 0;
        // Draws the quads from `batchStart` up to but not including `endQuad`, then starts the
        // next run there. An empty run does nothing.
        const auto flush = [&](std::size_t endQuad) {
            if (endQuad == batchStart) return;
            // Every quad in a run has the same image and clip rectangle, so the first speaks for
            // all.
            const OverlayQuad& first = quads[batchStart];
            if (first.clipped) {
                glEnable(GL_SCISSOR_TEST);
                const int sx = static_cast<int>(std::floor(first.clip.x));
                // glScissor measures from the bottom left: in a window 600 high, a clip at y = 100
                // with height 50 starts at 600 - 150 = 450.
                const int sy = static_cast<int>(std::floor(static_cast<float>(height) - (first.clip.y + first.clip.height)));
                // glScissor rejects negative sizes, so an inside-out clip becomes an empty one
                // that hides everything.
                glScissor(sx, sy, std::max(0, static_cast<int>(std::ceil(first.clip.width))),
                          std::max(0, static_cast<int>(std::ceil(first.clip.height))));
            }
            g.DrawSprites(pixels, g.OverlayTextureFor(images, first.image), false, batchStart * 6,
                          (endQuad - batchStart) * 6);
            if (first.clipped) glDisable(GL_SCISSOR_TEST);
            batchStart = endQuad;
        };
        const auto sameBatch = [](const OverlayQuad& a, const OverlayQuad& b) {
            if (a.image != b.image || a.clipped != b.clipped) return false;
            // Clip rectangles count only when clipping is on, so unclipped quads join whatever
            // their rectangles hold.
            return !a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
                                  a.clip.height == b.clip.height);
        };
        for (std::size_t i = 0; i < quads.size(); ++i) {
            // Only consecutive quads are merged, which keeps the overlay's painting order. The
            // flush comes before the new quad is added, but it names its range and so does not
            // depend on that.
            if (i > batchStart && !sameBatch(quads[batchStart], quads[i])) flush(i);
            const OverlayQuad& q = quads[i];
            const auto p = [](Vec2 v) { return Vec3{v.x, v.y, 0}; };
            g.PushQuad(p(q.positions[0]), p(q.positions[1]), p(q.positions[2]), p(q.positions[3]), q.uvs[0], q.uvs[1],
                       q.uvs[2], q.uvs[3], q.color, q.color, q.color, q.color);
        }
        // The last run has no following quad to trigger it.
        flush(quads.size());
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);

    if (msaa) {
        // Averages the samples into the single-sampled frame, which is what the window copy and
        // ReadPixels both use. The two rectangles must be of equal size for this.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, g.frameFbo);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }

    // Copy to the window (the caller swaps); a hidden window keeps the frame off-screen.
    if (!window_.IsHidden()) {
        // Also bound again here because without multisampling nothing has made the frame the read
        // source.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frameFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Set only once the frame is complete, so a frame abandoned for lack of a buffer neither
    // counts nor can be read.
    g.hasFrame = true;
    lastDrawCalls_ = g.drawCalls;
    lastSamples_ = msaa ? g.msaaSamples : 0;
    ++frames_;
}

int Renderer::MaxSampleCount() const { return gpu_->maxSamples; }

bool Renderer::SoftwareRasterizer() const { return gpu_->softwareRaster; }

// Returns false and leaves the arguments alone when no frame is available. It reads the off-screen
// frame, so it works for hidden windows too, and it needs the context to be current.
bool Renderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    const Gpu& g = *gpu_;
    if (!g.hasFrame) return false;
    width = g.frameWidth;
    height = g.frameHeight;
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, g.frameFbo);
    // Rows are packed without padding, matching the row size used for the copy below.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // OpenGL delivers the bottom row first while images start at the top, so with 3 rows the first
    // output row comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                    rgba.data() + static_cast<std::size_t>(y) * row);
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPixels(rgba, width, height)) {
        spdlog::error("no frame has been rendered yet; no screenshot written to '{}'", path);
        return false;
    }
    // Screenshots are opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The last argument is the length of a row in bytes; a result of 0 means that the file was not
    // written.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        spdlog::error("screenshot '{}' cannot be written", path);
        return false;
    }
    return true;
}

}  // namespace engine::render
