/*
 * Applies a tile's look and visibility to the renderer and collider on its own object, and does
 * without either if it is absent.
 */
#include "modes/colortiles/ColorTileView.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/PrimitiveNames.h"

namespace modes::colortiles {

void ColorTileView::SetMesh(const ColorTileMesh& mesh) {
    // Stored before the renderer check, so Mesh() reports the look even on a tile without a
    // renderer.
    mesh_ = mesh;
    engine::world::MeshRenderer* renderer = GetComponent<engine::world::MeshRenderer>();
    if (renderer == nullptr) return;
    // An unknown mesh name keeps the current primitive, while the colour is still applied.
    if (const auto primitive = engine::world::PrimitiveFromName(mesh.Mesh)) renderer->SetPrimitive(*primitive);
    if (engine::render::Material* material = renderer->EditMaterial()) material->color = mesh.Color;
}

void ColorTileView::SetActive(bool active) {
    shown_ = active;
    if (auto* renderer = GetComponent<engine::world::MeshRenderer>()) renderer->SetEnabled(active);
    if (auto* collider = GetComponent<engine::world::Collider>()) collider->SetEnabled(active);
}

engine::Vec3 ColorTileView::Position() const { return GetGameObject().GetTransform().Position(); }

}  // namespace modes::colortiles
