/*
 * Checks which quest records QuestEventBus sends for a gameplay call, in what order and with which
 * increments. The fixture listens to both the progress and the rewrite event and flattens what
 * arrives into a single list of plain records, so order can be checked across the two events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/gameplayevents/QuestEventBus.h"

namespace core::gameplayevents {
namespace {

struct Progress {
    QuestKind kind;
    float increment;
    bool speed;
    float previous;
    float current;
    bool rewrite;
};

class QuestBusFixture : public testing::Test {
protected:
    QuestBusFixture() {
        connections_.Add(bus_.QuestValueProgress.Connect([this](QuestKind kind, const QuestInfo& info) { Record(kind, info, false); }));
        connections_.Add(
            bus_.QuestValueProgressRewrite.Connect([this](QuestKind kind, const QuestInfo& info) { Record(kind, info, true); }));
    }
    void Record(QuestKind kind, const QuestInfo& info, bool rewrite) {
        // QuestInfo is a variant. The increment can be read whichever alternative it holds, but
        // the speeds exist only in SpeedQuestInfo; for other alternatives get_if returns null and
        // the speed fields stay false and zero.
        Progress p{kind, ProgressIncrementOf(info), false, 0, 0, rewrite};
        if (const auto* speed = std::get_if<SpeedQuestInfo>(&info)) {
            p.speed = true;
            p.previous = speed->PreviousSpeed;
            p.current = speed->CurrentSpeed;
        }
        seen_.push_back(p);
    }

    QuestEventBus bus_;
    std::vector<Progress> seen_;
    engine::ConnectionList connections_;
};

// One touch feeds two opposite quests. The second record carries minus infinity instead of a
// count: added to any finite progress, it leaves nothing positive behind.
TEST_F(QuestBusFixture, TouchingAnEnemyCountsThenResetsDontTouchQuests) {
    bus_.PlayerTouchedEnemy();
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_EQ(seen_[0].kind, QuestKind::TouchCars);
    EXPECT_FLOAT_EQ(seen_[0].increment, 1.0f);
    EXPECT_EQ(seen_[1].kind, QuestKind::DontTouchCarsMinutes);
    EXPECT_TRUE(std::isinf(seen_[1].increment) && seen_[1].increment < 0);
}

// The 0.5 s step is sent as 0.5 to the seconds quest and as 0.5 / 60, about 0.0083, to the minutes
// quest. All three records carry both speeds, 50 and 70, so a listener can compare them with its
// own threshold.
TEST_F(QuestBusFixture, SpeedUpdateSendsThreeSpeedRecords) {
    bus_.UpdateSpeed(50.0f, 70.0f, 0.5f);
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].kind, QuestKind::ReachSpeed);
    EXPECT_FLOAT_EQ(seen_[0].increment, 1.0f);
    EXPECT_EQ(seen_[1].kind, QuestKind::KeepSpeedMinutes);
    EXPECT_FLOAT_EQ(seen_[1].increment, 0.5f / 60.0f);
    EXPECT_EQ(seen_[2].kind, QuestKind::KeepSpeedSeconds);
    EXPECT_FLOAT_EQ(seen_[2].increment, 0.5f);
    for (const Progress& p : seen_) {
        EXPECT_TRUE(p.speed);
        EXPECT_FLOAT_EQ(p.previous, 50.0f);
        EXPECT_FLOAT_EQ(p.current, 70.0f);
    }
}

// The 0.25 passes through unscaled, so UpdateGameTime expects minutes already. The car count
// travels on the rewrite event because 4 is a total that replaces the old value, not an amount to
// add.
TEST_F(QuestBusFixture, GameTimeAdvancesThreeMinuteQuestsAndCarCountRewrites) {
    bus_.UpdateGameTime(0.25f);
    bus_.UpdateUnlockedCarsCount(4);
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[0].kind, QuestKind::GameModePlayMinutes);
    EXPECT_EQ(seen_[1].kind, QuestKind::DontTouchCarsMinutes);
    EXPECT_EQ(seen_[2].kind, QuestKind::DontTouchTheMineMinutes);
    EXPECT_FLOAT_EQ(seen_[2].increment, 0.25f);
    EXPECT_EQ(seen_[3].kind, QuestKind::PurchaseCarsCount);
    EXPECT_TRUE(seen_[3].rewrite);
    EXPECT_FLOAT_EQ(seen_[3].increment, 4.0f);
}

// There is nothing to compare here: the test passes if every call returns with no listener
// connected, including the one given an id of -1.
TEST(QuestEventBus, EveryMethodIsHarmlessWithoutListeners) {
    QuestEventBus bus;
    bus.GameStarted();
    bus.GameWon();
    bus.PlayerJumped();
    bus.PlayerTouchedEnemy();
    bus.PlayerTouchedMine();
    bus.PlayerPassedTheBomb();
    bus.PlayerKnockedOffEnemy();
    bus.UpdateGameTime(1.0f);
    bus.UpdateSpeed(1, 2, 3);
    bus.NewDayLogin();
    bus.UpdateUnlockedCarsCount(2);
    bus.TrySelectNewDailyQuest();
    bus.SaveAllDailyQuests();
    bus.SaveSelectedDailyQuestId(-1);
    SUCCEED();
}

}  // namespace
}  // namespace core::gameplayevents
