/*
 * Drives the daily-quest panel from the selection event through progress and reward to the request
 * for the next quest. OnDailyQuestSelected binds the handlers to the new quest and slides the
 * panel in; completion leads through ShowReward to Hide, whose sequence ends by telling the bus
 * that a new quest may be selected. The hide delay and both slides share slide_, so a running one
 * can be killed before a new quest slides in.
 */
#include "progression/quests/DailyQuestUiController.h"

#include "engine/tween/Ease.h"
#include "engine/tween/UpdateType.h"
#include "engine/ui/Text.h"
#include "progression/items/ClaimableItemDisplay.h"
#include "progression/quests/QuestProgressPanelView.h"

namespace progression::quests {

namespace {

// Off the left edge: the panel's width plus a margin.
float ClosedX(const engine::ui::Element& panel, float shownX) { return shownX - panel.Transform().sizeDelta.x - 40.0f; }

}  // namespace

DailyQuestUiController::DailyQuestUiController(engine::ui::Element* panel, std::shared_ptr<QuestsConfig> config,
                                               std::shared_ptr<core::gameplayevents::QuestEventBus> bus,
                                               engine::tween::TweenManager* tweens, LanguageSource language)
    : config_(std::move(config)), bus_(std::move(bus)), tweens_(tweens), language_(std::move(language)) {
    if (panel) {
        panel_ = panel->weak_from_this();
        // The resting place is read once, before a slide has moved the panel; read later, it could
        // be a position halfway through.
        shownX_ = panel->Transform().anchoredPosition.x;
    }
    selected_ = config_->DailyQuestSelected.Connect([this](QuestConfig* quest) { OnDailyQuestSelected(quest); });
}

DailyQuestUiController::~DailyQuestUiController() { Dispose(); }

// The handlers and the hide callbacks capture this, so they must be gone before the controller is.
void DailyQuestUiController::Dispose() {
    selected_.Disconnect();
    questConnections_.Clear();
    if (slide_.IsActive()) slide_.Kill();
}

void DailyQuestUiController::OnDailyQuestSelected(QuestConfig* quest) {
    // Handlers of the previous quest go first, or its progress would still change the text.
    questConnections_.Clear();
    quest_ = quest;
    stage_ = quest ? quest->CurrentStage() : nullptr;
    // A null quest or one without a stage leaves the panel as it is, and a hide already running
    // goes on.
    if (!quest_ || !stage_) return;
    questConnections_ += stage_->ProgressUpdated.Connect([this](QuestStageConfig&, float) { ShowProgress(); });
    questConnections_ += quest_->Completed.Connect([this](QuestConfig&, bool completed) {
        // Completed also fires with false when a quest is reset, which must not show a reward.
        if (completed) ShowReward();
    });
    ShowProgress();
    shown_ = true;
    auto panel = panel_.lock();
    if (!panel) return;
    if (slide_.IsActive()) slide_.Kill();
    panel->SetActive(true);
    // Starts off screen: with shownX_ 20 and a width of 300 the panel begins at 20 - 300 - 40 =
    // -320.
    panel->SetAnchoredPosition({ClosedX(*panel, shownX_), panel->Transform().anchoredPosition.y});
    Slide(shownX_, nullptr);
}

void DailyQuestUiController::ShowProgress() {
    if (!quest_ || !stage_) return;
    const core::sdk::LanguageType language = language_ ? language_() : core::sdk::LanguageType::English;
    SetText(quest_->QuestDescription(language) + "   " + QuestProgressPanelView::ProgressText(*stage_));
}

void DailyQuestUiController::ShowReward() {
    const QuestStageConfig* stage = stage_;
    // Dropped so that later progress changes, such as a reset to 0, do not overwrite the reward
    // text.
    questConnections_.Clear();
    const core::sdk::LanguageType language = language_ ? language_() : core::sdk::LanguageType::English;
    SetText("+ " + items::ClaimableItemDisplay::ItemDisplayName(stage ? stage->Reward.get() : nullptr, language));
    Hide();
}

void DailyQuestUiController::Hide() {
    // Cleared at once, although an animated panel stays visible through the delay and the slide.
    shown_ = false;
    auto panel = panel_.lock();
    if (!panel || !tweens_) {
        bus_->ReadyToSelectNewDailyQuest();
        return;
    }
    if (slide_.IsActive()) slide_.Kill();
    std::weak_ptr<engine::ui::Element> weak = panel_;
    slide_ = tweens_->CreateSequence();
    slide_.AppendInterval(config_->DailyQuestHideDelay);
    slide_.AppendCallback([this, weak] {
        if (auto p = weak.lock()) {
            Slide(ClosedX(*p, shownX_), [this, weak] {
                if (auto closed = weak.lock()) closed->SetActive(false);
                bus_->ReadyToSelectNewDailyQuest();
            });
        }
    });
    slide_.SetUpdate(engine::tween::UpdateType::Unscaled);
}

void DailyQuestUiController::Slide(float toX, std::function<void()> then) {
    auto panel = panel_.lock();
    if (!panel) return;
    // Without a tween manager the panel jumps to its target and the follow-up runs at once.
    if (!tweens_) {
        panel->SetAnchoredPosition({toX, panel->Transform().anchoredPosition.y});
        if (then) then();
        return;
    }
    // The tween's accessors hold the panel weakly: once it is gone the getter gives 0 and the
    // setter does nothing.
    std::weak_ptr<engine::ui::Element> weak = panel_;
    auto getX = [weak] {
        auto p = weak.lock();
        return p ? p->Transform().anchoredPosition.x : 0.0f;
    };
    auto setX = [weak](const float& x) {
        if (auto p = weak.lock()) p->SetAnchoredPosition({x, p->Transform().anchoredPosition.y});
    };
    slide_ = tweens_->CreateSequence();
    slide_.Append(tweens_->To<float>(getX, setX, toX, config_->DailyQuestTweenDuration).SetEase(engine::tween::Ease::OutCubic));
    if (then) slide_.AppendCallback(std::move(then));
    slide_.SetUpdate(engine::tween::UpdateType::Unscaled);
}

void DailyQuestUiController::SetText(const std::string& text) {
    auto panel = panel_.lock();
    engine::ui::Element* label = panel ? panel->Find("QuestText") : nullptr;
    if (auto* widget = label ? label->GetWidget<engine::ui::Text>() : nullptr) widget->SetText(text);
}

std::string DailyQuestUiController::Text() const {
    auto panel = panel_.lock();
    engine::ui::Element* label = panel ? panel->Find("QuestText") : nullptr;
    auto* widget = label ? label->GetWidget<engine::ui::Text>() : nullptr;
    return widget ? widget->GetText() : std::string();
}

}  // namespace progression::quests
