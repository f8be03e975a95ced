#pragma once

#include <memory>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/bots/BaseBotFactory.h"

namespace gameplay::bots {

// Creates the match's bots when the scope is built, adds them to the participants at
// initialise, and hands every life-cycle call on to each bot in creation order. Logs each
// elimination of the match (who, when in game time, by what), bots and player alike.
class BotsController final : public engine::di::IInitializable,
                             public engine::di::IStartable,
                             public engine::di::ITickable,
                             public engine::di::IFixedTickable,
                             public engine::di::IDisposable {
public:
    // `gameTime` may be null; it only stamps the elimination log.
    BotsController(int botCount, std::shared_ptr<core::participants::PlayersModel> players,
                   std::shared_ptr<BotFactory> factory, std::shared_ptr<core::gametime::GameTimeModel> gameTime = nullptr);
    ~BotsController() override;

    void Initialize() override;
    void Start() override;
    void Tick() override;
    void FixedTick() override;
    void Dispose() override;

    // Offer popup shown (false) and closed (true).
    void SetTemporalActive(bool active);
    const std::vector<std::shared_ptr<Bot>>& Bots() const { return bots_; }

private:
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::vector<std::shared_ptr<Bot>> bots_;
    std::shared_ptr<core::gametime::GameTimeModel> gameTime_;
    engine::Connection deaths_;
    bool disposed_ = false;
};

}  // namespace gameplay::bots
