#pragma once

#include <functional>
#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/sdk/Language.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Element.h"
#include "progression/quests/QuestsConfig.h"

namespace progression::quests {

// The match HUD's daily-quest panel: slides in with the selected daily quest and its
// progress ("QuestText"), turns into the reward when the quest completes, waits
// DailyQuestHideDelay seconds, slides out and then asks for the next daily quest. Its
// animations run on real time. Without a panel it does nothing.
class DailyQuestUiController final : public engine::di::IStartable, public engine::di::IDisposable {
public:
    using LanguageSource = std::function<core::sdk::LanguageType()>;

    DailyQuestUiController(engine::ui::Element* panel, std::shared_ptr<QuestsConfig> config,
                           std::shared_ptr<core::gameplayevents::QuestEventBus> bus, engine::tween::TweenManager* tweens,
                           LanguageSource language);
    ~DailyQuestUiController() override;

    void Start() override { OnDailyQuestSelected(config_->SelectedDailyQuest()); }
    void Dispose() override;
    bool Shown() const { return shown_; }
    // What the panel says now.
    std::string Text() const;

private:
    void OnDailyQuestSelected(QuestConfig* quest);
    void ShowProgress();
    void ShowReward();
    void Hide();
    void Slide(float toX, std::function<void()> then);
    void SetText(const std::string& text);

    std::weak_ptr<engine::ui::Element> panel_;
    std::shared_ptr<QuestsConfig> config_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> bus_;
    engine::tween::TweenManager* tweens_;
    LanguageSource language_;
    QuestConfig* quest_ = nullptr;
    QuestStageConfig* stage_ = nullptr;
    bool shown_ = false;
    float shownX_ = 0.0f;
    engine::tween::Sequence slide_;
    engine::Connection selected_;
    engine::ConnectionList questConnections_;
};

}  // namespace progression::quests
