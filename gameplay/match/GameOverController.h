#pragma once

#include <memory>
#include <vector>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/PlayersModel.h"
#include "core/state/DamageSourceType.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/loop/Clock.h"
#include "gameplay/match/BaseGameModeConfig.h"
#include "gameplay/match/ResurrectionModel.h"
#include "gameplay/match/TriggerZoneView.h"
#include <functional>

namespace gameplay::match {

// Decides falls, deaths and the result. A car below MinFallHeight or inside a fall zone
// respawns or dies by its respawn settings; the player's death is a defeat (or a revive
// offer when one is possible); the last bot's death with the player alive is a victory.
// The first result stands (MatchResultModel keeps it).
class GameOverController : public engine::di::IInitializable,
                           public engine::di::ITickable,
                           public engine::di::IDisposable,
                           public core::state::IDamageSource,
                           public std::enable_shared_from_this<GameOverController> {
public:
    static constexpr const char* FALL_ZONES_KEY = "FallZones";
    using ParticipantPtr = core::participants::PlayersModel::ParticipantPtr;
    // Whether a revive can be offered now (a rewarded ad is ready and a revive popup exists).
    using ReviveOfferCheck = std::function<bool()>;

    GameOverController(std::shared_ptr<BaseGameModeConfig> config, std::shared_ptr<core::participants::PlayersModel> players,
                       std::shared_ptr<core::state::MatchResultModel> matchResult,
                       std::shared_ptr<core::state::MatchStateModel> matchState,
                       std::shared_ptr<ResurrectionModel> resurrection,
                       std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents,
                       ReviveOfferCheck canOfferRevive, std::shared_ptr<engine::Clock> clock);
    ~GameOverController() override;

    void InjectFallZones(const std::vector<TriggerZoneView*>& fallZones);

    void Initialize() override {}
    void Tick() override;
    void Dispose() override;
    core::state::DamageSourceType Type() const override { return core::state::DamageSourceType::OutOfBoundsFall; }

    // The fall rule for one participant (also what a fall zone runs).
    void OnParticipantFell(const ParticipantPtr& participant);

protected:
    virtual void OnPlayerDied(const ParticipantPtr& participant, int aliveCount,
                              std::shared_ptr<const core::state::IDamageSource> source);
    void OnPlayerResurrected();
    void OnFallZoneTriggerEnter(engine::scene::GameObject& other);

    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<core::state::MatchResultModel> matchResult_;
    std::shared_ptr<core::state::MatchStateModel> matchState_;
    std::shared_ptr<ResurrectionModel> resurrection_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> questEvents_;
    ReviveOfferCheck canOfferRevive_;
    std::shared_ptr<engine::Clock> clock_;

private:
    std::shared_ptr<const core::state::IDamageSource> AsSource();

    engine::ConnectionList connections_;
    std::vector<ParticipantPtr> fallenScratch_;
};

}  // namespace gameplay::match
