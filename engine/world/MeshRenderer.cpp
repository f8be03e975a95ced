/*
 * Draws one mesh for its object: a mesh set in code, else a model file, else a primitive. Awake
 * resolves the model and creates the material and render object, OnEnable places and shows it,
 * SyncFrame follows the transform, and OnDestroy frees both. The render handles and the last pose
 * sent are kept in live_. A model is fitted into the box of the primitive it stands for, so
 * modelFit is part of every transform sent to the render world.
 */
#include "engine/world/MeshRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/ModelLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/world/FieldReader.h"
#include "engine/world/PrimitiveNames.h"

namespace engine::world {

void MeshRenderer::ReadFields(const nlohmann::json& json) {
    const FieldReader fields(json);
    std::string meshName;
    fields.Read("mesh", meshName);
    if (!meshName.empty()) {
        const auto primitive = PrimitiveFromName(meshName);
        if (!primitive) throw std::runtime_error("field \"mesh\": unknown primitive '" + meshName + "'");
        primitive_ = *primitive;
    }
    // The fit first: a bad one leaves the primitive drawn, not a model in the wrong shape.
    std::string fit;
    fields.Read("modelFit", fit);
    if (!fit.empty() && fit != "Stretch" && fit != "Uniform")
        throw std::runtime_error("field \"modelFit\": '" + fit + "' is neither \"Stretch\" nor \"Uniform\"");
    // An absent or empty fit counts as Stretch.
    uniformFit_ = fit == "Uniform";
    fields.Read("model", modelPath_);
    fields.Read("color", settings_.color);
    fields.Read("metallic", settings_.metallic, 0.0f);
    fields.Read("smoothness", settings_.smoothness, 0.0f);
    fields.Read("transparent", settings_.transparent);
    fields.Read("lit", settings_.lit);
    fields.Read("texture", texturePath_);
    fields.Read("textureScale", settings_.textureScale);
    fields.Read("textureOffset", settings_.textureOffset);
    fields.Read("castShadows", castShadows_);
    fields.Read("receiveShadows", receiveShadows_);
}

// The order matters to the setters: a model mesh hides the primitive until live_->modelMesh is
// cleared.
render::MeshHandle MeshRenderer::Mesh() const {
    if (!mesh_.IsNull()) return mesh_;
    if (!live_->modelMesh.IsNull()) return live_->modelMesh;
    render::RenderWorld* world = World();
    return world != nullptr ? world->Primitive(primitive_) : render::MeshHandle{};
}

void MeshRenderer::SetMesh(render::MeshHandle mesh) {
    mesh_ = mesh;
    if (render::RenderWorld* world = World()) {
        world->SetMesh(live_->object, Mesh());
        // Going back to the model restores its shadow mesh too; after SetPrimitive that handle is
        // null.
        if (mesh_.IsNull()) world->SetShadowMesh(live_->object, live_->modelShadowMesh);
    }
}

void MeshRenderer::SetPrimitive(render::PrimitiveType primitive) {
    primitive_ = primitive;
    // A primitive set in code replaces the model.
    const bool hadModel = !modelPath_.empty();
    // All model state goes before SetMesh({}), because Mesh() would otherwise still return the
    // model's mesh.
    modelPath_.clear();
    live_->modelMesh = {};
    live_->modelShadowMesh = {};
    live_->modelMaterials.clear();
    live_->modelFit = Mat4::Identity();
    SetMesh({});
    if (hadModel) {
        ApplyMaterials();
        // The fit has changed but the pose may not have. With placed still true, SyncFrame would
        // return early and keep the old model's fit on the primitive.
        live_->placed = false;
        SyncFrame();
    }
}

render::Material* MeshRenderer::EditMaterial() {
    render::RenderWorld* world = World();
    return world != nullptr ? world->GetMaterial(Material()) : nullptr;
}

render::MaterialHandle MeshRenderer::MaterialAt(std::size_t subMesh) const {
    if (subMesh == 0) return Material();
    if (subMesh < sharedMaterials_.size()) return sharedMaterials_[subMesh];
    // The model's own materials apply to later sub-meshes only while at most one shared material
    // is set. With two or more, a sub-mesh beyond the list gets a null handle.
    if (sharedMaterials_.size() <= 1 && subMesh < live_->modelMaterials.size()) return live_->modelMaterials[subMesh];
    return {};
}

void MeshRenderer::SetSharedMaterial(render::MaterialHandle material) {
    // A null handle empties the list rather than storing a null entry, so the renderer's other
    // materials apply again.
    SetSharedMaterials(material.IsNull() ? std::vector<render::MaterialHandle>{} : std::vector{material});
}

void MeshRenderer::SetSharedMaterials(std::vector<render::MaterialHandle> materials) {
    sharedMaterials_ = std::move(materials);
    ApplyMaterials();
}

void MeshRenderer::ApplyMaterials() {
    render::RenderWorld* world = World();
    if (world == nullptr || live_->object.IsNull()) return;
    if (sharedMaterials_.size() > 1) {
        world->SetMaterials(live_->object, sharedMaterials_);
    } else if (live_->modelMaterials.size() > 1) {
        std::vector<render::MaterialHandle> materials = live_->modelMaterials;
        // ResolveModel leaves entry 0 null, so it is filled here on a copy. A single shared
        // material therefore replaces the first sub-mesh's material and the model keeps the rest.
        materials[0] = Material();
        world->SetMaterials(live_->object, materials);
    } else {
        world->SetMaterials(live_->object, {Material()});
    }
}

// Returns false, with live_ untouched, when there is no model to draw; Mesh() then falls back to
// the primitive. It must run before the own material is created, since a placeholder model
// overwrites ownMaterial.
bool MeshRenderer::ResolveModel(render::Material& ownMaterial) {
    render::ModelLibrary* models = Services().Models();
    render::RenderWorld* world = World();
    if (modelPath_.empty() || models == nullptr || world == nullptr) return false;
    const render::ModelAsset& model = models->Get(modelPath_);
    // The first node with a mesh; arena pieces are one node at the model's origin.
    const render::ModelNode* node = nullptr;
    std::size_t nodeIndex = 0;
    for (const render::ModelNode& n : model.data->nodes) {
        // A node may have no mesh (a negative index) or an index past the model's list; both are
        // skipped. nodeIndex keeps step because the shadow mesh is looked up by node.
        if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < model.meshes.size()) {
            node = &n;
            break;
        }
        ++nodeIndex;
    }
    if (node == nullptr) {
        spdlog::error("model {} has no mesh; the primitive is drawn", modelPath_);
        return false;
    }
    const render::MeshResource* mesh = world->GetMesh(model.meshes[static_cast<std::size_t>(node->mesh)]);
    const render::MeshResource* primitive = world->GetMesh(world->Primitive(primitive_));
    if (mesh == nullptr || primitive == nullptr) return false;
    live_->modelMesh = model.meshes[static_cast<std::size_t>(node->mesh)];
    live_->modelShadowMesh = model.ShadowMeshOf(nodeIndex);
    // At least one slot, so that entry 0 exists even if the mesh reports no sub-meshes.
    const std::size_t subMeshes = std::max<std::size_t>(1, mesh->data.SubMeshCount());
    live_->modelMaterials.assign(subMeshes, render::MaterialHandle{});
    for (std::size_t i = 1; i < subMeshes; ++i) live_->modelMaterials[i] = model.MaterialOf(node->mesh, i);
    // The placeholder keeps its magenta so a missing model shows.
    if (model.placeholder && !model.materials.empty())
        if (const render::Material* magenta = world->GetMaterial(model.materials[0])) ownMaterial = *magenta;
    // Each axis of the model's box onto the same axis of the primitive's box.
    const render::Bounds from = mesh->bounds.Transformed(node->model);
    const render::Bounds to = primitive->bounds;
    // A flat axis, such as a plane's thickness, keeps scale 1 instead of dividing by almost zero.
    const auto ratio = [](float target, float source) { return source > 1e-6f ? target / source : 1.0f; };
    Vec3 scale{ratio(to.extents.x, from.extents.x), ratio(to.extents.y, from.extents.y),
               ratio(to.extents.z, from.extents.z)};
    // Model extents (2, 1, 0.5) and primitive extents of 0.5 give the scale (0.25, 0.5, 1).
    // Uniform takes 0.25 on all axes, so the model keeps its proportions and stays within the box.
    if (uniformFit_) scale = Vec3::One() * std::min({scale.x, scale.y, scale.z});
    // Brings the scaled centre onto the primitive's: a centre at x = 4 scaled by 0.25 lies at 1,
    // so a target of 0 needs an offset of -1.
    const Vec3 offset = to.center - Vec3{from.center.x * scale.x, from.center.y * scale.y, from.center.z * scale.z};
    live_->modelFit = Mat4::Translation(offset) * Mat4::Scaling(scale) * node->model;
    return true;
}

void MeshRenderer::SetShadows(bool cast, bool receive) {
    castShadows_ = cast;
    receiveShadows_ = receive;
    if (render::RenderWorld* world = World()) world->SetShadowFlags(live_->object, cast, receive);
}

void MeshRenderer::Awake() {
    FrameSyncedComponent::Awake();
    render::RenderWorld* world = World();
    if (world == nullptr) return;
    render::Material material = settings_;
    if (!texturePath_.empty()) material.texture = world->LoadTexture((Services().AssetsRoot() / texturePath_).string());
    // Runs before the next two calls: it may change the material, and Mesh() reads the model mesh
    // it stores.
    ResolveModel(material);
    live_->ownMaterial = world->CreateMaterial(material);
    live_->object = world->CreateObject(Mesh(), Material());
    if (mesh_.IsNull()) world->SetShadowMesh(live_->object, live_->modelShadowMesh);
    ApplyMaterials();
    world->SetShadowFlags(live_->object, castShadows_, receiveShadows_);
    // Hidden until OnEnable has given it a transform.
    world->SetVisible(live_->object, false);
}

void MeshRenderer::OnEnable() {
    if (render::RenderWorld* world = World()) {
        // Forces a transform to be sent even if the pose matches the last one, and before the
        // object is shown.
        live_->placed = false;
        SyncFrame();
        world->SetVisible(live_->object, true);
    }
}

void MeshRenderer::OnDisable() {
    if (render::RenderWorld* world = World()) world->SetVisible(live_->object, false);
}

void MeshRenderer::OnDestroy() {
    render::RenderWorld* world = World();
    if (world == nullptr) return;
    // The object goes first, as it may still refer to the material.
    world->DestroyObject(live_->object);
    world->DestroyMaterial(live_->ownMaterial);
    live_->object = {};
    live_->ownMaterial = {};
}

void MeshRenderer::SyncFrame() {
    render::RenderWorld* world = World();
    if (world == nullptr) return;
    const scene::Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    const Vec3 scale = transform.LossyScale();
    // Exact comparison, so an object at rest sends nothing. The fit is not compared; code that
    // changes it must clear placed.
    if (live_->placed && position == live_->position && rotation == live_->rotation && scale == live_->scale) return;
    // The fit acts first, in the object's local space, and the object's own pose and scale follow.
    world->SetTransform(live_->object, Mat4::TRS(position, rotation, scale) * live_->modelFit);
    live_->position = position;
    live_->rotation = rotation;
    live_->scale = scale;
    live_->placed = true;
}

}  // namespace engine::world
