/*
 * Turns object names read from the scene file into component pointers and registers the controller
 * that decides the match's end. Names are only stored at first; the scene is searched during
 * Inject, and the pointers found are kept in the factory until the controller is built. Both
 * installers share this path and differ in the step that registers the controller, where the race
 * variant also looks up a finish line.
 */
#include "gameplay/match/GameOverInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"
#include "services/ads/RewardAd.h"
#include "gameplay/match/FinishZoneGameOverController.h"
#include "gameplay/match/IResurrectionPopup.h"
#include "gameplay/match/TriggerZonesListView.h"

namespace gameplay::match {

using engine::di::Lifetime;
using engine::di::Resolver;

namespace {

// A revive needs a ready rewarded ad and the interface's revive popup.
GameOverController::ReviveOfferCheck ReviveOffer(Resolver& r) {
    // The popup is looked up once, while the controller is being built, but the ad is asked on
    // each call because its readiness changes during a match. Without a popup the ad is not asked
    // at all.
    return [popup = r.TryResolve<IResurrectionPopup>()] { return popup && services::ads::RewardAd::IsReady(); };
}

std::shared_ptr<GameOverController> MakeBase(Resolver& r) {
    return std::make_shared<GameOverController>(
        r.Resolve<BaseGameModeConfig>(), r.Resolve<core::participants::PlayersModel>(),
        r.Resolve<core::state::MatchResultModel>(), r.Resolve<core::state::MatchStateModel>(), r.Resolve<ResurrectionModel>(),
        r.Resolve<core::gameplayevents::QuestEventBus>(), ReviveOffer(r), r.Resolve<engine::Clock>());
}

}  // namespace

void GameOverInstaller::ReadFields(const nlohmann::json& fields) {
    fallZonesObject_ = fields.value("fallZones", std::string());
}

// Hides the base method rather than overriding it, so it must be called on the concrete type. The
// base call keeps "fallZones" working in race levels.
void FinishZoneGameOverInstaller::ReadFields(const nlohmann::json& fields) {
    GameOverInstaller::ReadFields(fields);
    finishZoneObject_ = fields.value("finishZone", std::string());
}

std::vector<TriggerZoneView*> GameOverInstaller::FallZones() const {
    if (fallZonesObject_.empty()) return {};
    engine::scene::GameObject* object = Scene().Find(fallZonesObject_, true);
    TriggerZonesListView* list = object != nullptr ? object->GetComponent<TriggerZonesListView>() : nullptr;
    // An empty name has already returned without a log line, so this warning means that a name was
    // given but led to no zone list.
    if (list == nullptr) {
        spdlog::warn("game over: no TriggerZonesListView on '{}'; falls are caught by height only", fallZonesObject_);
        return {};
    }
    return list->Zones();
}

void GameOverInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    RegisterGameOverController(builder);
}

void GameOverInstaller::RegisterGameOverController(engine::di::ContainerBuilder& builder) {
    // Zones are handed over after make_shared has returned, when shared_from_this on the
    // controller is usable; inside its constructor it would not be.
    builder.Register<GameOverController>(Lifetime::Singleton, [zones = FallZones()](Resolver& r) {
        auto controller = MakeBase(r);
        controller->InjectFallZones(zones);
        return controller;
    }).AsImplementedInterfaces();
}

// Builds the controller without waiting for a consumer. The race variant is registered as
// GameOverController too, so this one call serves both installers.
void GameOverInstaller::ResolveNonLazy(Resolver& resolver) { resolver.Resolve<GameOverController>(); }

void FinishZoneGameOverInstaller::RegisterGameOverController(engine::di::ContainerBuilder& builder) {
    FinishZoneView* finish = nullptr;
    if (engine::scene::GameObject* object = Scene().Find(finishZoneObject_, true)) finish = object->GetComponent<FinishZoneView>();
    if (finish == nullptr) spdlog::error("game over: no FinishZoneView on '{}'", finishZoneObject_);
    builder.Register<FinishZoneGameOverController>(Lifetime::Singleton, [zones = FallZones(), finish](Resolver& r) {
        auto controller = std::make_shared<FinishZoneGameOverController>(
            r.Resolve<BaseGameModeConfig>(), r.Resolve<core::participants::PlayersModel>(),
            r.Resolve<core::state::MatchResultModel>(), r.Resolve<core::state::MatchStateModel>(),
            r.Resolve<ResurrectionModel>(), r.Resolve<core::gameplayevents::QuestEventBus>(),
            ReviveOffer(r), r.Resolve<engine::Clock>(), finish);
        controller->InjectFallZones(zones);
        return controller;
    }).As<GameOverController>().AsImplementedInterfaces();
}

}  // namespace gameplay::match
