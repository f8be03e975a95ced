#include "gameplay/bots/BotsController.h"

namespace gameplay::bots {

BotsController::BotsController(int botCount, std::shared_ptr<core::participants::PlayersModel> players,
                               std::shared_ptr<BotFactory> factory)
    : players_(std::move(players)) {
    for (int i = 0; i < botCount; ++i) {
        if (std::shared_ptr<Bot> bot = factory->Create()) bots_.push_back(std::move(bot));
    }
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
    for (const std::shared_ptr<Bot>& bot : bots_) bot->Dispose();
}

void BotsController::SetTemporalActive(bool active) {
    for (const std::shared_ptr<Bot>& bot : bots_) bot->SetTemporalActive(active);
}

}  // namespace gameplay::bots
