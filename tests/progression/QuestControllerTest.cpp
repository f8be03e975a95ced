/*
 * Sends gameplay events over the quest bus and checks what the controller makes of them in stage
 * progress, grants and saved keys. Tests fill the config and any saved keys first and call Start
 * afterwards, because the controller takes up stored progress from there. Global quests wait at a
 * reached stage until it is claimed, while daily quests pay at once and are wiped by the calendar.
 * Rules with many variants run from tables with one row per case.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>

#include "QuestFixture.h"

namespace questtest {
namespace {

// ---- the stage write, through one global quest that counts everywhere -------------------

struct WriteCase {
    // Becomes part of the test's name, so it must differ from the other rows and hold no spaces or
    // punctuation.
    const char* name;
    QuestKind kind;
    // The requirement of the first stage; the test adds a second stage of 100.
    float required;
    // Sent after Start, once the sumo mode has been entered.
    std::function<void(core::gameplayevents::QuestEventBus&)> events;
    float progress;
    bool completed;
};

class StageWriteTest : public QuestFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(StageWriteTest, EventsWriteTheCurrentStage) {
    const WriteCase& c = GetParam();
    // The second stage gives the quest somewhere to go, so a stage index that stays 0 really shows
    // that it waited.
    config_->GlobalQuests = {Quest("q", c.kind, {c.required, 100.0f})};
    Start();
    EnterMode("sumo");
    c.events(*bus_);
    const QuestStageConfig& stage = *config_->GlobalQuests[0]->CurrentStage();
    EXPECT_FLOAT_EQ(stage.Progress(), c.progress);
    EXPECT_EQ(stage.IsCompleted, c.completed);
    EXPECT_EQ(config_->GlobalQuests[0]->StageIndex, 0) << "a global stage moves on only when claimed";
    EXPECT_TRUE(grants_.empty()) << "a global stage pays only when claimed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageWriteTest,
    ::testing::Values(
        WriteCase{"AddingClampsAtTheRequirement", QuestKind::GameModeWin, 3.0f,
                  [](auto& bus) {
                      // Six wins in all against a requirement of 3, so progress stops at 3.
                      bus.GameWon();
                      for (int i = 0; i < 5; ++i) bus.GameWon();
                  },
                  3.0f, true},
        WriteCase{"ACompletedStageTakesNoMore", QuestKind::KnockOffCarsCount, 1.0f,
                  [](auto& bus) {
                      bus.PlayerKnockedOffEnemy();
                      bus.PlayerKnockedOffEnemy();
                  },
                  1.0f, true},
        WriteCase{"ATouchDropsDontTouchMinutesToZeroWithoutCompleting", QuestKind::DontTouchCarsMinutes, 5.0f,
                  [](auto& bus) {
                      // The 4.5 minutes stay short of 5, so the stage is still open when the touch
                      // sets it back to 0.
                      bus.UpdateGameTime(4.5f);
                      bus.PlayerTouchedEnemy();
                  },
                  0.0f, false},
        WriteCase{"AnOverwriteMayLowerTheCount", QuestKind::PurchaseCarsCount, 5.0f,
                  [](auto& bus) {
                      // This event carries a total, not an increase: 3 followed by 1 leaves 1, not
                      // 4.
                      bus.UpdateUnlockedCarsCount(3);
                      bus.UpdateUnlockedCarsCount(1);
                  },
                  1.0f, false},
        WriteCase{"AnOverwriteReachingTheRequirementCompletes", QuestKind::PurchaseCarsCount, 2.0f,
                  [](auto& bus) {
                      // The 3 is clamped to the requirement of 2 and completes the stage. The
                      // later 1 would lower an open stage, but a completed one no longer changes.
                      bus.UpdateUnlockedCarsCount(3);
                      bus.UpdateUnlockedCarsCount(1);
                  },
                  2.0f, true},
        WriteCase{"MinutesAddUp", QuestKind::GameModePlayMinutes, 10.0f,
                  [](auto& bus) {
                      // Times are added as given, with no unit conversion: 3 times 0.5 makes 1.5.
                      for (int i = 0; i < 3; ++i) bus.UpdateGameTime(0.5f);
                  },
                  1.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Borrows the parameterised fixture without having a parameter, so GetParam must not be called in
// this test.
TEST_F(StageWriteTest, AnOverwriteWithTheSameValueWritesNothing) {
    config_->GlobalQuests = {Quest("cars", QuestKind::PurchaseCarsCount, {5.0f})};
    Start();
    int writes = 0;
    auto counted = config_->GlobalQuests[0]->CurrentStage()->ProgressUpdated.Connect([&](auto&, float) { ++writes; });
    bus_->UpdateUnlockedCarsCount(2);
    const int afterFirst = writes;
    // The first event has to be seen, otherwise the equality below would hold for a signal that
    // never fires. How many updates one write sends is left open.
    EXPECT_GT(afterFirst, 0);
    bus_->UpdateUnlockedCarsCount(2);
    EXPECT_EQ(writes, afterFirst);
}

// ---- speed crossings ------------------------------------------------------------------------

struct SpeedCase {
    const char* name;
    // The first speed is only the starting value: n speeds make n - 1 frames.
    std::vector<float> speeds;
    float counted;
};

class ReachSpeedTest : public QuestFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReachSpeedTest, OnlyUpwardCrossingsOfTheThresholdCount) {
    auto quest = Quest("speed", QuestKind::ReachSpeed, {10.0f});
    // A crossing goes from below 60 to above it. The stage needs 10, more than any row reaches, so
    // completion never cuts the count short.
    quest->RequiredSpeedKmh = 60.0f;
    config_->GlobalQuests = {quest};
    Start();
    Drive(GetParam().speeds);
    EXPECT_FLOAT_EQ(quest->CurrentStage()->Progress(), GetParam().counted);
}

// In TwoCrossings, 50 to 61 counts, 61 to 59 does not, and 59 to 65 counts again, giving 2. A
// frame that starts at exactly 60 is already at the threshold, so going on to 61 adds nothing.
INSTANTIATE_TEST_SUITE_P(Frames, ReachSpeedTest,
                         ::testing::Values(SpeedCase{"BelowThenAbove", {59.0f, 61.0f}, 1.0f},
                                           SpeedCase{"FromTheThresholdUp", {60.0f, 61.0f}, 0.0f},
                                           SpeedCase{"TwoCrossings", {50.0f, 61.0f, 59.0f, 65.0f}, 2.0f},
                                           SpeedCase{"StayingAbove", {50.0f, 61.0f, 70.0f, 80.0f}, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuestFixture, KeepSpeedCountsFrameTimeOnlyAtOrAboveTheThreshold) {
    auto seconds = Quest("hold", QuestKind::KeepSpeedSeconds, {100.0f});
    seconds->RequiredSpeedKmh = 40.0f;
    config_->GlobalQuests = {seconds};
    Start();
    // Four frames end at 40, 50, 39 and 41. A frame is judged by the speed it ends with, so three
    // of them count, and 3 times 0.5 seconds is 1.5.
    Drive({0.0f, 40.0f, 50.0f, 39.0f, 41.0f}, 0.5f);
    EXPECT_FLOAT_EQ(seconds->CurrentStage()->Progress(), 1.5f);
}

// ---- where a quest counts -----------------------------------------------------------------

struct ModeCase {
    const char* name;
    std::vector<std::string> allowed;
    std::vector<std::string> excluded;
    // Modes in the order they are entered, each with whether a win there adds progress.
    std::vector<std::pair<std::string, bool>> counts;
};

class AllowedModesTest : public QuestFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AllowedModesTest, TheAllowedListWinsThenTheExcludedListElseEverywhere) {
    // A requirement of 100 keeps the stage open throughout, so a win that adds nothing was refused
    // because of the mode.
    auto quest = Quest("q", QuestKind::GameModeWin, {100.0f}, GetParam().allowed, GetParam().excluded);
    config_->GlobalQuests = {quest};
    Start();
    for (const auto& [mode, counts] : GetParam().counts) {
        EnterMode(mode);
        const float before = quest->CurrentStage()->Progress();
        bus_->GameWon();
        EXPECT_EQ(quest->CurrentStage()->Progress() > before, counts) << "in " << mode;
    }
}

// In the first row the menu is refused although it is not on the excluded list: a filled allowed
// list shuts out modes it does not name.
INSTANTIATE_TEST_SUITE_P(
    Lists, AllowedModesTest,
    ::testing::Values(ModeCase{"Allowed", {"sumo"}, {"cube"}, {{"sumo", true}, {"cube", false}, {"menu", false}}},
                      ModeCase{"Excluded", {}, {"menu"}, {{"sumo", true}, {"cube", true}, {"menu", false}}},
                      ModeCase{"Everywhere", {}, {}, {{"sumo", true}, {"menu", true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the daily quest ------------------------------------------------------------------------

TEST_F(QuestFixture, AFirstRunSelectsTheFirstDailyQuestAndTheMenuResetsAndKeepsIt) {
    config_->DailyQuests = {Quest("first", QuestKind::GameModeWin, {2.0f, 3.0f}, {}, {"menu"}),
                            Quest("second", QuestKind::GameModeWin, {2.0f})};
    // Starts on the second stage, so the 0 expected at the end shows a reset and not the initial
    // value.
    config_->DailyQuests[0]->StageIndex = 1;
    Start();
    EXPECT_EQ(config_->SelectedDailyQuest(), config_->DailyQuests[0].get());
    EnterMode("menu");
    // The store held no reset time, so the first mode entry counts as due for a reset and records
    // one.
    EXPECT_TRUE(data_->HasKey(core::save::SaveKeys::LastDailyQuestResetTime));
    EXPECT_EQ(config_->SelectedDailyQuest(), config_->DailyQuests[0].get()) << "kept in the menu though it does not count there";
    EXPECT_EQ(config_->DailyQuests[0]->StageIndex, 0);
}

TEST_F(QuestFixture, AMatchModeTheSelectedDailyQuestDoesNotAllowDrawsAnAllowedOne) {
    // Two quests allow sumo and the draw between them is random, so the checks below accept either
    // and rule out just the cube one.
    config_->DailyQuests = {Quest("cube_only", QuestKind::GameModeWin, {2.0f}, {"cube"}),
                            Quest("sumo_a", QuestKind::GameModeWin, {1.0f, 2.0f, 3.0f}, {"sumo"}),
                            Quest("sumo_b", QuestKind::GameModeWin, {1.0f, 2.0f}, {"sumo"})};
    Start();
    EnterMode("sumo");
    QuestConfig* selected = config_->SelectedDailyQuest();
    ASSERT_NE(selected, nullptr);
    EXPECT_NE(selected, config_->DailyQuests[0].get());
    EXPECT_LT(selected->StageIndex, static_cast<int>(selected->Stages.size()));
    // The fallback of -5 is no possible index, so a missing key fails the comparison.
    EXPECT_EQ(data_->GetInt(core::save::SaveKeys::SelectedDailyQuestId, -5), config_->DailyIndexOf(selected));
}

TEST_F(QuestFixture, DailyProgressIsWipedOnceACalendarDayAndWhenTheClockWentBack) {
    config_->DailyQuests = {Quest("wins", QuestKind::GameModeWin, {5.0f})};
    Start();
    EnterMode("sumo");
    bus_->GameWon();
    // This reference is kept across the resets, which therefore have to change the stage in place
    // rather than replace it.
    QuestStageConfig& stage = *config_->DailyQuests[0]->CurrentStage();
    ASSERT_FLOAT_EQ(stage.Progress(), 1.0f);
    wall_->Advance(std::chrono::hours{10});  // 22:00 the same day
    EnterMode("sumo");
    EXPECT_FLOAT_EQ(stage.Progress(), 1.0f);
    wall_->Advance(std::chrono::hours{3});  // 01:00 the next day
    EnterMode("sumo");
    EXPECT_FLOAT_EQ(stage.Progress(), 0.0f);
    // Lifts progress off 0 so that the next wipe can be seen. Going back 72 hours from 01:00 on 11
    // March gives 8 March, earlier than the stored reset day.
    bus_->GameWon();
    wall_->Advance(-std::chrono::hours{72});  // set back: the stored day is now in the future
    EnterMode("sumo");
    EXPECT_FLOAT_EQ(stage.Progress(), 0.0f) << "a stored reset date after today resets too";
    bus_->GameWon();
    // The previous entry stored 8 March as the reset day, so entering again on that day keeps the
    // win.
    EnterMode("sumo");
    EXPECT_FLOAT_EQ(stage.Progress(), 1.0f) << "and only once";
}

TEST_F(QuestFixture, ADailyStageCompletedPaysOnceAndReachesTheFileWithItsGrant) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "daily_batch";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "store.db";
    // Replaced before Start because the controller is built with data_ there. A file is needed
    // here since the test opens the store a second time.
    data_ = std::make_shared<core::Data>(engine::store::PreferenceStore::Open(file));
    config_->DailyQuests = {Quest("wins", QuestKind::GameModeWin, {2.0f})};
    Start();
    EnterMode("sumo");
    // Puts the keys written so far on disk, so the grant and final progress found later must come
    // from a save made after this.
    data_->Save();
    bus_->GameWon();
    EXPECT_TRUE(grants_.empty());
    // The second win reaches 2 and the stage pays without a claim; the third finds it completed
    // and grants nothing.
    bus_->GameWon();
    bus_->GameWon();
    EXPECT_EQ(grants_, std::vector<std::string>{"wins_reward0"});
    EXPECT_TRUE(config_->DailyQuests[0]->IsCompleted);
    // What a crash right now would leave: the grant and the completed stage, together.
    auto onDisk = engine::store::PreferenceStore::Open(file);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->GetInt("Granted", 0), 1);
    // Save requests only set keys, while the fixture's grant handler also saves. Finding progress
    // 2 in the file shows it was set before a save ran, so a stop after the grant cannot lead to a
    // second payment.
    EXPECT_FLOAT_EQ(onDisk->GetFloat(core::save::SaveKeys::DailyQuestCurrentStageProgress(0), 0.0f), 2.0f);
    // Drops the old controller first, so two of them never react to the same events.
    controller_.reset();
    // A fresh config knows nothing of the first run, so the completed state has to come from the
    // store.
    config_->DailyQuests = {Quest("wins", QuestKind::GameModeWin, {2.0f})};
    Start();
    EnterMode("sumo");
    bus_->GameWon();
    EXPECT_EQ(grants_.size(), 1u) << "the next run does not pay again";
}

// ---- global stages ----------------------------------------------------------------------------

TEST_F(QuestFixture, AGlobalStageWaitsForItsClaimAndTheLastClaimCompletesTheQuest) {
    auto quest = Quest("wins", QuestKind::GameModeWin, {1.0f, 2.0f});
    config_->GlobalQuests = {quest};
    Start();
    bus_->GameWon();
    bus_->GameWon();
    EXPECT_TRUE(config_->GlobalQuestsRewardsAvailable());
    EXPECT_FLOAT_EQ(quest->CurrentStage()->Progress(), 1.0f) << "a reached stage ignores events";
    int finished = 0;
    auto connection = bus_->QuestStageProgressFinished.Connect([&](const auto&) { ++finished; });
    // This is the claim: it grants the current stage's reward, moves the index on and reports the
    // stage as finished once.
    bus_->ProgressQuestStage(*quest);
    EXPECT_EQ(grants_, std::vector<std::string>{"wins_reward0"});
    EXPECT_EQ(quest->StageIndex, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(config_->GlobalQuestsRewardsAvailable());
    EXPECT_EQ(data_->GetInt(core::save::SaveKeys::GlobalQuestCurrentStage(0), -1), 1);
    bus_->GameWon();
    bus_->GameWon();
    // The two wins filled the second stage, so this claim pays the last reward and closes the
    // quest.
    bus_->ProgressQuestStage(*quest);
    EXPECT_TRUE(quest->IsCompleted);
    EXPECT_EQ(grants_.size(), 2u);
    bus_->ProgressQuestStage(*quest);
    bus_->GameWon();
    EXPECT_EQ(grants_.size(), 2u) << "a completed quest never pays or counts again";
}

TEST_F(QuestFixture, ASavedStageIndexPastTheStagesLoadsAsACompletedQuest) {
    // Both indices lie beyond the quests' ends: 7 with two stages, 3 with one. They must be read
    // as finished and not used to pick a stage.
    data_->SetInt(core::save::SaveKeys::GlobalQuestCurrentStage(0), 7);
    data_->SetInt(core::save::SaveKeys::DailyQuestCurrentStage(0), 3);
    config_->GlobalQuests = {Quest("g", QuestKind::GameModeWin, {1.0f, 2.0f})};
    config_->DailyQuests = {Quest("d", QuestKind::GameModeWin, {1.0f})};
    Start();
    EXPECT_TRUE(config_->GlobalQuests[0]->IsCompleted);
    EXPECT_TRUE(config_->DailyQuests[0]->IsCompleted);
    EXPECT_FALSE(config_->GlobalQuestsRewardsAvailable());
    bus_->GameWon();
    EXPECT_TRUE(grants_.empty());
}

TEST_F(QuestFixture, SavedGlobalProgressLoadsEarlierStagesAsReached) {
    // Only the current index and its progress are stored. Stage 0 counts as completed because it
    // lies before index 1, and stage 1 because its saved 2 meets its requirement of 2.
    data_->SetInt(core::save::SaveKeys::GlobalQuestCurrentStage(0), 1);
    data_->SetFloat(core::save::SaveKeys::GlobalQuestCurrentStageProgress(0), 2.0f);
    config_->GlobalQuests = {Quest("g", QuestKind::GameModeWin, {1.0f, 2.0f, 3.0f})};
    Start();
    const auto& stages = config_->GlobalQuests[0]->Stages;
    EXPECT_TRUE(stages[0]->IsCompleted);
    EXPECT_TRUE(stages[1]->IsCompleted) << "reached, waiting to be claimed";
    EXPECT_FALSE(config_->GlobalQuests[0]->IsCompleted);
    EXPECT_TRUE(config_->GlobalQuestsRewardsAvailable());
}

}  // namespace
}  // namespace questtest
