/*
 * Runs the shrinking floor. A timer drives the rounds: each finish calls StartNextRound, which
 * drops the ring of the round just ended, moves the model on and restarts the timer until no ring
 * is left. Tile triggers and joining players meet in the model's colour table, which OnPlayerAdded
 * fills by car serial and OnTileTriggerEnter reads. The connections capture this, so Dispose
 * clears them before anything else goes.
 */
#include "modes/hexagon/HexagonGameModeController.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/car/BaseCarView.h"

namespace modes::hexagon {

HexagonGameModeController::HexagonGameModeController(std::shared_ptr<const HexagonGameModeConfig> config,
                                                     HexagonLevelView& level, std::shared_ptr<HexagonModel> model,
                                                     std::shared_ptr<core::participants::PlayersModel> players,
                                                     core::timers::TimerFactory& timers,
                                                     engine::tween::TweenManager& tweens, int botCount)
    : config_(std::move(config)), level_(&level), levelLife_(level.HandleAs<HexagonLevelView>()), model_(std::move(model)), players_(std::move(players)), tweens_(&tweens) {
    for (const HexagonTileCircle& circle : level_->TileCircles()) {
        for (HexagonTileView* tile : circle.Tiles) {
            connections_ += tile->TriggerEnter.Connect(
                [this](HexagonTileView& t, engine::scene::GameObject& other) { OnTileTriggerEnter(t, other); });
        }
    }
    connections_ += players_->PlayerAdded.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr& p, int) { OnPlayerAdded(p); });
    timer_ = timers.Create(config_->RoundDuration, true);
    timer_->SetMaxTime(config_->RoundDuration);
    connections_ += timer_->TimerFinished.Connect([this] { StartNextRound(); });
    connections_ += timer_->TimerTick.Connect([this](float remaining) { OnTimerTick(remaining); });
    // The pool holds one share per bot plus one more: 7 bots give 7 * 300 + 300 = 2400. A negative
    // bot count is taken as 0, as it would otherwise wrap to a huge size.
    tweens_->SetCapacity(static_cast<std::size_t>(std::max(botCount, 0)) * TWEENS_PER_PLAYER + TWEENS_PER_PLAYER);
}

void HexagonGameModeController::Initialize() { StartNextRound(); }

void HexagonGameModeController::Dispose() {
    // The destructor calls Dispose too, so a second call must do nothing.
    if (disposed_) return;
    disposed_ = true;
    connections_.Clear();
    // The tiles are reached through the level, so they are disposed only while the level still
    // exists.
    if (levelLife_.IsAlive()) {
        for (const HexagonTileCircle& circle : level_->TileCircles()) {
            for (HexagonTileView* tile : circle.Tiles) tile->Dispose();
        }
    }
    timer_.Reset();
    // This stops all tweens of the manager, not just those of the tiles, before the capacity goes
    // back to normal.
    tweens_->KillAll();
    tweens_->SetCapacity(NORMAL_TWEENS_CAPACITY);
}

void HexagonGameModeController::StartNextRound() {
    const auto& circles = level_->TileCircles();
    const int rings = static_cast<int>(circles.size());
    const int round = model_->CurrentRound();
    // A model still at -1 has no ring to drop, so the first call only starts round 0. With 3
    // rings, the end of round 2 drops ring 2, and next = 3 then ends the schedule with the model
    // left at round 2.
    if (round >= 0 && round < rings) {
        for (HexagonTileView* tile : circles[static_cast<std::size_t>(round)].Tiles) tile->Deactivate(config_->ZoneShrinkColor);
        spdlog::info("Hexagon ring {} of {} is gone", round + 1, rings);
    }
    const int next = round + 1;
    if (next >= rings) {
        // Cleared before the timer stops, so a tick that still arrives reports the panel as
        // hidden.
        timerPanelShown_ = false;
        timer_->Stop();
        if (timerPanel_) timerPanel_(false, progress_, 0.0f);
        return;
    }
    model_->SetCurrentRound(next);
    timer_->SetTime(config_->RoundDuration);
    timer_->Start();
    progress_ = 0.0f;
    if (timerPanel_) timerPanel_(true, progress_, config_->RoundDuration);
}

void HexagonGameModeController::OnTimerTick(float remaining) {
    const float duration = config_->RoundDuration;
    // The fill grows as time runs out: with 15 seconds a round and 6 remaining it is (15 - 6) / 15
    // = 0.6. The zero test avoids a division by zero.
    progress_ = duration == 0.0f ? 0.0f : std::clamp((duration - remaining) / duration, 0.0f, 1.0f);
    if (timerPanel_) timerPanel_(timerPanelShown_, progress_, remaining);
}

void HexagonGameModeController::OnTileTriggerEnter(HexagonTileView& tile, engine::scene::GameObject& other) {
    if (!other.CompareTag("Bot") && !other.CompareTag("Player")) return;
    const auto& colors = model_->PlayerColors();
    const auto found = colors.find(other.Serial());
    // A car with no entry in the colour table still hides the tile, in white.
    tile.Hide(found != colors.end() ? found->second : engine::Color::White());
}

void HexagonGameModeController::OnPlayerAdded(const core::participants::PlayersModel::ParticipantPtr& participant) {
    if (!participant) return;
    engine::scene::GameObject* car = participant->EntityView().Get();
    if (car == nullptr) return;
    auto* view = car->GetComponent<gameplay::car::BaseCarView>();
    // A car that is not built gets opaque black as its tile colour, and no push below.
    const engine::Color color = view != nullptr && view->IsBuilt() ? view->BodyColor() : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    model_->AddPlayerColor(car->Serial(), color);
    if (view != nullptr && view->IsBuilt()) {
        // This sets the velocity outright, so any speed the car already had is replaced.
        view->World().SetLinearVelocity(view->Body(), view->Rotation().Forward() * config_->StartVelocity);
    }
}

}  // namespace modes::hexagon
