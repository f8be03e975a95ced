#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/render/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"

namespace engine::tween {
class TweenManager;
}
namespace engine::world {
class Collider;
class MeshRenderer;
}

namespace modes::hexagon {

// One floor tile: its solid collider on this object, its look on the child "Visual" (the
// part that shrinks) and a trigger on the child "Trigger" just above the top that notices
// cars. A touch colours it, then it shrinks away and grows back a few seconds later; the
// removal of its ring takes it for good. Every animation is one tween sequence on scaled
// time, at most one at a time. Designer fields: "TimeBeforeHide", "HideDuration",
// "InactiveTime", "ShowDuration" (seconds).
class HexagonTileView final : public engine::scene::Component {
public:
    explicit HexagonTileView(engine::tween::TweenManager* tweens) : tweens_(tweens) {}

    // Raised by the level for each car object entering the trigger.
    engine::Event<HexagonTileView&, engine::scene::GameObject&> TriggerEnter;

    float TimeBeforeHide = 0.5f;
    float HideDuration = 0.5f;
    float InactiveTime = 2.5f;
    float ShowDuration = 0.5f;
    // Put back on the renderer when the tile returns; the tiles share one.
    engine::render::MaterialHandle DefaultMaterial;

    // False once its ring has gone: it never hides or returns again.
    bool IsEnabled() const { return enabled_; }
    // Solid and standing: false from the first touch until it stands again.
    bool IsActive() const { return active_; }
    bool IsShowing() const { return showing_; }
    bool IsHiding() const { return hiding_; }
    // The colour shown (also kept without a renderer, headless).
    const engine::Color& CurrentColor() const { return color_; }
    float VisualScale() const;

    // Colours, shrinks away and comes back; refused while hiding, showing or removed.
    void Hide(const engine::Color& color);
    // Removes the tile for good, in the zone colour.
    void Deactivate(const engine::Color& zoneColor);
    // Grows back with the default look; refused while hiding, showing or removed.
    void Restore();
    // Stops its running sequence.
    void Dispose();

    void ReadFields(const nlohmann::json& fields);
    void RaiseTriggerEnter(engine::scene::GameObject& other) { TriggerEnter(*this, other); }
    engine::world::Collider* SolidCollider() const;
    engine::scene::GameObject* TriggerObject() const { return trigger_; }

    // Finds its parts; the level calls it before the scene wakes the tile (idempotent).
    void Bind();
    // The shared look the tile starts with and returns to.
    void UseDefaultMaterial(engine::render::MaterialHandle material);

protected:
    void Awake() override { Bind(); }

private:
    // Colour, wait, collider off, shrink, object off; then `after` when given.
    void PlayHide(const engine::Color& color, bool restoreAfter);
    void SetColor(const engine::Color& color);
    void SetVisualScale(float scale);
    engine::tween::Sequence NewSequence();

    engine::tween::TweenManager* tweens_;
    engine::tween::Sequence sequence_;
    engine::scene::GameObject* visual_ = nullptr;
    engine::scene::GameObject* trigger_ = nullptr;
    engine::world::MeshRenderer* renderer_ = nullptr;
    engine::Color color_ = engine::Color::White();
    bool enabled_ = true;
    bool active_ = true;
    bool showing_ = false;
    bool hiding_ = false;
    bool bound_ = false;
};

}  // namespace modes::hexagon
