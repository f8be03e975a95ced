#pragma once

#include <array>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderObject.h"
#include "engine/render/SlotMap.h"
#include "engine/render/TextureData.h"
#include "engine/render/Trail.h"
#include "engine/render/WorldLabel.h"

namespace engine::render {

struct MeshResource {
    MeshData data;
    Bounds bounds;
    std::uint64_t version = 1;
};

// Everything a frame shows: meshes, materials, textures, objects, the light, the camera,
// trails, particles and labels. Renderers only read it, so the headless renderer holds the
// same state as the GL one and tests inspect it. Handles of destroyed things read as dead;
// calls on dead handles do nothing (getters return null, setters false).
class RenderWorld {
public:
    RenderWorld();

    MeshHandle CreateMesh(MeshData data);  // null handle (logged) for invalid data
    MeshHandle Primitive(PrimitiveType type) const { return primitives_[static_cast<std::size_t>(type)]; }
    const MeshResource* GetMesh(MeshHandle h) const { return meshes_.Get(h); }
    bool DestroyMesh(MeshHandle h);

    MaterialHandle CreateMaterial(const Material& material);
    // Mutable: changes show from the next frame on.
    Material* GetMaterial(MaterialHandle h) { return materials_.Get(h); }
    const Material* GetMaterial(MaterialHandle h) const { return materials_.Get(h); }
    // A new material with the same values (a private copy for one car).
    MaterialHandle CloneMaterial(MaterialHandle source);
    bool DestroyMaterial(MaterialHandle h) { return materials_.Remove(h); }

    // PNG, JPEG, TGA or BMP. A file that cannot be read is logged with its path and a
    // magenta checker is used instead (the handle is still valid).
    TextureHandle LoadTexture(const std::string& path);
    TextureHandle CreateTexture(TextureData data);
    const TextureData* GetTexture(TextureHandle h) const { return textures_.Get(h); }
    bool DestroyTexture(TextureHandle h) { return textures_.Remove(h); }

    ObjectHandle CreateObject(MeshHandle mesh, MaterialHandle material, const Mat4& world = Mat4::Identity());
    const RenderObject* GetObject(ObjectHandle h) const { return objects_.Get(h); }
    bool IsAlive(ObjectHandle h) const { return objects_.Contains(h); }
    bool SetTransform(ObjectHandle h, const Mat4& world);
    bool SetMaterial(ObjectHandle h, MaterialHandle material);
    // Materials for sub-mesh 0, 1, ... (the first becomes the object's material).
    bool SetMaterials(ObjectHandle h, const std::vector<MaterialHandle>& materials);
    // Also drops the shadow mesh: it was made for the old shape.
    bool SetMesh(ObjectHandle h, MeshHandle mesh);
    bool SetVisible(ObjectHandle h, bool visible);
    bool SetShadowFlags(ObjectHandle h, bool castShadows, bool receiveShadows);
    // A null mesh casts with the object's own mesh again.
    bool SetShadowMesh(ObjectHandle h, MeshHandle mesh);
    bool DestroyObject(ObjectHandle h) { return objects_.Remove(h); }
    std::size_t ObjectCount() const { return objects_.Size(); }

    TrailHandle CreateTrail(const TrailSettings& settings) { return trails_.Add(Trail(settings)); }
    Trail* GetTrail(TrailHandle h) { return trails_.Get(h); }
    const Trail* GetTrail(TrailHandle h) const { return trails_.Get(h); }
    bool DestroyTrail(TrailHandle h) { return trails_.Remove(h); }

    ParticlesHandle CreateParticles(const ParticleSettings& settings);
    ParticleSystem* GetParticles(ParticlesHandle h) { return particles_.Get(h); }
    const ParticleSystem* GetParticles(ParticlesHandle h) const { return particles_.Get(h); }
    bool DestroyParticles(ParticlesHandle h) { return particles_.Remove(h); }

    LabelHandle CreateLabel(const WorldLabel& label) { return labels_.Add(label); }
    WorldLabel* GetLabel(LabelHandle h) { return labels_.Get(h); }
    const WorldLabel* GetLabel(LabelHandle h) const { return labels_.Get(h); }
    bool DestroyLabel(LabelHandle h) { return labels_.Remove(h); }

    // Ages trails and advances particles by the frame's (scaled) time.
    void Update(float deltaSeconds);

    Camera& MainCamera() { return camera_; }
    const Camera& MainCamera() const { return camera_; }
    DirectionalLight& Light() { return light_; }
    const DirectionalLight& Light() const { return light_; }
    QualitySettings& Quality() { return quality_; }
    const QualitySettings& Quality() const { return quality_; }
    SkySettings& Sky() { return sky_; }
    const SkySettings& Sky() const { return sky_; }
    Color& ClearColor() { return clearColor_; }
    const Color& ClearColor() const { return clearColor_; }

    const SlotMap<MeshResource, MeshTag>& Meshes() const { return meshes_; }
    const SlotMap<Material, MaterialTag>& Materials() const { return materials_; }
    const SlotMap<TextureData, TextureTag>& Textures() const { return textures_; }
    const SlotMap<RenderObject, ObjectTag>& Objects() const { return objects_; }
    const SlotMap<Trail, TrailTag>& Trails() const { return trails_; }
    const SlotMap<ParticleSystem, ParticlesTag>& AllParticles() const { return particles_; }
    const SlotMap<WorldLabel, LabelTag>& Labels() const { return labels_; }

    // Objects whose bounds meet the main camera's frustum (what a frame would draw).
    std::size_t CountVisibleObjects() const;

private:
    void RefreshBounds(RenderObject& object) const;

    SlotMap<MeshResource, MeshTag> meshes_;
    SlotMap<Material, MaterialTag> materials_;
    SlotMap<TextureData, TextureTag> textures_;
    SlotMap<RenderObject, ObjectTag> objects_;
    SlotMap<Trail, TrailTag> trails_;
    SlotMap<ParticleSystem, ParticlesTag> particles_;
    SlotMap<WorldLabel, LabelTag> labels_;
    std::array<MeshHandle, 6> primitives_{};
    Camera camera_;
    DirectionalLight light_;
    QualitySettings quality_;
    SkySettings sky_;
    Color clearColor_{0.45f, 0.62f, 0.85f, 1.0f};
};

}  // namespace engine::render
