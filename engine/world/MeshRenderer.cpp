#include "engine/world/MeshRenderer.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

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

render::MeshHandle MeshRenderer::Mesh() const {
    if (!mesh_.IsNull()) return mesh_;
    render::RenderWorld* world = World();
    return world != nullptr ? world->Primitive(primitive_) : render::MeshHandle{};
}

void MeshRenderer::SetMesh(render::MeshHandle mesh) {
    mesh_ = mesh;
    if (render::RenderWorld* world = World()) world->SetMesh(live_->object, Mesh());
}

void MeshRenderer::SetPrimitive(render::PrimitiveType primitive) {
    primitive_ = primitive;
    SetMesh({});
}

render::Material* MeshRenderer::EditMaterial() {
    render::RenderWorld* world = World();
    return world != nullptr ? world->GetMaterial(Material()) : nullptr;
}

render::MaterialHandle MeshRenderer::MaterialAt(std::size_t subMesh) const {
    if (subMesh == 0) return Material();
    return subMesh < sharedMaterials_.size() ? sharedMaterials_[subMesh] : render::MaterialHandle{};
}

void MeshRenderer::SetSharedMaterial(render::MaterialHandle material) {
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
    } else {
        world->SetMaterials(live_->object, {Material()});
    }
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
    live_->ownMaterial = world->CreateMaterial(material);
    live_->object = world->CreateObject(Mesh(), Material());
    ApplyMaterials();
    world->SetShadowFlags(live_->object, castShadows_, receiveShadows_);
    world->SetVisible(live_->object, false);
}

void MeshRenderer::OnEnable() {
    if (render::RenderWorld* world = World()) {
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
    if (live_->placed && position == live_->position && rotation == live_->rotation && scale == live_->scale) return;
    world->SetTransform(live_->object, Mat4::TRS(position, rotation, scale));
    live_->position = position;
    live_->rotation = rotation;
    live_->scale = scale;
    live_->placed = true;
}

}  // namespace engine::world
