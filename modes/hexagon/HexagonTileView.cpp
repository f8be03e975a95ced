/*
 * Takes a tile through touch, shrinking, absence and return by chaining tweens and callbacks into
 * one sequence. Hide and Deactivate share PlayHide; after a Hide the sequence ends in Restore,
 * which starts the growing sequence. The showing, hiding and enabled flags decide which requests
 * are accepted, while the active flag tells other code whether the tile can be counted on as
 * ground. Bind has to run before the visual helpers, as they work on the parts it finds.
 */
#include "modes/hexagon/HexagonTileView.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonRead.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/world/Collider.h"
#include "engine/world/MeshRenderer.h"

namespace modes::hexagon {

void HexagonTileView::ReadFields(const nlohmann::json& fields) {
    TimeBeforeHide = engine::json::ReadFloat(fields, "TimeBeforeHide", TimeBeforeHide);
    HideDuration = engine::json::ReadFloat(fields, "HideDuration", HideDuration);
    InactiveTime = engine::json::ReadFloat(fields, "InactiveTime", InactiveTime);
    ShowDuration = engine::json::ReadFloat(fields, "ShowDuration", ShowDuration);
}

void HexagonTileView::Bind() {
    if (bound_) return;
    bound_ = true;
    engine::scene::Transform& self = GetTransform();
    if (engine::scene::Transform* visual = self.Find("Visual")) visual_ = &visual->GetGameObject();
    if (engine::scene::Transform* trigger = self.Find("Trigger")) trigger_ = &trigger->GetGameObject();
    // A tile without a "Visual" child is its own look; VisualScale and SetVisualScale make the
    // same choice.
    engine::scene::GameObject& look = visual_ != nullptr ? *visual_ : GetGameObject();
    renderer_ = look.GetComponent<engine::world::MeshRenderer>();
    // Starting from the material's real colour keeps the first colour tween from jumping.
    if (renderer_ != nullptr) color_ = renderer_->MaterialSettings().color;
}

void HexagonTileView::UseDefaultMaterial(engine::render::MaterialHandle material) {
    Bind();
    DefaultMaterial = material;
    // A null handle leaves the renderer as it is, and Restore skips its material step for the same
    // reason.
    if (renderer_ != nullptr && !material.IsNull()) renderer_->SetSharedMaterial(material);
}

engine::world::Collider* HexagonTileView::SolidCollider() const { return GetComponent<engine::world::Collider>(); }

float HexagonTileView::VisualScale() const {
    const engine::scene::GameObject& look = visual_ != nullptr ? *visual_ : GetGameObject();
    // One axis is enough, since SetVisualScale writes the same value to all three.
    return look.GetTransform().LocalScale().y;
}

void HexagonTileView::SetVisualScale(float scale) {
    engine::scene::GameObject& look = visual_ != nullptr ? *visual_ : GetGameObject();
    look.GetTransform().SetLocalScale({scale, scale, scale});
}

void HexagonTileView::SetColor(const engine::Color& color) {
    color_ = color;
    if (renderer_ == nullptr) return;
    // The shared default material stays white for the other tiles: a touched tile draws
    // with its own material until it returns.
    if (!renderer_->Material().IsNull() && renderer_->Material() == DefaultMaterial) {
        renderer_->SetSharedMaterial({});
    }
    if (engine::render::Material* material = renderer_->EditMaterial()) material->color = color;
}

engine::tween::Sequence HexagonTileView::NewSequence() {
    // Ending the previous sequence first keeps two of them from writing the same scale and flags.
    sequence_.Kill();
    sequence_ = tweens_->CreateSequence();
    sequence_.SetUpdate(engine::tween::UpdateType::Scaled)
        .SetAlive([handle = HandleAs<HexagonTileView>()] { return handle.IsAlive(); });
    return sequence_;
}

void HexagonTileView::PlayHide(const engine::Color& color, bool restoreAfter) {
    // Both flags change before the first tween step, so a second touch in the same frame is
    // already refused.
    hiding_ = true;
    active_ = false;
    engine::tween::Sequence sequence = NewSequence();
    const engine::Color from = color_;
    sequence.Append(tweens_->FromTo<engine::Color>([this](const engine::Color& c) { SetColor(c); }, from, color,
                                                   HideDuration));
    // With the default times the colour is reached at 0.5 s, the collider goes at 1.0, the object
    // is off at 1.5, Restore runs at 4.0 and the tile stands again at 4.5.
    sequence.AppendInterval(TimeBeforeHide);
    sequence.AppendCallback([this] {
        // The collider goes before the shrinking starts, so a car drops through at once instead of
        // riding on a shrinking tile.
        if (engine::world::Collider* collider = SolidCollider()) collider->SetEnabled(false);
    });
    // The start scale is read while the sequence is being built, so a tile removed while growing
    // at 0.4 shrinks from 0.4 and not from full size.
    sequence.Append(tweens_->FromTo<float>([this](const float& s) { SetVisualScale(s); }, VisualScale(), 0.0f,
                                           HideDuration));
    sequence.AppendCallback([this] {
        GetGameObject().SetActive(false);
        // Has to be cleared before the Restore callback, which refuses to run while the tile is
        // hiding.
        hiding_ = false;
    });
    if (!restoreAfter) return;
    sequence.AppendInterval(InactiveTime);
    sequence.AppendCallback([this] { Restore(); });
}

void HexagonTileView::Hide(const engine::Color& color) {
    if (showing_ || hiding_ || !enabled_ || tweens_ == nullptr) return;
    PlayHide(color, true);
}

void HexagonTileView::Deactivate(const engine::Color& zoneColor) {
    enabled_ = false;
    active_ = false;
    // Away or on its way out: that hide ends it, and its restore is refused.
    if (!GetGameObject().ActiveSelf() || hiding_ || tweens_ == nullptr) return;
    // The new sequence kills the growing one, whose last callback would have cleared this flag, so
    // it is cleared here.
    showing_ = false;
    PlayHide(zoneColor, false);
}

void HexagonTileView::Restore() {
    if (showing_ || hiding_ || !enabled_ || tweens_ == nullptr) return;
    if (renderer_ != nullptr && !DefaultMaterial.IsNull()) renderer_->SetSharedMaterial(DefaultMaterial);
    // Written directly, because SetColor would take the tile off the shared material that was just
    // put back.
    color_ = engine::Color::White();
    if (engine::world::Collider* collider = SolidCollider()) collider->SetEnabled(true);
    GetGameObject().SetActive(true);
    showing_ = true;
    engine::tween::Sequence sequence = NewSequence();
    sequence.Append(tweens_->FromTo<float>([this](const float& s) { SetVisualScale(s); }, VisualScale(), 1.0f,
                                           ShowDuration));
    sequence.AppendCallback([this] {
        showing_ = false;
        // The tile counts as standing only at full size, although its collider has been on since
        // the growth began.
        active_ = true;
    });
}

// Also drops the callbacks still waiting in the sequence, including a pending Restore.
void HexagonTileView::Dispose() { sequence_.Kill(); }

}  // namespace modes::hexagon
