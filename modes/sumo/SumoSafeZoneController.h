#pragma once

#include <memory>
#include <vector>

#include "core/participants/PlayersModel.h"
#include "core/state/DamageSourceType.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/loop/Clock.h"
#include "gameplay/markers/OffScreenMarkersModel.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoModel.h"

namespace gameplay::car {
class DamageTakerView;
}

namespace modes::sumo {

// Eliminates by the zone: at the end of each round and at the start of the final shrink
// every living car outside the zone dies; during the shrink (to a quarter of unit scale
// over InstantDeathRoundDuration seconds of scaled time) a car dies the moment it leaves.
// The zone is hidden between rounds. Kills name a damage source of type Damage. The zone is
// an off-screen marker target with the view's arrow picture.
class SumoSafeZoneController final : public engine::di::IInitializable,
                                     public engine::di::ITickable,
                                     public engine::di::IDisposable {
public:
    static constexpr float kSafeZoneEndScale = 0.25f;

    SumoSafeZoneController(std::shared_ptr<const SumoGameModeConfig> config, std::shared_ptr<SumoModel> model,
                           std::shared_ptr<core::participants::PlayersModel> players, std::shared_ptr<engine::Clock> clock,
                           std::shared_ptr<gameplay::markers::OffScreenMarkersModel> markers = nullptr);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    bool IsInside(const gameplay::car::DamageTakerView& car) const;

private:
    void OnRoundStateChanged(SumoRoundState state);
    void OnEnter(engine::scene::GameObject& object);
    void OnExit(engine::scene::GameObject& object);
    void KillPlayers();
    void SetZoneVisible(bool visible);

    std::shared_ptr<const SumoGameModeConfig> config_;
    std::shared_ptr<SumoModel> model_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<engine::Clock> clock_;
    std::shared_ptr<const core::state::IDamageSource> source_;
    std::vector<const gameplay::car::DamageTakerView*> inside_;
    engine::Connection stateConnection_;
    engine::Connection enterConnection_;
    engine::Connection exitConnection_;
    // The final shrink: from this scale to the end scale.
    bool shrinking_ = false;
    float shrinkFrom_ = 1.0f;
    float shrinkSeconds_ = 0.0f;
};

}  // namespace modes::sumo
