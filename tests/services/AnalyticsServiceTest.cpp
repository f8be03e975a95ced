/*
 * Checks what AnalyticsService sends by putting a recording provider behind kalden::Analytics and
 * reading back the name and values of each captured call. The parameterized catalogue sends one
 * event per row and compares it with the expected JSON. The remaining tests send sequences,
 * because the service keeps window state between its static calls and that state decides whether
 * an action goes out. The analytics logic must be installed before anything is sent, and both it
 * and the window state are reset around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "services/analytics/AnalyticsService.h"
#include "services/kalden/Analytics.h"
#include "tests/services/RecordingAnalyticsProvider.h"

namespace {

using services::analytics::AnalyticsService;
using services::analytics::RewardSource;
using services::analytics::WindowInteraction;
using Json = kalden::EventValues;

// gtest builds a new fixture object for each test, but the installed logic and the window state
// are static and outlive it, so SetUp and TearDown have to handle them explicitly.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder_ = std::make_shared<test::RecordingAnalyticsProvider>();
        // The recorder is the sole provider, so one sent event gives exactly one recorded call and
        // the size checks can be exact.
        kalden::AnalyticsLogic::ProviderList providers{{kalden::AnalyticsProviderType::AppMetrica, recorder_}};
        kalden::Analytics::Install(std::make_unique<kalden::AnalyticsLogic>(kalden::AnalyticsSettings{}, providers));
        // An action flag left by an earlier test would swallow the first action of this one,
        // making results depend on test order.
        AnalyticsService::ResetWindowState();
    }
    void TearDown() override {
        kalden::Analytics::Reset();
        AnalyticsService::ResetWindowState();
    }
    // A live view of the recorder's list. Tests assert the size before indexing, since reading
    // past the end of a vector is undefined.
    const std::vector<test::RecordingAnalyticsProvider::Call>& Calls() const { return recorder_->calls; }

    std::shared_ptr<test::RecordingAnalyticsProvider> recorder_;
};

// One row of the catalogue. The label becomes the test name suffix, so it must be unique and made
// of letters, digits and underscores; level_finish appears twice, which is why label and event are
// separate fields.
struct CatalogueCase {
    const char* label;
    // Kept as a callable because rows are not built inside the test: the send has to run after
    // SetUp has installed the recorder.
    std::function<void()> send;
    const char* event;
    // A JSON object for a dictionary event, a JSON string for a single-value event.
    Json expected;
};

class CatalogueTest : public AnalyticsServiceTest, public ::testing::WithParamInterface<CatalogueCase> {};

TEST_P(CatalogueTest, SendsTheEventWithItsParametersInOrderAndTypes) {
    const CatalogueCase& c = GetParam();
    c.send();
    // Fatal on purpose: with no recorded call, the index below would read past the end.
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].name, c.event);
    // ordered_json compares member order and number kinds (integer against text).
    EXPECT_EQ(Calls()[0].values.dump(), c.expected.dump());
    // The dump comparison already tells 7 from "7"; this loop adds the name of the offending key
    // to the failure. Single-value events hold a plain string and have no members to walk.
    if (c.expected.is_object()) {
        for (const auto& [key, value] : c.expected.items()) {
            EXPECT_EQ(Calls()[0].values[key].is_number_integer(), value.is_number_integer()) << key;
        }
    }
}

using core::progressionservices::QuestType;
using core::state::MatchResultAnalytic;

// Times are cut to whole seconds, not rounded: 65.9f is expected as 65, and 0.2f as 0, which is
// still sent as a member. The reward trail row passes "chain0_reward3" and expects the prefix
// "collect_" in front of it. Window events carry a bare string instead of an object. Member order
// in each expected object matters, so a new row must list its parameters in sending order.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, CatalogueTest,
    ::testing::Values(
        CatalogueCase{"level_start", [] { AnalyticsService::SendLevelStart("sumo", 7); }, "level_start",
                      Json{{"level_name", "sumo"}, {"level_count", 7}}},
        CatalogueCase{"level_finish_fall",
                      [] { AnalyticsService::SendLevelFinish("cube", 3, MatchResultAnalytic::Fall, 65.9f, 40, 1); },
                      "level_finish",
                      Json{{"level_name", "cube"}, {"level_count", 3}, {"result", "fall"}, {"time", 65},
                           {"progress", 40}, {"continue", 1}}},
        CatalogueCase{"level_finish_game_closed",
                      [] { AnalyticsService::SendLevelFinish("m", 1, MatchResultAnalytic::GameClosed, 0.2f, 0, 0); },
                      "level_finish",
                      Json{{"level_name", "m"}, {"level_count", 1}, {"result", "game_closed"}, {"time", 0},
                           {"progress", 0}, {"continue", 0}}},
        CatalogueCase{"level_playtime", [] { AnalyticsService::SendLevelPlaytime("hunter"); }, "level_playtime",
                      Json{{"level_name", "hunter"}}},
        CatalogueCase{"car_unlock", [] { AnalyticsService::SendCarUnlock("oka", "specific_free"); }, "car_unlock",
                      Json{{"car_name", "oka"}, {"unlock_type", "specific_free"}}},
        CatalogueCase{"case_receive",
                      [] { AnalyticsService::SendCaseReceive(RewardSource::DailyReward, "gold", "random_daily_reward_free", 2); },
                      "case_receive",
                      Json{{"case_point", "daily_reward"}, {"case_name", "gold"},
                           {"receive_type", "random_daily_reward_free"}, {"amount", 2}}},
        CatalogueCase{"case_reward", [] { AnalyticsService::SendCaseReward("gold", "wheel_7"); }, "case_reward",
                      Json{{"case_name", "gold"}, {"reward_id", "wheel_7"}}},
        CatalogueCase{"bonus", [] { AnalyticsService::SendBonus(4); }, "bonus", Json{{"bonus_id", 4}}},
        CatalogueCase{"quest_complete", [] { AnalyticsService::SendQuestComplete("win3", QuestType::Soft); },
                      "quest_complete", Json{{"quest_name", "win3"}, {"quest_type", "soft"}}},
        CatalogueCase{"quest_reward_claimed",
                      [] { AnalyticsService::SendQuestRewardClaimed("win3", QuestType::Hard); }, "quest_reward_claimed",
                      Json{{"quest_name", "win3"}, {"quest_type", "hard"}}},
        CatalogueCase{"daily_reward", [] { AnalyticsService::SendDailyReward(5); }, "daily_reward", Json{{"day", 5}}},
        CatalogueCase{"reward_trail_collect", [] { AnalyticsService::SendRewardTrail(std::string_view("chain0_reward3")); },
                      "reward_trail", Json("collect_chain0_reward3")},
        CatalogueCase{"quests_open", [] { AnalyticsService::SendQuests(WindowInteraction::WindowOpen); }, "quests",
                      Json("window_open")},
        CatalogueCase{"profile_close", [] { AnalyticsService::SendProfile(WindowInteraction::WindowClose); },
                      "profile", Json("window_close")},
        CatalogueCase{"game_action", [] { AnalyticsService::SendGame(WindowInteraction::Action); }, "game",
                      Json("action")}),
    [](const ::testing::TestParamInfo<CatalogueCase>& info) { return std::string(info.param.label); });

// Five sends give four calls: the second action is swallowed because one was already sent since
// the open, and the close clears that mark so the last action passes.
TEST_F(AnalyticsServiceTest, OneActionBetweenAnOpenAndItsClose) {
    AnalyticsService::SendGarage(WindowInteraction::WindowOpen);
    AnalyticsService::SendGarage(WindowInteraction::Action);
    AnalyticsService::SendGarage(WindowInteraction::Action);
    AnalyticsService::SendGarage(WindowInteraction::WindowClose);
    AnalyticsService::SendGarage(WindowInteraction::Action);
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].values, "window_open");
    EXPECT_EQ(Calls()[1].values, "action");
    EXPECT_EQ(Calls()[2].values, "window_close");
    EXPECT_EQ(Calls()[3].values, "action") << "after a close the next action counts again";
}

// These two windows do report open and close, as the catalogue rows show; just the action value is
// filtered out, without an error.
TEST_F(AnalyticsServiceTest, QuestsAndProfileNeverSendAnAction) {
    AnalyticsService::SendQuests(WindowInteraction::Action);
    AnalyticsService::SendProfile(WindowInteraction::Action);
    EXPECT_TRUE(Calls().empty());
}

// The close, not the open, re-arms the action. The first action is sent with no window open and
// sets the flag, both opens are sent without being merged, and the last action is dropped, which
// leaves three calls.
TEST_F(AnalyticsServiceTest, SecondOpenKeepsTheActionFlag) {
    AnalyticsService::SendTuning(WindowInteraction::Action);
    AnalyticsService::SendTuning(WindowInteraction::WindowOpen);
    AnalyticsService::SendTuning(WindowInteraction::WindowOpen);
    AnalyticsService::SendTuning(WindowInteraction::Action);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[1].values, "window_open");
    EXPECT_EQ(Calls()[2].values, "window_open");
}

// A shop interaction that passes the filter produces two calls, the interaction and then its open
// point. The repeated action is dropped together with its open point, so three sends give 2 + 2 +
// 0 = 4 calls.
TEST_F(AnalyticsServiceTest, ShopSendsItsOpenPointRightAfterASentInteraction) {
    AnalyticsService::SendShop(WindowInteraction::WindowOpen, RewardSource::PlusButton);
    AnalyticsService::SendShop(WindowInteraction::Action, RewardSource::PlusButton);
    AnalyticsService::SendShop(WindowInteraction::Action, RewardSource::PlusButton);
    ASSERT_EQ(Calls().size(), 4u);
    EXPECT_EQ(Calls()[0].name, "shop");
    EXPECT_EQ(Calls()[0].values, "window_open");
    EXPECT_EQ(Calls()[1].values.dump(), Json({{"open_point", "plus_button"}}).dump());
    EXPECT_EQ(Calls()[2].values, "action");
    EXPECT_EQ(Calls()[3].values.dump(), Json({{"open_point", "plus_button"}}).dump());
}

// Each line passes one value that has no text form: a None result, interaction 3, a None quest
// type and reward source 42. In the shop case the interaction itself is valid, yet the bad source
// holds back both calls, so no window_open goes out alone.
TEST_F(AnalyticsServiceTest, ValuesOutsideTheConversionsAreDroppedWithoutThrowing) {
    EXPECT_NO_THROW(AnalyticsService::SendLevelFinish("m", 1, MatchResultAnalytic::None, 1.0f, 0, 0));
    EXPECT_NO_THROW(AnalyticsService::SendGarage(static_cast<WindowInteraction>(3)));
    EXPECT_NO_THROW(AnalyticsService::SendQuestComplete("q", QuestType::None));
    EXPECT_NO_THROW(AnalyticsService::SendShop(WindowInteraction::WindowOpen, static_cast<RewardSource>(42)));
    // One check at the end is enough, since a call recorded by whichever of the four sends would
    // still be in the list.
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
