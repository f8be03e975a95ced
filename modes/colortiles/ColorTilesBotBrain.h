#pragma once

#include <functional>

#include "engine/events/Connection.h"
#include "engine/math/Vec3.h"
#include "gameplay/bots/BotSteering.h"
#include "modes/colortiles/ColorTilesModel.h"

namespace modes::colortiles {

// What a Colour tiles bot decides: from tile to tile while the round is coloured and
// counted down, to the nearest tile of the safe colour once it is named, and holding that
// place until the next round. Targets are 1 above the tile. With no tile of the safe
// colour the bot keeps the target it has.
class ColorTilesBotBrain {
public:
    using PositionSource = std::function<engine::Vec3()>;

    // Everything given outlives the brain; `carPosition` reads the bot's car.
    ColorTilesBotBrain(gameplay::bots::BotSteering& steering, ColorTilesModel& model, PositionSource carPosition);

    const engine::Vec3& CurrentTarget() const { return currentTarget_; }
    void Dispose();

private:
    void OnRoundStateChanged(ColorTilesRoundState state);
    void OnReachedTarget();
    void GoToRandomTile();
    void GoToClosestCorrectTile();
    void GoTo(const engine::Vec3& target);

    gameplay::bots::BotSteering& steering_;
    ColorTilesModel& model_;
    PositionSource carPosition_;
    engine::Vec3 currentTarget_;
    engine::Connection reached_;
    engine::Connection stateChanged_;
};

}  // namespace modes::colortiles
