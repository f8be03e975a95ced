/*
 * Decides what a fall leads to and when the match ends. Tick and the fall zones both feed
 * OnParticipantFell, which requests a respawn or kills the car. Deaths arrive separately through
 * the PlayerDied event, where OnPlayerDied chooses between a revive offer, defeat and victory. A
 * finished resurrection checks for victory once more. All subscriptions share connections_, which
 * Dispose clears because their handlers capture this.
 */
#include "gameplay/match/GameOverController.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/DamageTakerView.h"

namespace gameplay::match {

using core::state::MatchResult;
using core::state::MatchResultAnalytic;

GameOverController::GameOverController(std::shared_ptr<BaseGameModeConfig> config,
                                       std::shared_ptr<core::participants::PlayersModel> players,
                                       std::shared_ptr<core::state::MatchResultModel> matchResult,
                                       std::shared_ptr<core::state::MatchStateModel> matchState,
                                       std::shared_ptr<ResurrectionModel> resurrection,
                                       std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                                       ReviveOfferCheck canOfferRevive, std::shared_ptr<engine::Clock> clock)
    : config_(std::move(config)),
      players_(std::move(players)),
      matchResult_(std::move(matchResult)),
      matchState_(std::move(matchState)),
      resurrection_(std::move(resurrection)),
      questEvents_(std::move(questEvents)),
      canOfferRevive_(std::move(canOfferRevive)),
      clock_(std::move(clock)) {
    connections_ += players_->PlayerDied.Connect(
        [this](const ParticipantPtr& p, int alive, std::shared_ptr<const core::state::IDamageSource> source) {
            OnPlayerDied(p, alive, std::move(source));
        });
    if (resurrection_) connections_ += resurrection_->ResurrectionFinished.Connect([this] { OnPlayerResurrected(); });
}

GameOverController::~GameOverController() { Dispose(); }

void GameOverController::Dispose() { connections_.Clear(); }

// Null entries are skipped. Each call adds subscriptions without removing earlier ones, so a zone
// passed twice would report each entry twice.
void GameOverController::InjectFallZones(const std::vector<TriggerZoneView*>& fallZones) {
    for (TriggerZoneView* zone : fallZones) {
        if (zone == nullptr) continue;
        connections_ += zone->TriggerEnter.Connect(
            [this](TriggerZoneView&, engine::scene::GameObject& other) { OnFallZoneTriggerEnter(other); });
    }
}

std::shared_ptr<const core::state::IDamageSource> GameOverController::AsSource() {
    // Owned by the scope through a shared pointer; a stack-made controller (tests) passes
    // an equal typed source instead.
    if (auto self = weak_from_this().lock()) return self;
    return std::make_shared<core::state::TypedDamageSource>(Type());
}

void GameOverController::Tick() {
    // Copied first: a fall can add or remove participants.
    fallenScratch_.clear();
    for (const ParticipantPtr& participant : players_->Players()) {
        engine::scene::GameObject* car = participant->EntityView().Get();
        // The comparison is strict: a car exactly at MinFallHeight has not fallen yet.
        // Participants without a live view are passed over.
        if (car != nullptr && car->GetTransform().Position().y < config_->MinFallHeight) fallenScratch_.push_back(participant);
    }
    for (const ParticipantPtr& participant : fallenScratch_) OnParticipantFell(participant);
}

void GameOverController::OnFallZoneTriggerEnter(engine::scene::GameObject& other) {
    // Zones report whatever enters them, so other objects are dropped by tag before the
    // participant lookup.
    if (!other.CompareTag("Player") && !other.CompareTag("Bot")) return;
    if (ParticipantPtr participant = players_->GetPlayerFromView(other.Handle())) OnParticipantFell(participant);
}

void GameOverController::OnParticipantFell(const ParticipantPtr& participant) {
    // A car may be below the height limit and inside a zone at once, or stay there as a wreck;
    // once its participant is dead, further reports are ignored.
    if (!participant || !participant->IsAlive()) return;
    engine::scene::GameObject* lastCar = participant->LastCollidedCar().Get();
    // Credits the player when the last car hit was tagged Player and the hit is recent. With
    // KnockOffTime 3, a hit at 10.0 and a fall at 12.5 count, while a fall at 13.0 does not.
    // LastCollisionTime must come from the same unscaled clock. The credit is given before the
    // respawn choice, so it does not depend on whether the victim returns.
    if (lastCar != nullptr && lastCar->CompareTag("Player") &&
        clock_->UnscaledTime() - static_cast<double>(participant->LastCollisionTime()) < config_->KnockOffTime) {
        questEvents_->PlayerKnockedOffEnemy();
    }
    auto* respawnable = dynamic_cast<core::participants::IRespawnableGameParticipant*>(participant.get());
    // Other participants end here, neither respawned nor killed.
    if (respawnable == nullptr) return;
    const RespawnConfig& respawn = participant->IsBasePlayer() ? config_->PlayerRespawnConfig : config_->BotsRespawnConfig;
    if (respawn.RespawnOnFall) {
        respawnable->RequestRespawn();
        return;
    }
    engine::scene::GameObject* car = participant->EntityView().Get();
    car::DamageTakerView* taker = car != nullptr ? car->GetComponentInChildren<car::DamageTakerView>() : nullptr;
    // The kill goes through the damage component with this controller as its source; the match
    // result is left to the PlayerDied handler.
    if (taker != nullptr) taker->Kill(AsSource());
}

void GameOverController::OnPlayerDied(const ParticipantPtr& participant, int aliveCount,
                                      std::shared_ptr<const core::state::IDamageSource> source) {
    if (participant && participant->IsBasePlayer()) {
        // The optional model and the callback are tested before use; if either is missing, the
        // death is a defeat. When the offer is made, no result is set yet, so the match stays
        // undecided.
        if (resurrection_ && resurrection_->CanResurrect() && canOfferRevive_ && canOfferRevive_()) {
            matchState_->ShowResurrectionPopup(source);
            return;
        }
        const auto type = source ? source->Type() : core::state::DamageSourceType::None;
        // The result is stored before the state changes, so that listeners to the new state can
        // already read it.
        matchResult_->GameOver(MatchResult::Defeat, core::state::ToMatchResultAnalytic(type));
        matchState_->StartDefeatAnimation();
        return;
    }
    const auto& alive = players_->AlivePlayers();
    // Victory needs the base player as sole survivor; a last remaining bot decides nothing. The
    // size test also guards front() against an empty list.
    if (aliveCount == 1 && alive.size() == 1 && alive.front()->IsBasePlayer()) {
        matchResult_->GameOver(MatchResult::Victory, MatchResultAnalytic::Win);
        matchState_->StartVictoryAnimation();
    }
}

void GameOverController::OnPlayerResurrected() {
    // Bots may die while the player is out, and those deaths bring no victory because the player
    // is not among the living. This repeats the check after the revive: a count of 1 means the
    // player is alone and wins, while 2 or more lets the match go on. It relies on the player
    // being counted alive again before ResurrectionFinished is raised.
    if (players_->AliveCount() == 1) {
        matchResult_->GameOver(MatchResult::Victory, MatchResultAnalytic::Win);
        matchState_->StartVictoryAnimation();
    }
}

}  // namespace gameplay::match
