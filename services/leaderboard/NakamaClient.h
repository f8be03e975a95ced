#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/net/IWebClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/leaderboard/LeaderboardRecord.h"
#include "services/leaderboard/NakamaAccount.h"
#include "services/leaderboard/NakamaSession.h"

namespace services::leaderboard {

// The game server's REST interface. Every call resumes on the main thread; an error status
// throws NakamaApiError, an unreachable server or an unreadable answer NakamaTransportError.
// Answers are read defensively: wrong-typed members count as absent.
class NakamaClient {
public:
    struct RetryPolicy {
        // Authentication retries after a transport failure: base, 2 x base, 4 x base...
        int baseDelayMs = 3000;
        int maxRetries = 3;
    };

    // `baseUrl` as "https://host:port"; the server key goes as basic auth of the
    // authentication call only.
    NakamaClient(std::string baseUrl, std::string serverKey, std::shared_ptr<engine::net::IWebClient> web,
                 engine::tasks::TaskScheduler& scheduler, RetryPolicy retry);
    NakamaClient(std::string baseUrl, std::string serverKey, std::shared_ptr<engine::net::IWebClient> web,
                 engine::tasks::TaskScheduler& scheduler)
        : NakamaClient(std::move(baseUrl), std::move(serverKey), std::move(web), scheduler, RetryPolicy{}) {}

    engine::tasks::Task<NakamaSession> AuthenticateCustomAsync(std::string customId, bool create,
                                                               engine::tasks::CancellationToken token = {});
    engine::tasks::Task<NakamaAccount> GetAccountAsync(NakamaSession session, engine::tasks::CancellationToken token = {},
                                                       double timeoutSeconds = 10.0);
    engine::tasks::Task<void> UpdateAccountAsync(NakamaSession session, std::string username, std::string displayName);
    // Top records, `limit` 1..100.
    engine::tasks::Task<std::vector<LeaderboardRecord>> ListLeaderboardRecordsAsync(
        NakamaSession session, std::string leaderboardId, int limit, engine::tasks::CancellationToken token = {});
    engine::tasks::Task<std::vector<LeaderboardRecord>> ListLeaderboardRecordsAroundOwnerAsync(
        NakamaSession session, std::string leaderboardId, std::string ownerId, int limit,
        engine::tasks::CancellationToken token = {});
    engine::tasks::Task<LeaderboardRecord> WriteLeaderboardRecordAsync(NakamaSession session, std::string leaderboardId,
                                                                       std::int64_t score, ScoreOperator op);

    // An authenticated call was answered with success / the server could not be reached.
    // The connection state follows these.
    engine::Event<> AuthenticatedAnswer;
    engine::Event<const std::string&> TransportFailed;

private:
    engine::tasks::Task<std::string> Exchange(engine::net::WebRequest request, bool authenticated,
                                              engine::tasks::CancellationToken token);
    engine::net::WebRequest Request(engine::net::WebMethod method, const std::string& path,
                                    const NakamaSession* session, std::string body = {}) const;

    std::string baseUrl_;
    std::string serverKey_;
    std::shared_ptr<engine::net::IWebClient> web_;
    engine::tasks::TaskScheduler& scheduler_;
    RetryPolicy retry_;
};

}  // namespace services::leaderboard
