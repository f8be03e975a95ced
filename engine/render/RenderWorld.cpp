/*
 * Owns the state a frame is drawn from and hands out handles to it, each kind in its own slot map.
 * Creation checks and completes its input so that a renderer can read meshes and textures without
 * checking again. Objects refer to meshes and materials by handle only, so those may be destroyed
 * first and the object then finds nothing. An object's world bounds are derived from its mesh and
 * matrix, and every setter that changes either must refresh them because culling relies on them.
 */
#include "engine/render/RenderWorld.h"

#include <stb_image.h>
#include <spdlog/spdlog.h>

namespace engine::render {

namespace {

// An 8 x 8 image of 2 x 2 pixel squares, magenta where the square's column and row add up to an
// even number and black elsewhere. The fallback flag makes the renderer sample it unfiltered, so
// the squares stay crisp.
TextureData CheckerFallback(const std::string& path) {
    TextureData t;
    t.path = path;
    t.width = 8;
    t.height = 8;
    t.fallback = true;
    t.rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            std::uint8_t* px = &t.rgba[static_cast<std::size_t>((y * 8 + x) * 4)];
            px[0] = magenta ? 255 : 0;
            px[1] = 0;
            px[2] = magenta ? 255 : 0;
            px[3] = 255;
        }
    }
    return t;
}

}  // namespace

RenderWorld::RenderWorld() {
    // Slots are filled in enum order because Primitive() indexes this array by the enum's value. A
    // new primitive type needs the loop bound and the array size raised with it.
    for (int i = 0; i < 6; ++i) primitives_[static_cast<std::size_t>(i)] = CreateMesh(Primitives::Make(static_cast<PrimitiveType>(i)));
    camera_.position = {0, 5, -10};
    camera_.LookAt(Vec3::Zero());
}

// Validation comes first, since computing normals and bounds works on the indices and positions.
// Missing normals and uvs are then filled in because the renderer reads one of each for every
// position.
MeshHandle RenderWorld::CreateMesh(MeshData data) {
    const std::string problem = data.Validate();
    if (!problem.empty()) {
        spdlog::error("render mesh rejected: {}", problem);
        return {};
    }
    if (data.normals.empty()) data.ComputeNormals();
    if (data.uvs.empty()) data.uvs.assign(data.positions.size(), Vec2{0, 0});
    MeshResource resource;
    // Must be taken before the data is moved away on the next line.
    resource.bounds = data.ComputeBounds();
    resource.data = std::move(data);
    return meshes_.Add(std::move(resource));
}

bool RenderWorld::DestroyMesh(MeshHandle h) {
    for (const MeshHandle& p : primitives_)
        if (p == h) return false;  // built-ins live as long as the world
    return meshes_.Remove(h);
}

MaterialHandle RenderWorld::CreateMaterial(const Material& material) { return materials_.Add(material); }

MaterialHandle RenderWorld::CloneMaterial(MaterialHandle source) {
    const Material* m = materials_.Get(source);
    return m == nullptr ? MaterialHandle{} : materials_.Add(*m);
}

TextureHandle RenderWorld::LoadTexture(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the copy below can
    // count on 4 bytes per pixel; `channels` receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        spdlog::error("texture '{}' cannot be read ({}); a magenta checker is shown instead", path,
                      stbi_failure_reason() != nullptr ? stbi_failure_reason() : "unknown reason");
        return textures_.Add(CheckerFallback(path));
    }
    TextureData t;
    t.path = path;
    t.width = w;
    t.height = h;
    // The sizes are widened before they are multiplied, so a large image does not overflow int.
    // The pixels are copied because stb_image's buffer has to go back through its own free
    // function.
    t.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return textures_.Add(std::move(t));
}

TextureHandle RenderWorld::CreateTexture(TextureData data) {
    // The byte count must match exactly, as the renderer passes the buffer to OpenGL with only its
    // width and height.
    if (data.width <= 0 || data.height <= 0 ||
        data.rgba.size() != static_cast<std::size_t>(data.width) * static_cast<std::size_t>(data.height) * 4) {
        spdlog::error("texture data of {}x{} with {} bytes is not RGBA8; a magenta checker is shown instead",
                      data.width, data.height, data.rgba.size());
        return textures_.Add(CheckerFallback(data.path));
    }
    return textures_.Add(std::move(data));
}

// An object whose mesh is null or dead gets default bounds; drawing and counting both test for the
// mesh as well, so these bounds do not make it visible.
void RenderWorld::RefreshBounds(RenderObject& object) const {
    const MeshResource* mesh = meshes_.Get(object.mesh);
    object.worldBounds = mesh != nullptr ? mesh->bounds.Transformed(object.world) : Bounds{};
}

ObjectHandle RenderWorld::CreateObject(MeshHandle mesh, MaterialHandle material, const Mat4& world) {
    RenderObject object;
    object.mesh = mesh;
    object.material = material;
    object.world = world;
    RefreshBounds(object);
    return objects_.Add(object);
}

bool RenderWorld::SetTransform(ObjectHandle h, const Mat4& world) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    o->world = world;
    RefreshBounds(*o);
    return true;
}

bool RenderWorld::SetMaterial(ObjectHandle h, MaterialHandle material) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    // Changes sub-mesh 0 alone; the materials of later sub-meshes stay as they were.
    o->material = material;
    return true;
}

bool RenderWorld::SetMaterials(ObjectHandle h, const std::vector<MaterialHandle>& materials) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    o->material = materials.empty() ? MaterialHandle{} : materials[0];
    // Three materials A, B, C leave A on the object and B, C in the list. With one or none the
    // range is empty, which clears materials left from an earlier call.
    o->subMeshMaterials.assign(materials.size() > 1 ? materials.begin() + 1 : materials.end(), materials.end());
    return true;
}

bool RenderWorld::SetMesh(ObjectHandle h, MeshHandle mesh) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    o->mesh = mesh;
    o->shadowMesh = {};
    RefreshBounds(*o);
    return true;
}

bool RenderWorld::SetVisible(ObjectHandle h, bool visible) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    o->visible = visible;
    return true;
}

bool RenderWorld::SetShadowFlags(ObjectHandle h, bool castShadows, bool receiveShadows) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    o->castShadows = castShadows;
    o->receiveShadows = receiveShadows;
    return true;
}

bool RenderWorld::SetShadowMesh(ObjectHandle h, MeshHandle mesh) {
    RenderObject* o = objects_.Get(h);
    if (o == nullptr) return false;
    // The handle is stored without a check: the renderer looks it up each frame and uses the
    // object's own mesh when it is dead.
    o->shadowMesh = mesh;
    return true;
}

ParticlesHandle RenderWorld::CreateParticles(const ParticleSettings& settings) {
    return particles_.Add(ParticleSystem(settings));
}

void RenderWorld::Update(float deltaSeconds) {
    // Read on every update and passed on before each system advances, so a change of quality level
    // takes effect in the same step.
    const float rateScale = quality_.Current().particleRateScale;
    trails_.ForEach([&](TrailHandle, Trail& t) { t.Update(deltaSeconds); });
    particles_.ForEach([&](ParticlesHandle, ParticleSystem& p) {
        p.SetRateScale(rateScale);
        p.Update(deltaSeconds);
    });
}

std::size_t RenderWorld::CountVisibleObjects() const {
    const auto planes = camera_.FrustumPlanes();
    std::size_t count = 0;
    objects_.ForEach([&](ObjectHandle, const RenderObject& o) {
        // The same three tests the renderer applies before it lists an object for drawing. The
        // mesh test matters because an object keeps its bounds after its mesh is destroyed.
        if (o.visible && meshes_.Contains(o.mesh) && Camera::TestPlanesAabb(planes, o.worldBounds)) ++count;
    });
    return count;
}

}  // namespace engine::render
