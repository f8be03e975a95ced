#pragma once

#include <memory>

#include "engine/events/Connection.h"
#include "gameplay/bots/BaseBotFactory.h"
#include "gameplay/bots/Bot.h"
#include "gameplay/bots/PathSteering.h"
#include "modes/tiles/ExplodableTilesModel.h"

namespace modes::tiles {

// A computer car on a breakable floor: drives along the navmesh to a random standing tile,
// picks another on arrival, and searches its path again after every blast (a crater may
// block it). With no standing tile left it keeps its target.
class PreyBot final : public gameplay::bots::Bot {
public:
    // `path` is the bot's own steering.
    PreyBot(gameplay::bots::BotModel model, gameplay::bots::PathSteering& path, std::shared_ptr<ExplodableTilesModel> tiles);

    void Dispose() override;
    int Replans() const { return replans_; }

private:
    void PickTarget();

    gameplay::bots::PathSteering* path_;
    std::shared_ptr<ExplodableTilesModel> tiles_;
    engine::Connection exploded_;
    engine::Connection reached_;
    int replans_ = 0;
};

// The prey bots; a bot logic that is not path steering is refused (logged, no bot).
class PreyBotFactory final : public gameplay::bots::BotFactory {
public:
    PreyBotFactory(std::shared_ptr<gameplay::bots::BaseBotFactory> base, std::shared_ptr<ExplodableTilesModel> tiles)
        : BotFactory(std::move(base)), tiles_(std::move(tiles)) {}

    std::shared_ptr<gameplay::bots::Bot> Create(const gameplay::bots::BotCarConfig* car = nullptr) override;

private:
    std::shared_ptr<ExplodableTilesModel> tiles_;
};

}  // namespace modes::tiles
