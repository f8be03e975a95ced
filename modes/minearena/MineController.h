#pragma once

#include <memory>

#include "core/gametime/GameTimeModel.h"
#include "core/modeservices/DamagingObjectView.h"
#include "core/state/DamageSourceType.h"
#include "core/utilities/RandomSource.h"
#include "engine/events/Connection.h"
#include "modes/minearena/MineArenaGameModeConfig.h"
#include "modes/minearena/MineArenaView.h"

namespace modes::minearena {

// One mine: rolls along a horizontal heading at its speed, spinning, moved by its
// kinematic body in the physics step. A wall ("Level") turns it back towards the arena
// centre by a random angle within BounceAngle; a car takes MineDamage and a knock-back
// away from the mine, and the mine rolls on. A direction shorter than 0.00001 is zero.
// Damage it deals counts as Damage.
class MineController final : public core::state::IDamageSource {
public:
    MineController(MineArenaView& arena, core::modeservices::DamagingObjectView& mine, const MineArenaGameModeConfig& config,
                   std::shared_ptr<core::gametime::GameTimeModel> time, core::utilities::RandomSource& random);
    ~MineController() override { Dispose(); }

    core::state::DamageSourceType Type() const override { return core::state::DamageSourceType::Damage; }

    void FixedTick();
    void IncreaseSpeed() { speed_ += config_.MineSpeedIncrement; }
    // The contact rule, as the mine's trigger calls it.
    void OnTriggerEnter(engine::scene::GameObject& other);
    void Dispose() { triggerEnter_.Disconnect(); }

    const engine::Vec3& Heading() const { return heading_; }
    float Speed() const { return speed_; }
    core::modeservices::DamagingObjectView& View() const { return mine_; }
    // Set by the arena controller, which owns this mine as a shared source.
    void SetSelf(std::weak_ptr<const core::state::IDamageSource> self) { self_ = std::move(self); }

private:
    MineArenaView& arena_;
    core::modeservices::DamagingObjectView& mine_;
    const MineArenaGameModeConfig& config_;
    std::shared_ptr<core::gametime::GameTimeModel> time_;
    core::utilities::RandomSource& random_;
    std::weak_ptr<const core::state::IDamageSource> self_;
    engine::Vec3 heading_;
    float speed_;
    engine::Connection triggerEnter_;
};

}  // namespace modes::minearena
