/*
 * Runs a NakamaService against a server on the local machine and checks what a player would see:
 * name, score, rank, season end and behaviour when the server goes away. A typical test connects
 * by device id, awaits one call at a time, then compares the returned text and counts log lines.
 * Server, clock, scheduler and log come from the harness and are shared by the services within a
 * test, so stopping the server or moving the clock affects them together. The closing table test
 * needs no server and covers time parsing alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/leaderboard/NakamaErrors.h"
#include "services/leaderboard/ParseNakamaTime.h"
#include "tests/services/leaderboard/LoopbackHarness.h"

namespace services::leaderboard {
namespace {

using testing::LoopbackHarness;

// Adds nothing to the harness but a suite name. GoogleTest builds a new fixture object for each
// test, so state held in its members does not carry over.
class NakamaServiceTest : public LoopbackHarness {};

TEST_F(NakamaServiceTest, FirstConnectionAuthenticatesSeedsARecordOfZeroAndShowsAnUnnamedPlayer) {
    int initialized = 0;
    auto service = MakeService("device-aaaa-0001");
    // Subscribed before InitializeAsync, because the signal is raised while that call runs and a
    // later subscriber would count 0.
    engine::Connection c = service->Initialized.Connect([&] { ++initialized; });
    Await(service->InitializeAsync());

    ASSERT_TRUE(service->IsConnected()) << LogText();
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(service->OwnerId().empty());
    EXPECT_EQ(service->Username(), "Player");
    // Scores and ranks travel as text. The first sign-in already writes a record of 0, which is
    // why a player who never scored has rank 1 on an otherwise empty board.
    EXPECT_EQ(Await(service->GetScore()), "0");
    EXPECT_EQ(Await(service->GetRank()), "1");
    // Nothing secret reaches the log: not the device id, not the server key.
    EXPECT_EQ(LogText().find("device-aaaa-0001"), std::string::npos);
    EXPECT_EQ(LogText().find(testing::kServerKey), std::string::npos);
}

TEST_F(NakamaServiceTest, SameDeviceGetsTheSameAccountAndARestartedServerKeepsTheRecord) {
    auto first = Connected("device-restart-01");
    Await(first->AddOrSubtractScore(42.0f));
    const std::string owner = first->OwnerId();

    // The fixture lets go of the old server before StartServer makes the next, so the account and
    // the 42 must come from storage that outlives the server object.
    server->Stop();
    server.reset();
    StartServer();
    auto second = Connected("device-restart-01");
    EXPECT_EQ(second->OwnerId(), owner);
    EXPECT_EQ(Await(second->GetScore()), "42");
}

// One step of a running sequence: the amount to add, and the text GetScore must return afterwards.
// A step starts from the score the previous one left.
struct ScoreStep {
    float amount;
    const char* scoreAfter;
};

// Fractions are cut toward zero, not rounded down: 12.7 adds 12, then -5.9 takes away 5 and leaves
// 7, where rounding down would take 6. Taking 100 from 7 stops at 0. 1e30 is finite but far above
// the 64-bit maximum, so it is clamped, and adding it again must not wrap to a negative score.
TEST_F(NakamaServiceTest, ScoreChangesAddAndSubtractWholePartsStopAtZeroAndIgnoreNonFiniteAmounts) {
    auto service = Connected("device-score-0001");
    const std::vector<ScoreStep> steps = {
        {12.7f, "12"},  // fraction dropped
        {-5.9f, "7"},   // a decrement of 5
        {0.0f, "7"},    // an increment of 0
        {-100.0f, "0"},  // no negative scores
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {30.0f, "30"},
        {1e30f, "9223372036854775807"},  // clamped to the 64-bit range
        {1e30f, "9223372036854775807"},  // and stays there
    };
    // One service goes through the whole list, so reordering or inserting a step changes the
    // expected text of those after it.
    for (const ScoreStep& step : steps) {
        Await(service->AddOrSubtractScore(step.amount));
        EXPECT_EQ(Await(service->GetScore()), step.scoreAfter) << "after " << step.amount;
    }
    // NaN and infinity log one line each. The two 1e30 steps are finite and must not add to this
    // count.
    EXPECT_EQ(LogCount("not a finite number"), 2);
}

TEST_F(NakamaServiceTest, RanksGoByScoreThenEarlierUpdateAndListsShowTopAndAroundTheOwner) {
    // Scores 50, 40, 40 (b updated before c), 30, 20, 10.
    std::vector<std::shared_ptr<NakamaService>> players;
    // In order of connection, not of rank. Players 0 to 5 end at ranks 2, 1, 3, 4, 5 and 6;
    // players 0 and 2 both have 40, and player 0 leads because its update came first.
    const std::vector<float> scores = {40, 50, 40, 30, 20, 10};
    for (std::size_t i = 0; i < scores.size(); ++i) {
        players.push_back(Connected("device-rank-000" + std::to_string(i)));
        Await(players.back()->AddOrSubtractScore(scores[i]));
    }
    EXPECT_EQ(Await(players[1]->GetRank()), "1");
    EXPECT_EQ(Await(players[0]->GetRank()), "2");
    EXPECT_EQ(Await(players[2]->GetRank()), "3");
    EXPECT_EQ(Await(players[5]->GetRank()), "6");

    // Asked by the player at rank 4, who is outside the top three, so the result shows that the
    // list does not depend on who asks.
    const auto top = Await(players[3]->GetLeaderboardAsync(3));
    ASSERT_TRUE(top.has_value());
    ASSERT_EQ(top->size(), 3u);
    EXPECT_EQ((*top)[0].OwnerId, players[1]->OwnerId());
    EXPECT_EQ((*top)[1].OwnerId, players[0]->OwnerId());
    EXPECT_EQ((*top)[2].Score, "40");
    // Equal scores do not share a rank: the second 40 is at 3, not at 2.
    EXPECT_EQ((*top)[2].Rank, "3");

    // A window of 3 centred on rank 4; at the bottom it shifts up to stay 3 long.
    const auto around = Await(players[3]->GetLeaderboardAroundOwnerAsync(3));
    ASSERT_TRUE(around.has_value());
    ASSERT_EQ(around->size(), 3u);
    EXPECT_EQ((*around)[0].Rank, "3");
    EXPECT_EQ((*around)[1].OwnerId, players[3]->OwnerId());
    EXPECT_EQ((*around)[2].Rank, "5");
    // Centred on rank 6 the window would be 5 to 7. There is no rank 7, so it moves to 4 to 6 with
    // the owner last.
    const auto bottom = Await(players[5]->GetLeaderboardAroundOwnerAsync(3));
    ASSERT_TRUE(bottom.has_value());
    EXPECT_EQ(bottom->front().Rank, "4");
    EXPECT_EQ(bottom->back().OwnerId, players[5]->OwnerId());

    // The count is clamped to 1..100.
    EXPECT_EQ(Await(players[0]->GetLeaderboardAsync(0))->size(), 1u);
    // A count of 1000 is cut to 100, and the board's six records are then all there is to return.
    EXPECT_EQ(Await(players[0]->GetLeaderboardAsync(1000))->size(), scores.size());
}

TEST_F(NakamaServiceTest, AChosenNameShowsAndATakenNameIsRefusedWithItsStatus) {
    auto first = Connected("device-name-00001");
    auto second = Connected("device-name-00002");
    int updates = 0;
    // Subscribed after the connection is made, so the count covers the rename alone.
    engine::Connection c = first->AccountUpdated.Connect([&](const NakamaAccount&) { ++updates; });

    EXPECT_TRUE(Await(first->TryUpdateUsername("Racer")));
    EXPECT_EQ(first->Username(), "Racer");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(LogCount("Success UpdateUsernameAsync"), 1);

    // A refusal by the server comes back as false, not as an exception. The old name stays, and
    // the log carries the server's message followed by status 409, the HTTP code for a conflict.
    EXPECT_FALSE(Await(second->TryUpdateUsername("Racer")));
    EXPECT_EQ(second->Username(), "Player");
    EXPECT_EQ(LogCount("Error updating username: Username is already in use. 409"), 1) << LogText();

    // Both players have a score of 0, so the record seeded earlier, that of the first service,
    // leads. The second service reads it, which shows that the new name reached the server.
    const auto top = Await(second->GetLeaderboardAsync(10));
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->front().Username, "Racer");
}

TEST_F(NakamaServiceTest, NamesThatAreNotCleanTextAreRefusedBeforeAnyRequest) {
    auto service = Connected("device-name-00003");
    // The limit counts UTF-16 units, not bytes or characters. The last entry is ten characters of
    // two units each plus an x: 21 units in 11 characters. The accepted name below is 26 bytes but
    // 20 units. The explicit length of 8 keeps the text after the zero byte, where a plain C
    // string would end.
    const std::vector<std::string> names = {
        "",
        "tab\there",
        "bell\a",
        std::string("nul\0byte", 8),
        "\xC3\x28",           // broken UTF-8
        "\xED\xA0\x80",       // a surrogate
        std::string(21, 'x'),  // over the 20-unit limit
        "\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97"
        "\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97\xF0\x9F\x9A\x97x",  // 21 UTF-16 units
    };
    for (const std::string& name : names) EXPECT_FALSE(Await(service->TryUpdateUsername(name))) << name;
    EXPECT_EQ(service->Username(), "Player");
    // Twenty units, Cyrillic included, are fine.
    EXPECT_TRUE(Await(service->TryUpdateUsername("Гонщик_1234567890123")));
}

TEST_F(NakamaServiceTest, SeasonEndIsTheNextMondayAndANewSeasonStartsFromAFreshRecord) {
    // The session has to outlive the seven-day jump below, or the read after it would be refused
    // instead of answering for the new season.
    server->SetSessionSeconds(30 * 24 * 3600);
    auto service = Connected("device-season-001");
    Await(service->AddOrSubtractScore(25.0f));
    const auto expiry = Await(service->GetSeasonExpire());
    ASSERT_TRUE(expiry.has_value());
    EXPECT_EQ(expiry->ToIsoString(), "2027-01-04T00:00:00Z");

    SetNow(Now() + 7 * 24 * 3600);
    // The old 25 no longer counts and nothing has been written for the new season yet. "-1" stands
    // for that missing record, distinct from a seeded "0".
    EXPECT_EQ(Await(service->GetScore()), "-1");
    // The next seeding (a reconnection's) writes 0 again.
    auto again = Connected("device-season-001");
    EXPECT_EQ(Await(again->GetScore()), "0");
    EXPECT_EQ(Await(again->GetSeasonExpire())->ToIsoString(), "2027-01-11T00:00:00Z");
}

TEST_F(NakamaServiceTest, AnUnreachableServerLeavesTheOfflineValuesAndTheGameGoesOn) {
    // Keeps a port that was just in use, so that once the server stops the client has a real
    // address with nobody listening.
    const int closedPort = server->Port();
    server->Stop();
    auto service = MakeService("device-offline-01", MakeClient("http://127.0.0.1:" + std::to_string(closedPort)));
    // Await passes on a task's exception, as the EXPECT_THROW tests rely on, so reaching the next
    // line shows that a failed first connection stays inside InitializeAsync.
    Await(service->InitializeAsync());

    EXPECT_FALSE(service->IsConnected());
    EXPECT_EQ(LogCount("the first connection failed"), 1) << LogText();
    EXPECT_EQ(service->Username(), "...");
    EXPECT_EQ(service->OwnerId(), "");
    // Without a first connection the reads give placeholders instead of throwing: "..." for score
    // and name, empty text for rank and owner, no value for the season end and the lists. Adding
    // to the score just completes.
    EXPECT_EQ(Await(service->GetScore()), "...");
    EXPECT_EQ(Await(service->GetRank()), "");
    EXPECT_FALSE(Await(service->GetSeasonExpire()).has_value());
    Await(service->AddOrSubtractScore(5.0f));
    EXPECT_FALSE(Await(service->GetLeaderboardAsync(10)).has_value());
    EXPECT_FALSE(Await(service->GetLeaderboardAroundOwnerAsync(10)).has_value());
    EXPECT_EQ(LogCount("Error get Leaderboard: "), 2);
}

TEST_F(NakamaServiceTest, ReconnectsAfterTheServerComesBackRetryingEveryFiveSeconds) {
    auto service = Connected("device-reconn-001");
    int initialized = 0;
    // Connected has already finished the first sign-in, so the 1 expected at the end comes from
    // the reconnection.
    engine::Connection c = service->Initialized.Connect([&] { ++initialized; });

    server->Stop();
    // A service that was connected does throw when the server is gone. The failed call also leaves
    // it marked as disconnected, the state from which the resume below starts reconnecting.
    EXPECT_THROW(Await(service->AddOrSubtractScore(1.0f)), NakamaTransportError);
    EXPECT_FALSE(service->IsConnected());
    EXPECT_EQ(LogCount("Nakama connection error"), 1);

    ClearLog();
    service->OnApplicationFocus(true);
    EXPECT_TRUE(service->IsReconnecting());
    // Tries at 1 s, 7 s and 13 s of real time.
    RunSeconds(14.0);
    EXPECT_EQ(LogCount("Failed to reconnect to Nakama: "), 3) << LogText();
    // A second resume while one runs starts nothing new.
    service->OnApplicationFocus(true);

    // The fourth try is due at 19 s, so 14 s held exactly three. With the server back, that next
    // try succeeds and the count of failures stays at 3.
    ASSERT_TRUE(server->Start());
    EXPECT_TRUE(RunUntil([&] { return service->IsConnected() && !service->IsReconnecting(); }));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(LogCount("Failed to reconnect to Nakama: "), 3);
    // The failed addition of 1 is not kept and sent again after reconnecting.
    EXPECT_EQ(Await(service->GetScore()), "0");
}

TEST_F(NakamaServiceTest, GoingToTheBackgroundCancelsAReconnectionAndTheNextResumeStartsAgain) {
    auto service = Connected("device-reconn-002");
    server->Stop();
    EXPECT_THROW(Await(service->AddOrSubtractScore(1.0f)), NakamaTransportError);
    // The server is up again before the resume, so only the cancellation can keep the service
    // offline.
    ASSERT_TRUE(server->Start());

    service->OnApplicationFocus(true);
    // Half a second is short of the first try at 1 s, so the pause arrives while the reconnection
    // is still waiting.
    RunSeconds(0.5);
    service->OnApplicationPause(true);
    // The pause only asks for the cancellation; the flag clears as the loop runs on.
    EXPECT_TRUE(RunUntil([&] { return !service->IsReconnecting(); }));
    EXPECT_EQ(LogCount("Reconnection cancelled"), 1);
    // Long enough for the first try to have happened. A reconnection that survived the pause would
    // have connected by now.
    RunSeconds(3.0);
    EXPECT_FALSE(service->IsConnected());

    service->OnApplicationPause(false);
    EXPECT_TRUE(RunUntil([&] { return service->IsConnected(); }));
}

TEST_F(NakamaServiceTest, AnExpiredSessionIsReplacedWhenReconnecting) {
    // With 60-second sessions, moving the clock by 120 seconds makes the first one expire.
    server->SetSessionSeconds(60);
    auto service = Connected("device-expiry-001");
    Await(service->AddOrSubtractScore(9.0f));

    SetNow(Now() + 120);
    // The server now refuses the old session.
    EXPECT_THROW(Await(service->GetScore()), NakamaApiError);
    server->Stop();
    // The refusal above is a NakamaApiError, because the server answered. With the server stopped
    // the call fails as a transport error instead, and a resume can then start a reconnection.
    EXPECT_THROW(Await(service->AddOrSubtractScore(1.0f)), NakamaTransportError);
    ASSERT_TRUE(server->Start());

    service->OnApplicationFocus(true);
    EXPECT_TRUE(RunUntil([&] { return service->IsConnected() && !service->IsReconnecting(); }));
    // The new session belongs to the same account: the 9 is still there, without the addition that
    // failed.
    EXPECT_EQ(Await(service->GetScore()), "9");
}

TEST_F(NakamaServiceTest, AFailingReadEndsOnlyItsOwnTask) {
    auto service = Connected("device-failing-01");
    server->Stop();
    // The service is passed as a parameter so that the coroutine frame holds its own copy. A
    // capture would live in the temporary lambda, which is destroyed at the end of this statement
    // while the task still runs.
    scheduler.Start(
        [](std::shared_ptr<NakamaService> s) -> engine::tasks::Task<void> { co_await s->GetRank(); }(service),
        "rank read");
    // Nobody awaits this task, so its exception ends in a log line with the task's name.
    EXPECT_TRUE(RunUntil([&] { return LogCount("rank read") > 0; }));
    // The loop runs on and other work still completes.
    EXPECT_EQ(Await(service->GetScore()), "...");
}

struct TimeCase {
    const char* text;
    const char* iso;  // nullptr: fails
};

// Blank text gives the year-one default without a zone, plain digits count as Unix seconds in UTC,
// and a date text keeps its own offset. 99999999999999999 fits in 64 bits but lies billions of
// years ahead, so it is refused. "12abc" must fail as a whole, not be read as 12.
TEST(ParseNakamaTime, ReadsBlankUnixSecondsAndDateTextsAndRefusesTheRest) {
    const std::vector<TimeCase> cases = {
        {"", "0001-01-01T00:00:00"},
        {"   ", "0001-01-01T00:00:00"},
        {"0", "1970-01-01T00:00:00Z"},
        {"1799020800", "2027-01-04T00:00:00Z"},
        {"2027-01-04T00:00:00Z", "2027-01-04T00:00:00Z"},
        {"2027-01-04T03:00:00+03:00", "2027-01-04T03:00:00+03:00"},
        {"99999999999999999", nullptr},
        {"next monday", nullptr},
        {"12abc", nullptr},
    };
    for (const TimeCase& c : cases) {
        if (c.iso) {
            EXPECT_EQ(ParseNakamaTime(c.text).ToIsoString(), c.iso) << c.text;
            continue;
        }
        // Caught by hand because the message is checked too: it must repeat the rejected text.
        // ADD_FAILURE is reached only if nothing was thrown.
        try {
            ParseNakamaTime(c.text);
            ADD_FAILURE() << "parsed " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Failed to parse time: ") + c.text);
        }
    }
}

}  // namespace
}  // namespace services::leaderboard
