#pragma once

#include <memory>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "modes/minearena/MineController.h"

namespace modes::minearena {

// Every mine of the arena, stepped in array order each physics step; each death of any
// participant makes all of them MineSpeedIncrement faster, for good.
class ArenaMinesController final : public engine::di::IFixedTickable, public engine::di::IDisposable {
public:
    ArenaMinesController(MineArenaView& arena, std::shared_ptr<const MineArenaGameModeConfig> config,
                         std::shared_ptr<core::gametime::GameTimeModel> time,
                         std::shared_ptr<core::participants::PlayersModel> players, core::utilities::RandomSource& random);
    ~ArenaMinesController() override { Dispose(); }

    void FixedTick() override;
    void Dispose() override;

    const std::vector<std::shared_ptr<MineController>>& Mines() const { return mines_; }

private:
    std::shared_ptr<const MineArenaGameModeConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::vector<std::shared_ptr<MineController>> mines_;
    engine::Connection playerDied_;
};

}  // namespace modes::minearena
