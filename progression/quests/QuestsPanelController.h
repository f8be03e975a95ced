#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/sdk/Language.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "progression/quests/QuestPanelView.h"
#include "progression/quests/QuestsConfig.h"
#include "ui/screens/BasePanelController.h"
#include "ui/screens/UIScreen.h"

namespace progression::quests {

// The menu's quests panel: the global quests not completed yet, most advanced first, each
// with its progress, the current stage's reward and a claim button usable once the stage is
// reached. Entries are built when the controller is, reordered each time the panel opens,
// and removed when their quest completes.
class QuestsPanelController final : public ui::screens::BasePanelController<ui::screens::UIScreen>,
                                    public engine::di::IDisposable {
public:
    using EntryFactory = std::function<std::shared_ptr<engine::ui::Element>()>;
    using LanguageSource = std::function<core::sdk::LanguageType()>;

    // `list` is the scroll view whose content receives the entries.
    QuestsPanelController(ui::screens::UIScreen& view, engine::ui::Element& list, EntryFactory makeEntry,
                          std::shared_ptr<QuestsConfig> config, std::shared_ptr<core::gameplayevents::QuestEventBus> bus,
                          LanguageSource language);
    ~QuestsPanelController() override;

    void Dispose() override;
    // The quests on screen, in sibling order.
    std::vector<QuestConfig*> ListedQuests() const;

protected:
    void Activate(bool active) override;

private:
    struct Entry {
        std::shared_ptr<QuestConfig> quest;
        std::unique_ptr<QuestPanelView> view;
        engine::ConnectionList connections;
    };

    std::vector<std::shared_ptr<QuestConfig>> Ordered() const;
    void AddEntry(const std::shared_ptr<QuestConfig>& quest);
    void RemoveEntry(const QuestConfig& quest);
    void InitializePanel(QuestPanelView& view, QuestConfig& quest);
    void OnClaimClick(QuestPanelView& view);
    void LayOut();
    Entry* FindEntry(const QuestConfig& quest);

    std::weak_ptr<engine::ui::Element> list_;
    EntryFactory makeEntry_;
    std::shared_ptr<QuestsConfig> config_;
    std::shared_ptr<core::gameplayevents::QuestEventBus> bus_;
    LanguageSource language_;
    std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace progression::quests
