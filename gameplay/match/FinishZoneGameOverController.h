#pragma once

#include "gameplay/match/FinishZoneView.h"
#include "gameplay/match/GameOverController.h"

namespace gameplay::match {

// Race modes: the player crossing the finish line wins (its car braked hard for one
// step); a bot crossing it is finished and stopped. The other rules stay.
class FinishZoneGameOverController : public GameOverController {
public:
    FinishZoneGameOverController(std::shared_ptr<BaseGameModeConfig> config,
                                 std::shared_ptr<core::participants::PlayersModel> players,
                                 std::shared_ptr<core::state::MatchResultModel> matchResult,
                                 std::shared_ptr<core::state::MatchStateModel> matchState,
                                 std::shared_ptr<ResurrectionModel> resurrection,
                                 std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                                 ReviveOfferCheck canOfferRevive, std::shared_ptr<engine::Clock> clock,
                                 FinishZoneView* finishZone);

    void Dispose() override;

    // The velocity share the finish brake takes off in one step: 0.7 · mass · step, capped at
    // 1 so a heavy car stops instead of being thrown backwards.
    static float BrakeShare(float mass, float stepSeconds);

private:
    void OnFinishTriggerEnter(engine::scene::GameObject& other);

    engine::Connection finish_;
};

}  // namespace gameplay::match
