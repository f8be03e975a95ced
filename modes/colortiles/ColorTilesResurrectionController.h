#pragma once

#include <memory>

#include "gameplay/match/BaseResurrectionController.h"
#include "modes/colortiles/ColorTilesModel.h"

namespace modes::colortiles {

// A revive restarts the current round for every car: all tiles back and re-coloured, a new
// safe colour, from BetweenRounds with the same round index.
class ColorTilesResurrectionController final : public gameplay::match::BaseResurrectionController {
public:
    ColorTilesResurrectionController(std::shared_ptr<gameplay::match::ResurrectionModel> resurrection,
                                     std::shared_ptr<core::participants::PlayersModel> players,
                                     std::shared_ptr<core::state::MatchStateModel> matchState,
                                     std::shared_ptr<ColorTilesModel> model)
        : BaseResurrectionController(std::move(resurrection), std::move(players), std::move(matchState)),
          tiles_(std::move(model)) {}

protected:
    // Only a revive that happened restarts the round.
    void ResurrectPlayer() override {
        const int before = model_->RevivesCount();
        BaseResurrectionController::ResurrectPlayer();
        if (model_->RevivesCount() != before) tiles_->StartCurrentRound();
    }

private:
    std::shared_ptr<ColorTilesModel> tiles_;
};

}  // namespace modes::colortiles
