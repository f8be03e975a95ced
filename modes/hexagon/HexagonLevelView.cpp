/*
 * Turns the hierarchy under the level into two indexes of the same tiles: a list per ring for
 * searches, and a flat table sorted by serial for physics events. Collect builds both once and the
 * lookups call it first, so callers need no particular order. A trigger event then travels from
 * the physics world through TileFromOwner to the event of the tile it belongs to.
 */
#include "modes/hexagon/HexagonLevelView.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"

namespace modes::hexagon {

const std::vector<HexagonTileCircle>& HexagonLevelView::TileCircles() {
    Collect();
    return circles_;
}

int HexagonLevelView::TileCount() {
    int count = 0;
    for (const HexagonTileCircle& circle : TileCircles()) count += static_cast<int>(circle.Tiles.size());
    return count;
}

void HexagonLevelView::Collect() {
    if (collected_) return;
    // Set before the walk and not cleared again, so tiles added to the hierarchy afterwards stay
    // unknown to the level.
    collected_ = true;
    for (engine::scene::Transform* ring : GetTransform().Children()) {
        HexagonTileCircle circle;
        for (engine::scene::Transform* child : ring->Children()) {
            auto* tile = child->GetGameObject().GetComponent<HexagonTileView>();
            // Other children are skipped, but their ring is still stored, so a ring may be empty
            // while ring indices keep matching the child order.
            if (tile == nullptr) continue;
            // Must come before TriggerObject below, which returns null until Bind has found the
            // child.
            tile->Bind();
            circle.Tiles.push_back(tile);
            byOwner_.emplace_back(child->GetGameObject().Serial(), tile);
            if (engine::scene::GameObject* trigger = tile->TriggerObject()) byOwner_.emplace_back(trigger->Serial(), tile);
        }
        circles_.push_back(std::move(circle));
    }
    // The binary search in TileFromOwner is only valid on this order.
    std::sort(byOwner_.begin(), byOwner_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
}

HexagonTileView* HexagonLevelView::TileFromOwner(std::uint64_t owner) {
    Collect();
    const auto it = std::lower_bound(byOwner_.begin(), byOwner_.end(), owner,
                                     [](const auto& entry, std::uint64_t serial) { return entry.first < serial; });
    // The search stops at the first serial not below the owner, so equality still has to be
    // checked: with serials 4 and 9, asking for 6 lands on 9 and gives null.
    return it != byOwner_.end() && it->first == owner ? it->second : nullptr;
}

void HexagonLevelView::Start() {
    Collect();
    engine::render::RenderWorld* render = services_->Render();
    if (render == nullptr) return;
    engine::render::Material white;
    white.name = "HexagonTile";
    white.color = engine::Color::White();
    const engine::render::MaterialHandle shared = render->CreateMaterial(white);
    for (const HexagonTileCircle& circle : circles_) {
        for (HexagonTileView* tile : circle.Tiles) tile->UseDefaultMaterial(shared);
    }
}

void HexagonLevelView::OnEnable() {
    engine::world::PhysicsScene* physics = services_->Physics();
    if (physics == nullptr) return;
    triggers_ = physics->World().Triggers().Connect([this, physics](const engine::physics::TriggerEvent& event) {
        // Only the entering phase counts, so a car resting in a trigger does not raise the event
        // again.
        if (!event.isTrigger || event.phase != engine::physics::ContactPhase::Enter) return;
        HexagonTileView* tile = TileFromOwner(event.owner);
        if (tile == nullptr) return;
        if (engine::scene::GameObject* other = physics->ObjectFromOwner(event.otherOwner)) tile->RaiseTriggerEnter(*other);
    });
}

}  // namespace modes::hexagon
