#pragma once

#include <memory>

#include "core/participants/PlayersModel.h"
#include "gameplay/matchui/GameOverPanelController.h"

namespace gameplay::matchui {

// The results of the race modes: a victory shows the finishing place.
class FinishGameOverUiController final : public GameOverPanelController {
public:
    FinishGameOverUiController(GameOverPanelView& view, Services services,
                               std::shared_ptr<core::participants::PlayersModel> players);

    void SetResult(core::state::MatchResult result) override;
    // The place shown for a victory: the finished count, 1 when fewer than two finished.
    static int Placement(int finishedPlayers) { return finishedPlayers < 2 ? 1 : finishedPlayers; }

private:
    std::shared_ptr<core::participants::PlayersModel> players_;
};

}  // namespace gameplay::matchui
