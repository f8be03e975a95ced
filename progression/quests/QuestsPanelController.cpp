/*
 * Shows the unfinished global quests as a scrolling list and lets the player claim completed
 * stages. Entries are made once, in the constructor, and are then kept current by the events of
 * their quests. A claim click goes out on the quest bus; the quest's own events come back to
 * refresh or remove the entry. Each opening of the panel refreshes the entries and sorts them by
 * progress, and between openings their order stays put. Positions are computed here, so a change
 * to the entries must be followed by LayOut.
 */
#include "progression/quests/QuestsPanelController.h"

#include <algorithm>

#include "engine/ui/ScrollRect.h"
#include "services/analytics/AnalyticsService.h"

namespace progression::quests {

namespace {

constexpr float kEntryGap = 16.0f;

// The share of the current stage that is done, used as the sort key: 3 of 10 gives 0.3 and 1 of 2
// gives 0.5, so the second is listed first. A full stage gives at least 1 and rises above the
// unfinished ones.
float Ratio(const QuestConfig& quest) {
    const QuestStageConfig* stage = quest.CurrentStage();
    return stage && stage->RequiredProgress > 0.0f ? stage->Progress() / stage->RequiredProgress : 0.0f;
}

// Entries belong under the scroll content; a list without a scroll widget or content holds them
// itself. Null only for a null list.
engine::ui::Element* ContentOf(engine::ui::Element* list) {
    auto* scroll = list ? list->GetWidget<engine::ui::ScrollRect>() : nullptr;
    return scroll && scroll->Content() ? scroll->Content() : list;
}

}  // namespace

QuestsPanelController::QuestsPanelController(ui::screens::UIScreen& view, engine::ui::Element& list,
                                             EntryFactory makeEntry, std::shared_ptr<QuestsConfig> config,
                                             std::shared_ptr<core::gameplayevents::QuestEventBus> bus,
                                             LanguageSource language)
    : BasePanelController(view),
      list_(list.weak_from_this()),
      makeEntry_(std::move(makeEntry)),
      config_(std::move(config)),
      bus_(std::move(bus)),
      language_(std::move(language)) {
    for (const auto& quest : Ordered()) {
        if (!quest->IsCompleted) AddEntry(quest);
    }
    LayOut();
}

QuestsPanelController::~QuestsPanelController() { Dispose(); }

// The handlers capture this, so they must be disconnected before the controller goes away. The
// entries and their elements stay.
void QuestsPanelController::Dispose() {
    for (const auto& entry : entries_) entry->connections.Clear();
}

std::vector<std::shared_ptr<QuestConfig>> QuestsPanelController::Ordered() const {
    // Sorts a copy: the order in the config is the quests' save identity and must not change.
    // Quests with equal ratios keep their config order.
    std::vector<std::shared_ptr<QuestConfig>> quests = config_->GlobalQuests;
    std::stable_sort(quests.begin(), quests.end(), [](const auto& a, const auto& b) { return Ratio(*a) > Ratio(*b); });
    return quests;
}

void QuestsPanelController::AddEntry(const std::shared_ptr<QuestConfig>& quest) {
    engine::ui::Element* content = ContentOf(list_.lock().get());
    std::shared_ptr<engine::ui::Element> element = makeEntry_ ? makeEntry_() : nullptr;
    // The list is held weakly, so it may be gone; without it or an element the quest gets no
    // entry.
    if (!content || !element) return;
    content->AddChild(element);
    auto entry = std::make_unique<Entry>();
    entry->quest = quest;
    entry->view = std::make_unique<QuestPanelView>(element);
    InitializePanel(*entry->view, *quest);
    entry->connections += entry->view->ClaimButtonClick.Connect([this](QuestPanelView& view) { OnClaimClick(view); });
    entry->connections += quest->Completed.Connect([this](QuestConfig& completed, bool isCompleted) {
        if (isCompleted) RemoveEntry(completed);
    });
    entry->connections += quest->CurrentStageUpdated.Connect([this](QuestConfig& updated, QuestStageConfig&) {
        // Looks the entry up again instead of capturing it, since it may have been removed by
        // then.
        if (Entry* found = FindEntry(updated)) InitializePanel(*found->view, updated);
    });
    entries_.push_back(std::move(entry));
}

QuestsPanelController::Entry* QuestsPanelController::FindEntry(const QuestConfig& quest) {
    for (const auto& entry : entries_) {
        if (entry->quest.get() == &quest) return entry.get();
    }
    return nullptr;
}

void QuestsPanelController::RemoveEntry(const QuestConfig& quest) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->quest.get() == &quest; });
    if (it == entries_.end()) return;
    // The entry's handlers may be running: keep the entry alive until this call returns.
    std::unique_ptr<Entry> removed = std::move(*it);
    entries_.erase(it);
    // Disconnects before the element is destroyed, so no later quest event reaches a removed view.
    removed->connections.Clear();
    removed->view->Element().Destroy();
    LayOut();
}

void QuestsPanelController::InitializePanel(QuestPanelView& view, QuestConfig& quest) {
    // English stands in when no language source was given. The language is asked for on each
    // refresh, so a change shows at the next one.
    const core::sdk::LanguageType language = language_ ? language_() : core::sdk::LanguageType::English;
    view.ProgressPanelView().UpdateDescription(quest.QuestDescription(language));
    const QuestStageConfig* stage = quest.CurrentStage();
    if (stage) view.ProgressPanelView().UpdateProgress(*stage);
    view.SetReward(stage ? stage->Reward.get() : nullptr, language);
    view.Quest = &quest;
    view.SetClaimable(stage && stage->IsCompleted);
    view.Element().SetActive(true);
}

void QuestsPanelController::OnClaimClick(QuestPanelView& view) {
    // Taken before the claim, because the view may be destroyed during it. From there on only the
    // quest is used, and its entry is looked up anew.
    QuestConfig* quest = view.Quest;
    if (!quest) return;
    const QuestStageConfig* stage = quest->CurrentStage();
    // Checked against the stage, not the button, so a click on an unfinished stage claims nothing.
    // The reward is not granted here: the bus carries the request.
    if (stage && stage->IsCompleted) bus_->ProgressQuestStage(*quest);
    // The claim may have completed and removed the entry.
    if (!quest->IsCompleted) {
        if (Entry* entry = FindEntry(*quest)) InitializePanel(*entry->view, *quest);
    }
}

// Stacks the entries downwards in vector order. Two entries 100 high sit at 0 and -116, and the
// content becomes 232 high, since the gap is also added after the last one.
void QuestsPanelController::LayOut() {
    float y = 0.0f;
    for (const auto& entry : entries_) {
        engine::ui::Element& element = entry->view->Element();
        element.SetAnchoredPosition({0.0f, -y});
        y += element.Transform().sizeDelta.y + kEntryGap;
    }
    if (engine::ui::Element* content = ContentOf(list_.lock().get())) {
        content->SetSizeDelta({content->Transform().sizeDelta.x, y});
    }
}

std::vector<QuestConfig*> QuestsPanelController::ListedQuests() const {
    std::vector<const Entry*> sorted;
    for (const auto& entry : entries_) sorted.push_back(entry.get());
    // Reports the order the elements have on screen, not the order of the vector.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) {
        return a->view->Element().SiblingIndex() < b->view->Element().SiblingIndex();
    });
    std::vector<QuestConfig*> quests;
    for (const Entry* entry : sorted) quests.push_back(entry->quest.get());
    return quests;
}

void QuestsPanelController::Activate(bool active) {
    BasePanelController::Activate(active);
    if (active) {
        std::vector<std::unique_ptr<Entry>> ordered;
        for (const auto& quest : Ordered()) {
            // Entries already taken leave null pointers behind in the vector, hence the check of e
            // before its quest is read. Completed quests have no entry and are passed over.
            auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e && e->quest == quest; });
            if (it != entries_.end()) ordered.push_back(std::move(*it));
        }
        entries_ = std::move(ordered);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            InitializePanel(*entries_[i]->view, *entries_[i]->quest);
            // Brings the element order in line with the sorted vector, which LayOut then uses for
            // the positions.
            entries_[i]->view->Element().SetSiblingIndex(i);
        }
        LayOut();
        if (auto* scroll = list_.lock() ? list_.lock()->GetWidget<engine::ui::ScrollRect>() : nullptr) {
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
    // Sent for closing as well as opening, after the list has been brought up to date.
    services::analytics::AnalyticsService::SendQuests(active ? services::analytics::WindowInteraction::WindowOpen
                                                             : services::analytics::WindowInteraction::WindowClose);
}

}  // namespace progression::quests
