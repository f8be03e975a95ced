#pragma once

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/INitroEffect.h"

namespace gameplay::abilities {

// The car's nitro look: a blue flame of particles behind the car while it boosts. The flame
// object is a child of the car, so it goes with the car.
class NitroTrailEffect final : public INitroEffect {
public:
    NitroTrailEffect(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                     engine::scene::GameObject& car);

    void StartPlaying(bool force) override;
    void StopPlaying(bool force) override;
    bool Playing() const { return playing_; }

private:
    engine::scene::ObjectHandle flame_;
    bool playing_ = false;
};

}  // namespace gameplay::abilities
