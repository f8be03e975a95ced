/*
 * Runs start-up as a small state machine driven by Update: wait for the services, settle, then do
 * the remaining work in one call. Start collects and launches the services, PollServices counts
 * them off in order, and FinishStartUp repairs the save, prepares the tutorial and launch data,
 * builds the global scope and picks the first scene. The pick is guarded by a flag in the shared
 * context, so another boot object in the same run does not pick again. A service or repair step
 * that throws is logged and passed over.
 */
#include "core/boot/Boot.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "core/boot/RemoteConfigKeys.h"
#include "core/boot/TutorialConfigReader.h"
#include "core/scopes/GlobalLifetimeScope.h"
#include "engine/json/JsonRead.h"
#include "engine/scene/SceneManager.h"

namespace core::boot {

// A missing field, or one that is not a string, leaves the member's default in place, such as
// "menu".
void Boot::ReadFields(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto it = fields.find("menuSceneName"); it != fields.end() && it->is_string()) menuSceneName_ = *it;
    if (auto it = fields.find("simpleTutorialSceneName"); it != fields.end() && it->is_string()) {
        simpleTutorialSceneName_ = *it;
    }
}

// Unscaled time keeps the service time-out and the settle delay independent of the game's time
// scale.
double Boot::Now() const {
    return context_ && context_->clock ? context_->clock->UnscaledTime() : 0.0;
}

void Boot::Start() {
    if (step_ != Step::NotStarted) return;
    // Going straight to Done keeps Update from reaching the steps that dereference the context.
    if (!context_ || !context_->sdk) {
        spdlog::error("Boot on {}: no start-up context; the game cannot start", GetGameObject().Path());
        step_ = Step::Done;
        return;
    }
    if (context_->findLoadingBar) loadingBar_.Set(context_->findLoadingBar(GetGameObject()));
    InitializeServices();
}

void Boot::Update() {
    switch (step_) {
        case Step::WaitingForServices:
            PollServices();
            break;
        case Step::Settling:
            if (Now() >= settleEnd_) FinishStartUp();
            break;
        case Step::NotStarted:
        case Step::Done:
            break;
    }
}

void Boot::InitializeServices() {
    for (IServiceInitializer* initializer : GetGameObject().GetComponents<IServiceInitializer>()) {
        // The interface is cast across to the component base to get a handle, which later tells
        // whether the component still exists.
        auto* component = dynamic_cast<engine::scene::Component*>(initializer);
        if (!component) continue;
        services_.push_back({component->Handle(), initializer, component->TypeName()});
    }
    // The full list is gathered before a service is started, so the bar opens at 0 of the final
    // count.
    step_ = Step::WaitingForServices;
    UpdateLoadingBar();
    for (const Service& service : services_) {
        // A service that throws stays in the list and is still polled, so it may hold start-up
        // until the deadline.
        try {
            service.initializer->Initialize();
        } catch (const std::exception& e) {
            spdlog::error("start-up: {}.Initialize failed: {}", service.name, e.what());
        }
    }
    // One deadline covers all services and is set after the Initialize calls return, so time spent
    // inside them is not counted. If they return at 2.0 with a 10 s time-out, the deadline is
    // 12.0.
    servicesDeadline_ = Now() + context_->serviceTimeoutSeconds;
    // Polled at once, so services that are ready on the spot do not wait for an Update.
    PollServices();
}

// Counts services strictly in list order and stops at the first one still pending. With A and C
// ready but B pending, the bar shows 1 of 3; when B is ready, the same poll takes it to 3. Past
// the deadline the loop runs through all that remain.
void Boot::PollServices() {
    while (nextService_ < services_.size()) {
        const Service& service = services_[nextService_];
        bool ready = false;
        // Tested before the initializer is touched: that raw pointer dangles once its component is
        // destroyed.
        if (!service.handle) {
            spdlog::warn("start-up: service {} was destroyed before it was ready; going on without it", service.name);
            ready = true;
        } else if (service.initializer->IsInitialized()) {
            ready = true;
        } else if (Now() >= servicesDeadline_) {
            spdlog::warn("start-up: service {} is not ready after {} s; going on with its defaults", service.name,
                         context_->serviceTimeoutSeconds);
            ready = true;
        }
        if (!ready) break;
        ++nextService_;
        ++servicesDone_;
    }
    // Once per poll: services found ready together move the bar in one step.
    if (servicesDone_ != shownDone_) {
        shownDone_ = servicesDone_;
        UpdateLoadingBar();
    }
    // An empty service list also gets past this check, so start-up settles without waiting.
    if (nextService_ < services_.size()) return;
    step_ = Step::Settling;
    settleEnd_ = Now() + context_->settleSeconds;
}

void Boot::UpdateLoadingBar() {
    engine::ui::Slider* bar = loadingBar_.Get();
    if (!bar) return;
    bar->SetRange(0.0f, static_cast<float>(services_.size()));
    bar->SetValue(static_cast<float>(servicesDone_));
}

// The order matters. Repairs come before the save so that their changes are written by it, the
// tutorial model must exist before the scope's installer copies its pointer, and the stored login
// date is read before TryStartGame replaces it. The step is set to Done first, so Update cannot
// enter here again.
void Boot::FinishStartUp() {
    step_ = Step::Done;
    RunSaveRepairs();
    CreateTutorialModel();
    ReadLaunchInfo();
    if (!context_->sdk->Data().Save()) spdlog::error("start-up: the save store could not be written");
    BuildGlobalScope();
    ConnectLanguageButton();
    TryStartGame();
}

void Boot::ConnectLanguageButton() {
    if (!context_->findLanguageButton) return;
    if (engine::ui::Button* button = context_->findLanguageButton(GetGameObject())) {
        // The handler captures this boot object, so the connection is kept and cut in OnDestroy. A
        // click after the first scene has been chosen is only logged.
        languageSelected_ = button->onClick.Connect([this] { StartGameOrTutorial(); });
    }
}

void Boot::RunSaveRepairs() {
    // The save upgrade (old car order, car slots) and the daily-reward check are added by
    // their features; the settings repair is always there.
    for (const SaveRepairStep& repair : context_->saveRepairSteps) {
        if (!repair.run) continue;
        // Each step has its own guard, so one failure does not stop the later ones. Changes a step
        // made before throwing stay in the store and are saved with the rest.
        try {
            repair.run(context_->sdk->Data());
        } catch (const std::exception& e) {
            spdlog::error("start-up: save repair step \"{}\" failed: {}", repair.name, e.what());
        }
    }
}

void Boot::CreateTutorialModel() {
    std::string text = std::string(RemoteConfigKeys::kTutorialConfigDefault);
    // The in-code default is used only without a remote configuration; otherwise the text it
    // returns replaces the default whatever it holds.
    if (context_->remoteConfig) {
        text = context_->remoteConfig->GetString(RemoteConfigKeys::kTutorialConfig);
    } else {
        spdlog::warn("start-up: no remote configuration; the tutorial uses its in-code default");
    }
    tutorialModel_ = std::make_shared<participants::TutorialModel>(TutorialConfigReader::Read(text));
}

void Boot::ReadLaunchInfo() {
    const Data& data = context_->sdk->Data();
    // The key's presence alone decides a first run; a present but unreadable date still counts as
    // a returning player.
    launchInfo_->firstRun = !data.HasKey(kLastLoginDateKey);
    if (launchInfo_->firstRun) return;
    // The maximum date-time marks a failed read: GetObject returns it for blank, null or malformed
    // text. It is swapped for the minimum below, so the mark does not reach the readers of
    // launchInfo_.
    const auto unreadable = engine::json::DateTime::MaxValue();
    const engine::json::DateTime stored = data.GetObject<engine::json::DateTime>(kLastLoginDateKey, unreadable);
    if (stored == unreadable) {
        spdlog::warn("start-up: stored {} is unreadable; it counts as the minimum date-time", kLastLoginDateKey);
        launchInfo_->previousLoginDate = engine::json::DateTime::MinValue();
        return;
    }
    launchInfo_->previousLoginDate = stored;
}

void Boot::BuildGlobalScope() {
    scopes::GlobalLifetimeScope* global = nullptr;
    for (engine::scene::GameObject* root : Scene().RootObjects()) {
        global = root->GetComponentInChildren<scopes::GlobalLifetimeScope>(true);
        if (global) break;
    }
    if (!global && context_->createGlobalScope) {
        spdlog::warn("start-up: the boot scene has no GlobalLifetimeScope; making one");
        global = &context_->createGlobalScope(Scene().CreateObject("GlobalLifetimeScope"));
    }
    if (!global) {
        spdlog::error("start-up: no global scope can be built; the game runs without one");
        return;
    }
    // A scope that is already built is left as it is and does not receive this object's tutorial
    // model or launch info.
    if (global->IsBuilt()) return;
    // Local copies are captured instead of this, so the installer shares ownership and does not
    // depend on the boot object staying alive.
    std::shared_ptr<participants::TutorialModel> tutorial = tutorialModel_;
    std::shared_ptr<LaunchInfo> launch = launchInfo_;
    global->AddInstaller([tutorial, launch](engine::di::ContainerBuilder& builder) {
        builder.RegisterInstance(tutorial);
        builder.RegisterInstance(launch);
    });
    // A failed build is logged and start-up goes on to load the first scene.
    try {
        global->Initialize();
    } catch (const std::exception& e) {
        spdlog::error("start-up: building the global scope failed: {}", e.what());
    }
}

void Boot::TryStartGame() {
    // The direct start is tested before the first-run check, so it also skips the tutorial on a
    // new save.
    if (!context_->firstSceneOverride.empty() && !context_->firstSceneChosen) {
        context_->firstSceneChosen = true;
        if (tutorialModel_) tutorialModel_->FinishTutorial();
        LoadScene(context_->firstSceneOverride);
        return;
    }
    // A first run leaves the choice, and the setting of the flag, to StartGameOrTutorial. The
    // paths below are for a returning player, who goes to the menu with the tutorial finished.
    if (launchInfo_->firstRun) {
        StartGameOrTutorial();
        return;
    }
    if (context_->firstSceneChosen) {
        spdlog::info("start-up: the first scene was already chosen in this run");
        return;
    }
    context_->firstSceneChosen = true;
    Data& data = context_->sdk->Data();
    // Saved again here, because the flush in FinishStartUp came before this change.
    data.SetObject(kLastLoginDateKey, context_->sdk->Time().CurrentDate());
    data.Save();
    if (tutorialModel_) tutorialModel_->FinishTutorial();
    LoadScene(menuSceneName_);
}

void Boot::StartGameOrTutorial() {
    if (!context_ || context_->firstSceneChosen) {
        spdlog::info("start-up: the first scene was already chosen in this run");
        return;
    }
    // The tutorial model exists only once FinishStartUp has created it. Returning before the flag
    // is set keeps an early request from using up the run's single choice.
    if (!tutorialModel_) {
        spdlog::warn("start-up: the first scene was asked for before start-up finished; ignored");
        return;
    }
    context_->firstSceneChosen = true;
    switch (tutorialModel_->Type()) {
        case participants::TutorialType::None:
            tutorialModel_->FinishTutorial();
            LoadScene(menuSceneName_);
            return;
        case participants::TutorialType::Simple:
            tutorialModel_->StartTutorial();
            LoadScene(simpleTutorialSceneName_);
            return;
        case participants::TutorialType::GameMode: {
            tutorialModel_->StartTutorial();
            // Declared in this block so that it outlives the references taken from it below.
            const config::ScenesConfig fallback;
            const config::ScenesConfig& scenes = context_->gameConfig ? context_->gameConfig->ScenesConfig : fallback;
            // Kept as a reference because the check below compares addresses, not text. When the
            // lookup returns the MainMenuSceneName member itself, this component's own menu scene
            // name is loaded instead; a copy here would make that check fail every time.
            const std::string& scene = scenes.SceneNameForMode(tutorialModel_->ModeId());
            // No sub-mode carries the id: the lookup answered with the menu.
            LoadScene(&scene == &scenes.MainMenuSceneName ? menuSceneName_ : scene);
            return;
        }
    }
}

void Boot::LoadScene(const std::string& name) {
    spdlog::info("start-up: loading scene \"{}\"", name);
    Scene().LoadScene(name);
}

}  // namespace core::boot
