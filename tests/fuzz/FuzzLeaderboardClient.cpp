// The leaderboard client's reading of server answers: the first byte picks the call, the
// second the status code, the rest is the answer's body. Every answer gives a result or a
// NakamaApiError / NakamaTransportError, and the times in records read or fall back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/IWebClient.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/leaderboard/NakamaClient.h"
#include "services/leaderboard/NakamaErrors.h"
#include "services/leaderboard/NakamaSession.h"
#include "services/leaderboard/ParseNakamaTime.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {

using services::leaderboard::LeaderboardRecord;
using services::leaderboard::NakamaClient;
using services::leaderboard::NakamaSession;

// Answers every request with the fuzz input on the next frame, as the real client does.
class ScriptedWeb final : public engine::net::IWebClient {
public:
    engine::net::WebResponse answer;
    std::vector<std::function<void(const engine::net::WebResponse&)>> pending;
    void Send(engine::net::WebRequest, std::function<void(const engine::net::WebResponse&)> done) override {
        pending.push_back(std::move(done));
    }
    void AnswerAll() {
        auto calls = std::move(pending);
        pending.clear();
        for (auto& done : calls) done(answer);
    }
};

// A time that is no time is refused with std::invalid_argument, as its callers expect.
void ReadTimes(const std::vector<LeaderboardRecord>& records) {
    for (const LeaderboardRecord& record : records) {
        try {
            (void)services::leaderboard::ParseNakamaTime(record.ExpiryTime);
        } catch (const std::invalid_argument&) {
        }
    }
}

engine::tasks::Task<void> Call(NakamaClient& client, int which, bool* done) {
    NakamaSession session;
    session.Token = "a.b.c";
    session.UserId = "user";
    try {
        switch (which % 6) {
            case 0: (void)co_await client.AuthenticateCustomAsync("fuzz-device-0001", true); break;
            case 1: (void)co_await client.GetAccountAsync(session); break;
            case 2: co_await client.UpdateAccountAsync(session, "name", "name"); break;
            case 3: ReadTimes(co_await client.ListLeaderboardRecordsAsync(session, "global_leaderboard", 10)); break;
            case 4:
                ReadTimes(co_await client.ListLeaderboardRecordsAroundOwnerAsync(session, "global_leaderboard", "user", 5));
                break;
            default:
                ReadTimes({co_await client.WriteLeaderboardRecordAsync(session, "global_leaderboard", 5,
                                                                       services::leaderboard::ScoreOperator::Increment)});
                break;
        }
    } catch (const services::leaderboard::NakamaApiError&) {
    } catch (const services::leaderboard::NakamaTransportError&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "undeclared error: %s\n", e.what());
        __builtin_trap();
    }
    *done = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    if (size < 2) return 0;
    static constexpr long kStatuses[] = {200, 200, 200, 201, 400, 401, 404, 409, 500, 0};
    engine::Clock clock;
    engine::FrameLoop loop{clock};
    engine::tasks::TaskScheduler scheduler{clock};
    engine::Connection tasks = scheduler.ConnectTo(loop);
    auto web = std::make_shared<ScriptedWeb>();
    const long status = kStatuses[data[1] % std::size(kStatuses)];
    web->answer.completed = status != 0;
    web->answer.statusCode = status;
    web->answer.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    if (status == 0) web->answer.error = "connection refused";
    NakamaClient client("http://127.0.0.1:1", "defaultkey", web, scheduler, NakamaClient::RetryPolicy{1, 1});
    // The token the server handed out, read the way the client reads it.
    (void)NakamaSession::FromToken(web->answer.body);
    bool done = false;
    scheduler.Start(Call(client, data[0], &done), "fuzz");
    for (int frame = 0; frame < 120 && !done; ++frame) {
        loop.RunFrame(1.0f / 60.0f);
        web->AnswerAll();
    }
    if (!done) __builtin_trap();  // every answer ends the call within the retries
    return 0;
}
