#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"
#include "engine/world/FrameSyncedComponent.h"
#include "engine/world/ResetOnCopy.h"

namespace engine::world {

// A mesh drawn at its object's world pose and scale, hidden while the object is inactive
// or the component disabled. It draws with a material of its own made from its designer
// fields unless a shared one is set.
//
// Designer fields: "mesh" (a primitive name: "Box", "Cylinder", "Sphere", "Capsule",
// "HexagonPrism", "Plane"), "model" (a model under the assets folder, e.g.
// "models/arena_hex_tile.glb", drawn in place of the primitive and stretched onto the
// primitive's box, so the object's scale and colliders stay as they were; its first
// sub-mesh takes this component's own material, the others keep the model's), "modelFit"
// ("Stretch", the default: each axis onto the box; "Uniform": the largest that fits,
// centred, keeping the model's proportions), "color",
// "metallic", "smoothness", "transparent", "lit", "texture" (a path under the assets
// folder), "textureScale", "textureOffset", "castShadows", "receiveShadows". A model that
// cannot be loaded is logged with its path and drawn as the magenta placeholder.
class MeshRenderer final : public FrameSyncedComponent {
public:
    using FrameSyncedComponent::FrameSyncedComponent;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<MeshRenderer>(*this); }

    // The primitive shown, or nullopt when a mesh or a model was set.
    std::optional<render::PrimitiveType> Primitive() const {
        return mesh_.IsNull() && modelPath_.empty() ? std::optional(primitive_) : std::nullopt;
    }
    // The model named in the designer fields ("" for none).
    const std::string& ModelPath() const { return modelPath_; }
    render::MeshHandle Mesh() const;
    void SetMesh(render::MeshHandle mesh);
    void SetPrimitive(render::PrimitiveType primitive);

    // The material of sub-mesh 0: the shared one when set, else its own.
    render::MaterialHandle Material() const {
        return sharedMaterials_.empty() ? live_->ownMaterial : sharedMaterials_[0];
    }
    // The material of a sub-mesh; null past the materials given.
    render::MaterialHandle MaterialAt(std::size_t subMesh) const;
    // Mutable material of sub-mesh 0 (null before the component woke, or without a renderer).
    render::Material* EditMaterial();
    // A material owned elsewhere; a null handle goes back to its own material.
    void SetSharedMaterial(render::MaterialHandle material);
    // Materials owned elsewhere for sub-meshes 0, 1, ...; empty goes back to its own.
    void SetSharedMaterials(std::vector<render::MaterialHandle> materials);
    // Designer values of its own material.
    const render::Material& MaterialSettings() const { return settings_; }

    bool CastShadows() const { return castShadows_; }
    bool ReceiveShadows() const { return receiveShadows_; }
    void SetShadows(bool cast, bool receive);

    render::ObjectHandle RenderObject() const { return live_->object; }

    void ReadFields(const nlohmann::json& fields);
    void SyncFrame() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Live {
        render::ObjectHandle object;
        render::MaterialHandle ownMaterial;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool placed = false;
        // The model's mesh and its sub-mesh materials past the first; null without a model.
        render::MeshHandle modelMesh;
        // The model's stand-in for the shadow pass; null: the mesh casts itself.
        render::MeshHandle modelShadowMesh;
        std::vector<render::MaterialHandle> modelMaterials;
        // Model space onto the primitive's box, applied before the object's pose.
        Mat4 modelFit = Mat4::Identity();
    };

    render::RenderWorld* World() const { return Services().Render(); }
    void ApplyMaterials();
    // Resolves the model through the library: its mesh, the materials of its later
    // sub-meshes and the fit onto the primitive's box; false without a model.
    bool ResolveModel(render::Material& ownMaterial);

    render::PrimitiveType primitive_ = render::PrimitiveType::Box;
    render::MeshHandle mesh_;
    std::string modelPath_;
    bool uniformFit_ = false;
    std::vector<render::MaterialHandle> sharedMaterials_;
    render::Material settings_;
    std::string texturePath_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;
    ResetOnCopy<Live> live_;
};

}  // namespace engine::world
