#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/timers/OwnedTimer.h"
#include "core/timers/Timer.h"
#include "core/timers/TimerFactory.h"
#include "core/utilities/RandomSource.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "modes/colortiles/ColorTileView.h"
#include "modes/colortiles/ColorTilesGameModeConfig.h"
#include "modes/colortiles/ColorTilesRoundState.h"

namespace modes::colortiles {

// One match of Colour tiles: the round index, the entry of RoundConfigs in force, the
// round's colours and safe colour, which tiles show and which go, and the one phase timer
// (scaled time) that walks BetweenRounds -> Countdown -> ColorReveal -> TilesHidden -> next
// round. In each phase step the timer is set and restarted before RoundStateChanged.
// Tiles of the round are kept in tile order, so ties and hashes do not depend on memory.
class ColorTilesModel final : public engine::di::IDisposable {
public:
    // The config is validated (at least one colour and round entry, the first at round 0).
    ColorTilesModel(std::shared_ptr<const ColorTilesGameModeConfig> config, core::timers::TimerFactory& timers,
                    std::vector<ColorTileView*> tiles, core::utilities::RandomSource& random);
    ~ColorTilesModel() override { Dispose(); }

    engine::Event<ColorTilesRoundState> RoundStateChanged;

    void StartNewRound();
    // Every tile back, re-coloured, a new safe colour; the round resumes from BetweenRounds
    // with the same index and entry.
    void StartCurrentRound();
    void RestartCurrentRound() { StartCurrentRound(); }

    // A uniformly random tile; null without tiles.
    ColorTileView* GetRandomTile();
    // The shown tile of the safe colour nearest to the position (squared distance, the
    // first in tile order on a tie); null when no tile drew the safe colour.
    ColorTileView* GetClosestCorrectTile(const engine::Vec3& position) const;

    ColorTilesRoundState RoundState() const { return roundState_; }
    int CurrentRound() const { return currentRound_; }
    int CurrentConfigId() const { return currentConfigId_; }
    const ColorTilesRoundConfig& CurrentRoundConfig() const;
    // Null before the first round.
    const ColorTileConfig* SafeColor() const { return safeColor_; }
    const std::vector<const ColorTileConfig*>& ChosenColors() const { return chosenColors_; }
    const std::vector<ColorTileView*>& Tiles() const { return tiles_; }
    const std::vector<ColorTileView*>& TilesToShow() const { return tilesToShow_; }
    const std::vector<ColorTileView*>& TilesToHide() const { return tilesToHide_; }
    core::timers::Timer& Timer() const { return *timer_; }

    void Dispose() override;

private:
    void OnTimerFinished();
    void SetState(ColorTilesRoundState state);
    void RestartTimer(float seconds);
    void ResetTiles();
    void RandomizeTiles(int colorsCount);
    void HideWrongTiles();

    std::shared_ptr<const ColorTilesGameModeConfig> config_;
    std::vector<ColorTileView*> tiles_;
    core::utilities::RandomSource& random_;
    core::timers::OwnedTimer<core::timers::Timer> timer_;
    engine::Connection finished_;
    const ColorTileConfig* safeColor_ = nullptr;
    std::vector<const ColorTileConfig*> chosenColors_;
    std::vector<ColorTileView*> tilesToHide_;
    std::vector<ColorTileView*> tilesToShow_;
    ColorTilesRoundState roundState_ = ColorTilesRoundState::None;
    int currentRound_ = -1;
    int currentConfigId_ = -1;
};

}  // namespace modes::colortiles
