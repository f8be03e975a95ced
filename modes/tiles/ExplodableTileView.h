#pragma once

#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "gameplay/car/ExplodableView.h"
#include "gameplay/car/IExplodable.h"

namespace modes::tiles {

// A floor tile that a blast breaks loose: its Rigidbody (kinematic until broken) on this
// object, broken and thrown through the shared ExplodableView.
class ExplodableTileView final : public engine::scene::Component, public gameplay::car::IExplodable {
public:
    // Raised on every break, with the tile.
    engine::Event<ExplodableTileView&> Broken;

    bool IsBroken() const { return view_ != nullptr && view_->IsBroken(); }
    // The breakable piece; null until the tile is bound to its Rigidbody.
    gameplay::car::ExplodableView* View() const { return view_.get(); }

    void Break();
    void Explode(const engine::Vec3& force) override;
    void Explode(const engine::Vec3& force, const engine::Vec3& torque) override;
    void Explode(float explosionForce, const engine::Vec3& explosionPosition, float explosionRadius) override;

    // Binds to the object's Rigidbody (idempotent; the root calls it before the scene wakes).
    void Bind();

protected:
    void Awake() override { Bind(); }

private:
    std::unique_ptr<gameplay::car::ExplodableView> view_;
    engine::Connection broken_;
};

}  // namespace modes::tiles
