/*
 * Chooses which tile a bot drives to. Round changes and arrivals both lead to GoTo, which
 * remembers the target and hands it to the steering; Dispose cuts both sources.
 */
#include "modes/colortiles/ColorTilesBotBrain.h"

namespace modes::colortiles {

namespace {
constexpr engine::Vec3 kAboveTile{0.0f, 1.0f, 0.0f};
}  // namespace

ColorTilesBotBrain::ColorTilesBotBrain(gameplay::bots::BotSteering& steering, ColorTilesModel& model,
                                       PositionSource carPosition)
    : steering_(steering), model_(model), carPosition_(std::move(carPosition)) {
    reached_ = steering_.ReachedTarget.Connect([this] { OnReachedTarget(); });
    stateChanged_ = model_.RoundStateChanged.Connect([this](ColorTilesRoundState state) { OnRoundStateChanged(state); });
}

void ColorTilesBotBrain::Dispose() {
    reached_.Disconnect();
    stateChanged_.Disconnect();
}

void ColorTilesBotBrain::OnRoundStateChanged(ColorTilesRoundState state) {
    // Other states change nothing here, so the bot keeps its present target.
    if (state == ColorTilesRoundState::BetweenRounds) {
        GoToRandomTile();
    } else if (state == ColorTilesRoundState::ColorReveal) {
        GoToClosestCorrectTile();
    }
}

void ColorTilesBotBrain::OnReachedTarget() {
    const ColorTilesRoundState state = model_.RoundState();
    // Until the colour is revealed the bot keeps roaming, with a new random tile on each arrival.
    if (state == ColorTilesRoundState::BetweenRounds || state == ColorTilesRoundState::Countdown) {
        GoToRandomTile();
    } else {
        // The same target is set again, so the bot holds to its chosen tile instead of roaming off
        // it.
        steering_.SetTargetPosition(currentTarget_);
    }
}

void ColorTilesBotBrain::GoToRandomTile() {
    if (ColorTileView* tile = model_.GetRandomTile()) GoTo(tile->Position() + kAboveTile);
}

void ColorTilesBotBrain::GoToClosestCorrectTile() {
    // If the model offers no tile, the previous target stays.
    if (ColorTileView* tile = model_.GetClosestCorrectTile(carPosition_())) GoTo(tile->Position() + kAboveTile);
}

void ColorTilesBotBrain::GoTo(const engine::Vec3& target) {
    currentTarget_ = target;
    steering_.SetTargetPosition(target);
}

}  // namespace modes::colortiles
