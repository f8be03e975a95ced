/*
 * Runs the save controllers for game statistics, the core loop and the review request against an
 * in-memory preference store, and compares the stored JSON text exactly. Building a controller
 * loads the record into its model, so a test that needs earlier data writes it before that. Later
 * changes are written back at once. The rating tests add a controller that turns a rating change
 * into a win or a loss and a played game.
 */
#include <gtest/gtest.h>

#include "core/stats/CoreLoopSaveController.h"
#include "core/stats/GameStatsSaveController.h"
#include "core/stats/MatchResultStatUpdateController.h"

namespace core::stats {
namespace {

// Every call opens a new store, so tests share no records.
std::shared_ptr<Data> MakeData() { return std::make_shared<Data>(engine::store::PreferenceStore::OpenInMemory()); }

TEST(GameStats, FirstRunStartsAtZeroWithWinRateZero) {
    auto data = MakeData();
    auto model = std::make_shared<GameStatsModel>();
    GameStatsSaveController controller(model, data);
    EXPECT_EQ(model->GamesPlayed(), 0);
    // With no games there is nothing to divide by, and the rate is defined as 0.
    EXPECT_FLOAT_EQ(model->WinRateNormalized(), 0.0f);
    // Loading defaults does not create the record; it appears with the first change.
    EXPECT_FALSE(data->HasKey("GameStats"));
}

TEST(GameStats, EveryChangeIsWrittenAsTheExactRecordAndFlushed) {
    auto data = MakeData();
    // The record is compared as text, so field names, their order and the lack of spaces are part
    // of the format.
    data->SetString("GameStats", R"({"Wins":2,"Losses":1,"GamesPlayed":3,"GamesStarted":4})");
    auto model = std::make_shared<GameStatsModel>();
    GameStatsSaveController controller(model, data);
    EXPECT_EQ(model->GamesStarted(), 4);
    model->AddGamesStarted(1);
    EXPECT_EQ(data->GetString("GameStats"), R"({"Wins":2,"Losses":1,"GamesPlayed":3,"GamesStarted":5})");
    EXPECT_FALSE(data->Store().HasUnsavedChanges());
    // 2 wins out of 3 finished games; the 5 started games do not enter the rate.
    EXPECT_FLOAT_EQ(model->WinRateNormalized(), 2.0f / 3.0f);
}

TEST(GameStats, UnreadableRecordReadsAsZeros) {
    auto data = MakeData();
    // Text that is not valid JSON must not make the controller's constructor fail; the model then
    // starts from zeros.
    data->SetString("GameStats", "{broken");
    auto model = std::make_shared<GameStatsModel>();
    GameStatsSaveController controller(model, data);
    EXPECT_EQ(model->Wins(), 0);
}

struct RatingCase {
    float change;
    int wins;
    int losses;
};

class MatchResultStats : public testing::TestWithParam<RatingCase> {};

TEST_P(MatchResultStats, RatingChangeDecidesWinOrLossThenCountsTheGame) {
    auto data = MakeData();
    auto stats = std::make_shared<GameStatsModel>();
    GameStatsSaveController save(stats, data);
    auto rating = std::make_shared<progressionservices::RatingModel>();
    MatchResultStatUpdateController controller(stats, rating);
    int updates = 0;
    engine::Connection c = stats->DataUpdated.Connect([&] { ++updates; });
    rating->AddRating(GetParam().change);
    EXPECT_EQ(stats->Wins(), GetParam().wins);
    EXPECT_EQ(stats->Losses(), GetParam().losses);
    EXPECT_EQ(stats->GamesPlayed(), 1);
    // One rating change raises two updates, first for the win or loss and then for the played
    // game, so a listener can briefly see one without the other.
    EXPECT_EQ(updates, 2);
    controller.Dispose();
    // After Dispose the controller no longer reacts to the rating, so the count stays at 1.
    rating->AddRating(5.0f);
    EXPECT_EQ(stats->GamesPlayed(), 1);
}

// A change of exactly 0 counts as a win, and a loss needs a negative one.
INSTANTIATE_TEST_SUITE_P(Cases, MatchResultStats,
                         testing::Values(RatingCase{12.0f, 1, 0}, RatingCase{0.0f, 1, 0}, RatingCase{-3.0f, 0, 1}));

TEST(CoreLoop, TwoMenuVisitsWithoutAMatchKeepTheCycleAndAMatchCountsOne) {
    auto data = MakeData();
    auto model = std::make_shared<CoreLoopModel>();
    CoreLoopSaveController save(model, data);
    CoreLoopStartController menu(model);
    menu.Initialize();
    // The second visit finds a cycle already started and leaves it as it is, with the id still 0.
    menu.Initialize();
    EXPECT_TRUE(model->CycleStarted());
    EXPECT_EQ(model->CycleId(), 0);
    EXPECT_EQ(data->GetString("CoreLoopData"), R"({"CycleStarted":true,"CycleId":0})");
    model->TryEndCycle();
    // The first call closes the cycle and moves the id from 0 to 1. The second finds none open and
    // must not count again.
    model->TryEndCycle();
    EXPECT_EQ(model->CycleId(), 1);
    EXPECT_EQ(data->GetString("CoreLoopData"), R"({"CycleStarted":false,"CycleId":1})");
    menu.Initialize();
    EXPECT_TRUE(model->CycleStarted());
}

TEST(GameStats, CountersLoadedAtTheIntLimitStayThereInsteadOfOverflowing) {
    auto data = MakeData();
    // 2147483647 is the largest 32-bit int, and adding to it would be signed overflow, which is
    // undefined in C++. The counters stop at the limit instead, also for a step larger than 1.
    data->SetString("GameStats", R"({"Wins":2147483647,"Losses":2147483647,"GamesPlayed":2147483647,"GamesStarted":2147483647})");
    auto model = std::make_shared<GameStatsModel>();
    GameStatsSaveController controller(model, data);
    model->AddWins(1);
    model->AddLosses(5);
    model->AddGamesPlayed(1);
    model->AddGamesStarted(1);
    EXPECT_EQ(model->Wins(), 2147483647);
    EXPECT_EQ(model->Losses(), 2147483647);
    EXPECT_EQ(model->GamesPlayed(), 2147483647);
    EXPECT_EQ(model->GamesStarted(), 2147483647);
}

TEST(CoreLoop, CycleIdLoadedAtTheIntLimitStaysThereWhenACycleEnds) {
    auto data = MakeData();
    data->SetString("CoreLoopData", R"({"CycleStarted":true,"CycleId":2147483647})");
    auto model = std::make_shared<CoreLoopModel>();
    CoreLoopSaveController controller(model, data);
    // The cycle still closes when the id has no room left, and the closed flag is saved with the
    // unchanged id.
    model->TryEndCycle();
    EXPECT_FALSE(model->CycleStarted());
    EXPECT_EQ(model->CycleId(), 2147483647);
    EXPECT_EQ(data->GetString("CoreLoopData"), R"({"CycleStarted":false,"CycleId":2147483647})");
}

TEST(Review, RequestIsSavedAsItsRecord) {
    auto data = MakeData();
    auto model = std::make_shared<GooglePlayReviewModel>();
    GooglePlayReviewController controller(model, data);
    EXPECT_FALSE(model->ReviewRequested());
    controller.OnReviewSuccess();
    EXPECT_EQ(data->GetString("ReviewData"), R"({"ReviewRequested":true})");
    // A second model over the same store proves that the flag is loaded from the record and not
    // just kept in memory.
    auto reloaded = std::make_shared<GooglePlayReviewModel>();
    GooglePlayReviewController again(reloaded, data);
    EXPECT_TRUE(reloaded->ReviewRequested());
}

}  // namespace
}  // namespace core::stats
