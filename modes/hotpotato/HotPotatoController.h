#pragma once

#include <memory>

#include "gameplay/match/IMatchEndState.h"
#include "core/participants/BasePlayerModel.h"
#include "core/state/DamageSourceType.h"
#include "core/timers/OwnedTimer.h"
#include "core/timers/TimerFactory.h"
#include "engine/di/LifecycleInterfaces.h"
#include "modes/hotpotato/HotPotatoPlayersModel.h"
#include "modes/hotpotato/HotPotatoTimerController.h"
#include "modes/hotpotato/HotPotatoView.h"

namespace modes::hotpotato {

// The fuse and the marker: after every participant exists a holder other than the human is
// drawn and the fuse (scaled time) starts. Its end damages the holder (nobody without one)
// and draws again with the human allowed; a holder gone another way gets a successor the
// next frame. The fuse restarts only with a new draw, never on a pass; when nobody can
// hold, the marker hides for good. Damage it deals counts as Damage.
class HotPotatoController final : public engine::di::IPostInitializable,
                                  public engine::di::ITickable,
                                  public engine::di::IDisposable,
                                  public gameplay::match::IMatchEndState {
public:
    HotPotatoController(std::shared_ptr<const HotPotatoGameModeConfig> config, HotPotatoView* marker,
                        std::shared_ptr<core::participants::CameraModel> camera,
                        std::shared_ptr<HotPotatoPlayersModel> players, core::timers::TimerFactory& timers,
                        gameplay::matchui::TimerPanelView* fusePanel = nullptr);
    ~HotPotatoController() override { Dispose(); }

    void PostInitialize() override;
    void Tick() override;
    void Dispose() override;
    // Holder and immune car (their places among the participants), fuse time left, marker.
    void AppendEndState(std::vector<float>& values) const override;

    core::timers::Timer& Fuse() const { return *fuse_; }
    const HotPotatoTimerController& Hud() const { return *hud_; }
    bool MarkerHidden() const { return markerHidden_; }

private:
    void OnFuseEnd();
    void Reselect();
    void PlaceMarker(const core::participants::IGameParticipant& holder);

    std::shared_ptr<const HotPotatoGameModeConfig> config_;
    HotPotatoView* marker_;
    std::shared_ptr<core::participants::CameraModel> camera_;
    std::shared_ptr<HotPotatoPlayersModel> players_;
    std::shared_ptr<const core::state::IDamageSource> source_;
    core::timers::OwnedTimer<core::timers::Timer> fuse_;
    std::unique_ptr<HotPotatoTimerController> hud_;
    engine::Connection fuseEnd_;
    bool markerHidden_ = false;
    bool disposed_ = false;
};

}  // namespace modes::hotpotato
