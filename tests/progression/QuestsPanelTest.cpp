/*
 * Checks the two quest views on element trees built by hand: the panel that lists global quests
 * with claim buttons, and the HUD panel that follows the selected daily quest. Bus events and
 * button clicks go in; order, texts and visibility are read back. The list sorts itself when it is
 * activated, so tests close and reopen it to see a new order. The HUD's delays and slides advance
 * only when a test steps the tween manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenManager.h"
#include "progression/quests/DailyQuestUiController.h"
#include "progression/quests/QuestProgressPanelView.h"
#include "progression/quests/QuestsPanelController.h"

namespace questtest {
namespace {

// An entry as the template makes it: progress texts, reward, claim button and its two looks.
std::shared_ptr<engine::ui::Element> MakeEntry() {
    // Parts are looked up by path, such as Claimable/Claim or Progress/ProgressText, so the names
    // and nesting here must stay as they are.
    auto entry = engine::ui::Element::Create("Entry");
    entry->SetSizeDelta({800.0f, 120.0f});
    engine::ui::Element& progress = entry->AddChild("Progress");
    progress.AddChild("Description").AddWidget<engine::ui::Text>();
    progress.AddChild("ProgressText").AddWidget<engine::ui::Text>();
    engine::ui::Element& reward = entry->AddChild("Reward");
    reward.AddChild("Text").AddWidget<engine::ui::Text>();
    // The button sits inside Claimable, so hiding that element hides the button with it.
    entry->AddChild("Claimable").AddChild("Claim").AddWidget<engine::ui::Button>();
    entry->AddChild("Unclaimable");
    return entry;
}

class QuestsPanelTest : public QuestFixture {
protected:
    // Called after Start, so the list is built from quests whose saved progress is already loaded.
    void Open() {
        screenElement_ = engine::ui::Element::Create("Quests");
        screen_ = &screenElement_->AddWidget<ui::screens::UIScreen>();
        list_ = &screenElement_->AddChild("List");
        panel_ = std::make_unique<progression::quests::QuestsPanelController>(*screen_, *list_, MakeEntry, config_, bus_,
                                                                             [] { return core::sdk::LanguageType::English; });
        panel_->SetActive(true);
    }
    std::vector<std::string> Listed() const {
        std::vector<std::string> ids;
        for (QuestConfig* quest : panel_->ListedQuests()) ids.push_back(quest->ID);
        return ids;
    }
    // Relies on the list's children standing in the same order as ListedQuests. An unknown ID
    // throws, which ends the test with the missing name in the message.
    engine::ui::Element& EntryOf(const std::string& id) {
        const auto listed = panel_->ListedQuests();
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (listed[i]->ID == id) return list_->Child(i);
        }
        throw std::runtime_error("no entry " + id);
    }
    // Calls the handler directly, so a claim can be tried even while the button's parent is
    // hidden.
    void ClickClaim(const std::string& id) { EntryOf(id).Find("Claimable/Claim")->GetWidget<engine::ui::Button>()->onClick(); }

    // Owns the tree that screen_ and list_ point into. The panel holds on to both, so it is
    // declared after them and destroyed first.
    std::shared_ptr<engine::ui::Element> screenElement_;
    ui::screens::UIScreen* screen_ = nullptr;
    engine::ui::Element* list_ = nullptr;
    std::unique_ptr<progression::quests::QuestsPanelController> panel_;
};

TEST_F(QuestsPanelTest, OpenQuestsAreListedMostAdvancedFirstAndReorderedOnlyWhenOpened) {
    config_->GlobalQuests = {Quest("wins", QuestKind::GameModeWin, {4.0f}), Quest("knocks", QuestKind::KnockOffCarsCount, {2.0f}),
                             Quest("done", QuestKind::JumpTimes, {1.0f})};
    data_->SetInt(core::save::SaveKeys::GlobalQuestCurrentStage(2), 1);  // past its only stage: done
    Start();
    // One knock of the two needed puts knocks ahead of wins, which stands at 0 of 4.
    bus_->PlayerKnockedOffEnemy();
    Open();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"knocks", "wins"}));
    // Three wins make 3 of 4 and would overtake 1 of 2, yet the order must hold while the player
    // is looking at the list.
    bus_->GameWon();
    bus_->GameWon();
    bus_->GameWon();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"knocks", "wins"})) << "not while open";
    panel_->SetActive(false);
    panel_->SetActive(true);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"wins", "knocks"}));
    EXPECT_EQ(EntryOf("wins").Find("Progress/ProgressText")->GetWidget<engine::ui::Text>()->GetText(), "3/4");
}

TEST_F(QuestsPanelTest, ClaimingMovesToTheNextStageAndTheLastClaimRemovesTheEntry) {
    config_->GlobalQuests = {Quest("wins", QuestKind::GameModeWin, {1.0f, 2.0f})};
    Start();
    Open();
    EXPECT_FALSE(EntryOf("wins").Find("Claimable")->ActiveSelf());
    ClickClaim("wins");  // not reached: nothing but a refresh
    EXPECT_TRUE(grants_.empty());
    bus_->GameWon();
    panel_->SetActive(false);
    panel_->SetActive(true);
    EXPECT_TRUE(EntryOf("wins").Find("Claimable")->ActiveSelf());
    // The claim itself refreshes the entry: 0/2 and the hidden button appear without reopening the
    // panel.
    ClickClaim("wins");
    EXPECT_EQ(grants_.size(), 1u);
    EXPECT_FALSE(EntryOf("wins").Find("Claimable")->ActiveSelf()) << "the next stage is not reached yet";
    EXPECT_EQ(EntryOf("wins").Find("Progress/ProgressText")->GetWidget<engine::ui::Text>()->GetText(), "0/2");
    bus_->GameWon();
    bus_->GameWon();
    panel_->SetActive(false);
    panel_->SetActive(true);
    ClickClaim("wins");
    EXPECT_EQ(grants_.size(), 2u);
    // The last claim takes the entry out of both the quest list and the element tree while the
    // panel stays open.
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(list_->ChildCount(), 0u);
}

TEST(QuestProgressPanelViewTest, ProgressReadsAsAtMostTwoDecimals) {
    progression::quests::QuestStageConfig stage;
    stage.RequiredProgress = 1.0f;
    // Extra digits are cut to 0.33, while whole numbers carry no decimals and 2.5 is not padded to
    // 2.50.
    stage.SetProgress(0.3333f);
    EXPECT_EQ(progression::quests::QuestProgressPanelView::ProgressText(stage), "0.33/1");
    stage.RequiredProgress = 10.0f;
    stage.SetProgress(2.5f);
    EXPECT_EQ(progression::quests::QuestProgressPanelView::ProgressText(stage), "2.5/10");
}

}  // namespace
}  // namespace questtest

namespace questtest {
namespace {

// The HUD panel over a bare element, its slides stepped by hand.
class DailyQuestHudTest : public QuestFixture {
protected:
    // Needs a started controller and a selected quest, since the HUD shows its quest as soon as it
    // starts.
    void Show() {
        panel_ = engine::ui::Element::Create("DailyQuestPanel");
        // Hidden at first, so a visible panel later shows that the HUD controller switched it on.
        panel_->SetActive(false);
        panel_->SetSizeDelta({300.0f, 48.0f});
        panel_->AddChild("QuestText").AddWidget<engine::ui::Text>();
        hud_ = std::make_unique<progression::quests::DailyQuestUiController>(panel_.get(), config_, bus_, &tweens_, nullptr);
        hud_->Start();
    }
    void Step(float seconds) {
        // Moves in steps of 0.05 seconds and may overshoot by about one step, so callers leave a
        // wider margin. The first time passed to Update stays 0, so only tweens driven by the
        // second one advance.
        for (float t = 0.0f; t < seconds; t += 0.05f) tweens_.Update(0.0f, 0.05f);
    }

    // Declared before hud_, which keeps a pointer to it, and therefore destroyed after it.
    engine::tween::TweenManager tweens_;
    std::shared_ptr<engine::ui::Element> panel_;
    std::unique_ptr<progression::quests::DailyQuestUiController> hud_;
};

TEST_F(DailyQuestHudTest, ThePanelFollowsTheQuestShowsItsRewardThenAsksForTheNextOne) {
    config_->DailyQuests = {Quest("wins", QuestKind::GameModeWin, {2.0f}), Quest("more", QuestKind::GameModeWin, {3.0f})};
    // The placeholder takes the stage's requirement, so the English text becomes Win 2 matches;
    // the progress follows after it.
    config_->DailyQuests[0]->DescriptionFormat = {"", "Win {0} matches", "", ""};
    Start();
    EnterMode("sumo");
    // Makes the starting quest certain, whatever entering the mode left selected.
    config_->SelectDailyQuest(config_->DailyQuests[0].get());
    Show();
    EXPECT_TRUE(hud_->Shown());
    EXPECT_TRUE(panel_->ActiveSelf());
    EXPECT_EQ(hud_->Text(), "Win 2 matches   0/2");
    bus_->GameWon();
    EXPECT_EQ(hud_->Text(), "Win 2 matches   1/2");
    int asked = 0;
    auto ready = bus_->ReadyToSelectNewDailyQuest.Connect([&] { ++asked; });
    // Completes the quest. Shown turns false at once, but the panel's text now gives the reward,
    // starting with a plus sign.
    bus_->GameWon();
    EXPECT_FALSE(hud_->Shown());
    EXPECT_EQ(hud_->Text().rfind("+ ", 0), 0u) << hud_->Text();
    // Stops half a second short of the delay, when the next quest must not have been asked for
    // yet.
    Step(config_->DailyQuestHideDelay - 0.5f);
    EXPECT_EQ(asked, 0) << "the reward stays for the delay";
    // One second covers the missing half second and leaves a half to spare; the tween duration
    // added to it lets the hiding slide finish.
    Step(1.0f + config_->DailyQuestTweenDuration);
    EXPECT_EQ(asked, 1);
    // With wins finished, more is the one open quest left to draw.
    ASSERT_NE(config_->SelectedDailyQuest(), nullptr);
    EXPECT_EQ(config_->SelectedDailyQuest()->ID, "more") << "the next daily quest is drawn and shown";
    EXPECT_TRUE(hud_->Shown());
    EXPECT_TRUE(panel_->ActiveSelf());
}

}  // namespace
}  // namespace questtest
