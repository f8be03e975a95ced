/*
 * Runs the rounds as a state machine driven by one timer: each finish starts the next phase, and
 * the end of TilesHidden starts a new round. A round begins by restoring the tiles, drawing
 * colours and sorting the tiles into those that stay and those that go. Listeners hear of a phase
 * only after its timer and tiles are ready, so they can read both from inside the event.
 */
#include "modes/colortiles/ColorTilesModel.h"

#include <spdlog/spdlog.h>

namespace modes::colortiles {

ColorTilesModel::ColorTilesModel(std::shared_ptr<const ColorTilesGameModeConfig> config, core::timers::TimerFactory& timers,
                                 std::vector<ColorTileView*> tiles, core::utilities::RandomSource& random)
    : config_(std::move(config)), tiles_(std::move(tiles)), random_(random) {
    chosenColors_.reserve(config_->TileConfigs.size());
    tilesToHide_.reserve(tiles_.size());
    tilesToShow_.reserve(tiles_.size());
    timer_ = timers.Create(config_->TimeBetweenRounds, true);
    finished_ = timer_->TimerFinished.Connect([this] { OnTimerFinished(); });
}

void ColorTilesModel::Dispose() {
    finished_.Disconnect();
    timer_.Reset();
}

// Before the first round the index is -1, which reads as entry 0.
const ColorTilesRoundConfig& ColorTilesModel::CurrentRoundConfig() const {
    return config_->RoundConfigs[static_cast<std::size_t>(currentConfigId_ < 0 ? 0 : currentConfigId_)];
}

void ColorTilesModel::StartNewRound() {
    ++currentRound_;
    const std::size_t next = static_cast<std::size_t>(currentConfigId_ + 1);
    // With RoundIds 0 and 3, rounds 0 to 2 use the first entry and round 3 moves to the second.
    // After the last entry the index stays, so that entry serves all later rounds.
    if (next < config_->RoundConfigs.size() && config_->RoundConfigs[next].RoundId == currentRound_) ++currentConfigId_;
    StartCurrentRound();
}

void ColorTilesModel::StartCurrentRound() {
    // Must come before the draw, which refills the lists this step uses to bring hidden tiles
    // back.
    ResetTiles();
    RandomizeTiles(CurrentRoundConfig().ColorsCount);
    RestartTimer(config_->TimeBetweenRounds);
    SetState(ColorTilesRoundState::BetweenRounds);
}

void ColorTilesModel::OnTimerFinished() {
    switch (roundState_) {
        case ColorTilesRoundState::BetweenRounds:
            RestartTimer(config_->TimeBeforeColorReveal);
            SetState(ColorTilesRoundState::Countdown);
            break;
        case ColorTilesRoundState::Countdown:
            RestartTimer(CurrentRoundConfig().TimeBeforeFall);
            spdlog::info("Colour tiles round {}: the safe colour is {} on {} of {} tiles", currentRound_ + 1,
                         safeColor_ ? safeColor_->ColorName.En() : std::string("none"), tilesToShow_.size(), tiles_.size());
            SetState(ColorTilesRoundState::ColorReveal);
            break;
        case ColorTilesRoundState::ColorReveal:
            RestartTimer(config_->TimeOfHiddenTiles);
            HideWrongTiles();
            SetState(ColorTilesRoundState::TilesHidden);
            break;
        case ColorTilesRoundState::TilesHidden: StartNewRound(); break;
        case ColorTilesRoundState::None: break;
    }
}

void ColorTilesModel::SetState(ColorTilesRoundState state) {
    // Stored before the event, so a listener that calls RoundState() sees the new phase.
    roundState_ = state;
    RoundStateChanged(state);
}

void ColorTilesModel::RestartTimer(float seconds) {
    // The maximum is set along with the time because the countdown bar divides by it.
    timer_->SetMaxTime(seconds);
    timer_->SetTime(seconds);
    timer_->Restart();
}

void ColorTilesModel::ResetTiles() {
    for (ColorTileView* tile : tilesToHide_) tile->SetActive(true);
    tilesToHide_.clear();
    tilesToShow_.clear();
}

void ColorTilesModel::RandomizeTiles(int colorsCount) {
    chosenColors_.clear();
    for (const ColorTileConfig& color : config_->TileConfigs) chosenColors_.push_back(&color);
    // With 6 colours and a count of 2, four random ones are removed. At least one is kept, since
    // the draws below need a colour.
    while (static_cast<int>(chosenColors_.size()) > colorsCount && chosenColors_.size() > 1) {
        chosenColors_.erase(chosenColors_.begin() + random_.Range(0, static_cast<int>(chosenColors_.size()) - 1));
    }
    const int last = static_cast<int>(chosenColors_.size()) - 1;
    safeColor_ = chosenColors_[static_cast<std::size_t>(random_.Range(0, last))];
    // Each tile draws on its own, so the safe colour may land on several tiles or on none.
    for (ColorTileView* tile : tiles_) {
        const ColorTileConfig* color = chosenColors_[static_cast<std::size_t>(random_.Range(0, last))];
        tile->SetMesh(color->TileMesh);
        (color == safeColor_ ? tilesToShow_ : tilesToHide_).push_back(tile);
    }
}

void ColorTilesModel::HideWrongTiles() {
    for (ColorTileView* tile : tilesToHide_) tile->SetActive(false);
}

ColorTileView* ColorTilesModel::GetRandomTile() {
    if (tiles_.empty()) return nullptr;
    return tiles_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(tiles_.size()) - 1))];
}

ColorTileView* ColorTilesModel::GetClosestCorrectTile(const engine::Vec3& position) const {
    ColorTileView* best = nullptr;
    float bestDistance = 0.0f;
    for (ColorTileView* tile : tilesToShow_) {
        // Squared distance ranks tiles in the same order as true distance and saves a square root.
        const float distance = (tile->Position() - position).SqrLength();
        if (best == nullptr || distance < bestDistance) {
            best = tile;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace modes::colortiles
