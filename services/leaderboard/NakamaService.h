#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/json/DateTime.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/leaderboard/LeaderboardRecord.h"
#include "services/leaderboard/NakamaAccount.h"
#include "services/leaderboard/NakamaClient.h"
#include "services/leaderboard/NakamaConnection.h"
#include "services/leaderboard/NakamaSession.h"

namespace services::leaderboard {

// The game's client of the leaderboard server: authenticates the device, keeps the
// connection, loads the account, makes sure the player has a record on
// "global_leaderboard", and offers the reads and writes the features need. It reconnects
// when the application comes back to the foreground (1 s wait, then a try every 5 s of
// real time until one succeeds or the application goes to the background again).
// Reads made while not connected give their offline values. Main thread only; the tasks it
// starts itself keep it alive until they end.
class NakamaService : public std::enable_shared_from_this<NakamaService> {
public:
    static constexpr int kMaxRecordsCount = 100;

    struct Options {
        // Unix seconds now, to tell an expired session; the system clock when empty.
        std::function<std::int64_t()> nowUnixSeconds;
        float reconnectFirstDelaySeconds = 1.0f;
        float reconnectRetrySeconds = 5.0f;
    };

    NakamaService(std::shared_ptr<NakamaClient> client, std::string deviceId, engine::tasks::TaskScheduler& scheduler,
                  Options options);
    NakamaService(std::shared_ptr<NakamaClient> client, std::string deviceId, engine::tasks::TaskScheduler& scheduler)
        : NakamaService(std::move(client), std::move(deviceId), scheduler, Options{}) {}
    ~NakamaService();

    // The first connection; any failure is logged as an error and the task ends normally.
    engine::tasks::Task<void> InitializeAsync(engine::tasks::CancellationToken token = {});

    bool IsConnected() const;
    // "..." while not connected; the chosen name (display name equal to the username), else "Player".
    std::string Username() const;
    std::string OwnerId() const;
    const std::optional<NakamaAccount>& Account() const { return account_; }
    const NakamaConnection& Connection() const { return *connection_; }

    // The player's score text: "..." offline, "0" when blank, "-1" without a record.
    engine::tasks::Task<std::string> GetScore(engine::tasks::CancellationToken token = {});
    // The player's rank text: "" offline, "-1" when blank or without a record.
    engine::tasks::Task<std::string> GetRank(engine::tasks::CancellationToken token = {});
    engine::tasks::Task<std::optional<engine::json::DateTime>> GetSeasonExpire();
    // Adds (0 or more) or subtracts the whole part of the amount; a non-finite amount is ignored.
    engine::tasks::Task<void> AddOrSubtractScore(float ratingToAdd);
    // `recordsCount` is clamped to 1..100; nothing on failure (logged).
    engine::tasks::Task<std::optional<std::vector<LeaderboardRecord>>> GetLeaderboardAsync(
        int recordsCount, engine::tasks::CancellationToken token = {});
    engine::tasks::Task<std::optional<std::vector<LeaderboardRecord>>> GetLeaderboardAroundOwnerAsync(
        int recordsCount, engine::tasks::CancellationToken token = {});
    // False for a name the rules refuse or the server refuses (a taken name among them).
    engine::tasks::Task<bool> TryUpdateUsername(std::string username);
    engine::tasks::Task<void> LoadAccountAsync();

    // The application went to the background (cancels a reconnection) or came back (starts
    // one when the connection is down).
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool focus);
    bool IsReconnecting() const { return reconnecting_; }

    // Cancels any reconnection, drops the AccountUpdated subscribers and forgets the session.
    void Dispose();

    engine::Event<const NakamaAccount&> AccountUpdated;
    engine::Event<> Initialized;

private:
    engine::tasks::Task<NakamaSession> Authenticate(engine::tasks::CancellationToken token);
    engine::tasks::Task<void> CheckEmptyLeaderboard(engine::tasks::CancellationToken token);
    engine::tasks::Task<std::vector<LeaderboardRecord>> OwnRecord(engine::tasks::CancellationToken token);
    void Initialize();
    void CancelReconnection();
    void CheckAndReconnect();
    static engine::tasks::Task<void> ReinitializeAsync(std::shared_ptr<NakamaService> self);
    std::int64_t NowUnixSeconds() const;

    std::shared_ptr<NakamaClient> client_;
    std::unique_ptr<NakamaConnection> connection_;
    std::string deviceId_;
    engine::tasks::TaskScheduler& scheduler_;
    Options options_;
    std::optional<NakamaSession> session_;
    std::optional<NakamaAccount> account_;
    bool reconnecting_ = false;
    std::unique_ptr<engine::tasks::CancellationSource> reconnection_;
    engine::Connection errorSubscription_;
};

}  // namespace services::leaderboard
