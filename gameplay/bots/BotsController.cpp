/*
 * Owns the bots from construction to disposal. The constructor fills the list and subscribes to
 * deaths, Initialize enters each bot among the participants just before initialising it, and the
 * later calls loop over that same list. Disposal runs once, by an explicit call or by the
 * destructor, whichever comes first.
 */
#include "gameplay/bots/BotsController.h"

#include <spdlog/spdlog.h>

#include "core/gametime/GameTimeModel.h"

namespace gameplay::bots {

BotsController::BotsController(int botCount, std::shared_ptr<core::participants::PlayersModel> players,
                               std::shared_ptr<BotFactory> factory,
                               std::shared_ptr<core::gametime::GameTimeModel> gameTime)
    : players_(std::move(players)), gameTime_(std::move(gameTime)) {
    for (int i = 0; i < botCount; ++i) {
        // A null from the factory is skipped, so the list can be shorter than `botCount` but holds
        // no null for the loops below to check.
        if (std::shared_ptr<Bot> bot = factory->Create()) bots_.push_back(std::move(bot));
    }
    deaths_ = players_->PlayerDied.Connect(
        [this](const core::participants::PlayersModel::ParticipantPtr& dead, int alive,
               std::shared_ptr<const core::state::IDamageSource> source) {
            // The cast yields null for a participant that is not a Bot, which the log then calls
            // the player.
            const auto* bot = dynamic_cast<const Bot*>(dead.get());
            const char* causes[] = {"none", "fall", "time-out", "damage"};
            // No source counts as 0, "none". A type outside 0 to 3 is logged as "?", so the array
            // is not read past its ends.
            const int cause = source ? static_cast<int>(source->Type()) : 0;
            spdlog::info("Eliminated: {} at {:.2f} s by {}, {} left", bot ? "bot '" + bot->Name() + "'" : "the player",
                         gameTime_ ? gameTime_->GameTime() : 0.0f, cause >= 0 && cause < 4 ? causes[cause] : "?", alive);
        });
}

BotsController::~BotsController() { Dispose(); }

void BotsController::Initialize() {
    for (const std::shared_ptr<Bot>& bot : bots_) {
        players_->AddPlayer(bot);
        bot->Initialize();
    }
}

void BotsController::Start() {
    for (const std::shared_ptr<Bot>& bot : bots_) bot->Start();
}

void BotsController::Tick() {
    for (const std::shared_ptr<Bot>& bot : bots_) bot->Tick();
}

void BotsController::FixedTick() {
    for (const std::shared_ptr<Bot>& bot : bots_) bot->FixedTick();
}

void BotsController::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    // The handler captures `this`; it is cut off first, so deaths raised while the bots are
    // disposed are not logged.
    deaths_.Disconnect();
    for (const std::shared_ptr<Bot>& bot : bots_) bot->Dispose();
}

void BotsController::SetTemporalActive(bool active) {
    for (const std::shared_ptr<Bot>& bot : bots_) bot->SetTemporalActive(active);
}

}  // namespace gameplay::bots
