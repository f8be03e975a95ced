#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/boot/BootContext.h"
#include "core/boot/IServiceInitializer.h"
#include "core/boot/LaunchInfo.h"
#include "core/participants/TutorialModel.h"
#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"

namespace core::boot {

// Brings the game from a cold start to its first scene, one step per frame: starts every
// service initializer on its object and waits for them while the loading bar counts them
// (a service still not ready after the time-out is logged and counted as done), settles for
// a moment, runs the save upgrade and repair steps, builds the tutorial state from
// "tutorial_config", flushes the store, builds the global scope and loads the first scene.
// Designer fields: "menuSceneName", "simpleTutorialSceneName".
class Boot : public engine::scene::Component {
public:
    static constexpr const char* kLastLoginDateKey = "LastLoginDate";

    enum class Step { NotStarted, WaitingForServices, Settling, Done };

    explicit Boot(std::shared_ptr<BootContext> context) : context_(std::move(context)) {}

    void ReadFields(const nlohmann::json& fields);

    // Chooses and loads the first scene; once per run (later calls are ignored). Also what
    // the language panel's confirm button calls.
    void StartGameOrTutorial();

    Step CurrentStep() const { return step_; }
    int ServiceCount() const { return static_cast<int>(services_.size()); }
    int ServicesDone() const { return servicesDone_; }
    const std::shared_ptr<participants::TutorialModel>& Tutorial() const { return tutorialModel_; }
    const std::string& MenuSceneName() const { return menuSceneName_; }
    const std::string& SimpleTutorialSceneName() const { return simpleTutorialSceneName_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { languageSelected_.Disconnect(); }

private:
    struct Service {
        engine::scene::ComponentHandle<engine::scene::Component> handle;
        IServiceInitializer* initializer = nullptr;
        std::string name;
    };

    void InitializeServices();
    void PollServices();
    void UpdateLoadingBar();
    void FinishStartUp();
    void RunSaveRepairs();
    void CreateTutorialModel();
    void ReadLaunchInfo();
    void BuildGlobalScope();
    void ConnectLanguageButton();
    void TryStartGame();
    void LoadScene(const std::string& name);
    double Now() const;

    std::shared_ptr<BootContext> context_;
    std::string menuSceneName_ = "menu";
    std::string simpleTutorialSceneName_ = "tutorial_simple";
    Step step_ = Step::NotStarted;
    std::vector<Service> services_;
    std::size_t nextService_ = 0;
    int servicesDone_ = 0;
    int shownDone_ = 0;
    double servicesDeadline_ = 0.0;
    double settleEnd_ = 0.0;
    engine::ui::WidgetRef<engine::ui::Slider> loadingBar_;
    std::shared_ptr<participants::TutorialModel> tutorialModel_;
    std::shared_ptr<LaunchInfo> launchInfo_ = std::make_shared<LaunchInfo>();
    engine::Connection languageSelected_;
};

}  // namespace core::boot
