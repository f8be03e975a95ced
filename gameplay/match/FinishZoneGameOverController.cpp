/*
 * Adds a finish line to the base game-over rules by listening to the zone's trigger and sorting
 * what enters by tag. A "Player" object ends the match in victory, a "Bot" object has its
 * participant deactivated, and anything else is ignored. With a null zone nothing is connected and
 * the base rules work alone.
 */
#include "gameplay/match/FinishZoneGameOverController.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"
#include "gameplay/match/IActivatable.h"

namespace gameplay::match {

FinishZoneGameOverController::FinishZoneGameOverController(
    std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::participants::PlayersModel> players,
    std::shared_ptr<core::state::MatchResultModel> matchResult, std::shared_ptr<core::state::MatchStateModel> matchState,
    std::shared_ptr<ResurrectionModel> resurrection, std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
    ReviveOfferCheck canOfferRevive, std::shared_ptr<engine::Clock> clock, FinishZoneView* finishZone)
    : GameOverController(std::move(config), std::move(players), std::move(matchResult), std::move(matchState),
                         std::move(resurrection), std::move(questEvents), std::move(canOfferRevive), std::move(clock)) {
    if (finishZone != nullptr) {
        finish_ = finishZone->TriggerEnter.Connect(
            [this](TriggerZoneView&, engine::scene::GameObject& other) { OnFinishTriggerEnter(other); });
    }
}

void FinishZoneGameOverController::Dispose() {
    // Disconnected before the base class is disposed, so no crossing can reach the handler during
    // or after that teardown.
    finish_.Disconnect();
    GameOverController::Dispose();
}

float FinishZoneGameOverController::BrakeShare(float mass, float stepSeconds) {
    // At a step of 0.02 s, a mass of 50 gives 0.7, while a mass of 100 would give 1.4 and is
    // capped at 1.
    return std::clamp(0.7f * mass * stepSeconds, 0.0f, 1.0f);
}

void FinishZoneGameOverController::OnFinishTriggerEnter(engine::scene::GameObject& other) {
    if (other.CompareTag("Player")) {
        players_->FinishPlayer();
        if (car::BaseCarView* view = other.GetComponent<car::BaseCarView>(); view != nullptr && view->IsBuilt()) {
            engine::physics::PhysicsWorld& world = view->World();
            const float share = BrakeShare(world.Mass(view->Body()), clock_->FixedDeltaTime());
            // The change is opposite to the current velocity: at speed 20 and share 0.7 it adds 14
            // backwards, leaving 6.
            world.AddForce(view->Body(), world.LinearVelocity(view->Body()) * -share,
                           engine::physics::ForceMode::VelocityChange);
        }
        // The result is set before the state moves on, so it is already in place when the victory
        // animation starts.
        matchResult_->GameOver(core::state::MatchResult::Victory, core::state::MatchResultAnalytic::Win);
        matchState_->StartVictoryAnimation();
        return;
    }
    if (other.CompareTag("Bot")) {
        players_->FinishPlayer();
        // The bot is found through the handle of the object that entered; with no matching
        // participant, or one that is not IActivatable, nothing is deactivated.
        if (ParticipantPtr participant = players_->GetPlayerFromView(other.Handle())) {
            if (auto* bot = dynamic_cast<IActivatable*>(participant.get())) bot->SetActive(false);
        }
    }
}

}  // namespace gameplay::match
