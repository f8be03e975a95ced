#pragma once

#include <memory>

#include "core/timers/TimerFactory.h"
#include "engine/events/Connection.h"
#include "gameplay/abilities/CarJumpController.h"
#include "gameplay/bots/Bot.h"
#include "modes/hexagon/HexagonBotDriver.h"
#include "modes/hexagon/HexagonLevelView.h"
#include "modes/hexagon/HexagonModel.h"

namespace engine::world {
class PhysicsScene;
}

namespace modes::hexagon {

// The Hexagon bot: keeps driving across the floor, probes the ground ahead each physics
// step to steer clear of holes and the edge, turns back towards the centre when too far
// out, and asks for a jump when there is no ground right in front of it.
class HexagonBot final : public gameplay::bots::Bot {
public:
    HexagonBot(gameplay::bots::BotModel model, HexagonLevelView& level, std::shared_ptr<HexagonModel> hexagon,
               std::shared_ptr<const HexagonGameModeConfig> config, engine::world::PhysicsScene* physics,
               core::utilities::RandomSource& random, core::timers::TimerFactory& timers);

    void Tick() override;
    void FixedTick() override;
    void Dispose() override;

    const HexagonBotDriver& Driver() const { return driver_; }
    // Null when the car could not be built.
    gameplay::abilities::CarJumpController* Jump() const { return jump_.get(); }

private:
    bool IsGround(const engine::Vec3& origin, const engine::Vec3& direction, float length) const;

    HexagonLevelView* level_;
    std::shared_ptr<HexagonModel> hexagon_;
    std::shared_ptr<const HexagonGameModeConfig> config_;
    engine::world::PhysicsScene* physics_;
    HexagonBotDriver driver_;
    HexagonBotDriver::GroundProbe probe_;
    std::unique_ptr<gameplay::abilities::CarJumpController> jump_;
    engine::Connection roundChanged_;
    engine::Connection jumped_;
};

}  // namespace modes::hexagon
