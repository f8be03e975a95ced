// Score updates against the embedded game server over loopback HTTP, next to an empty
// request to the same server and to the same update on the server's store alone (its data
// file, and in memory). Goal: p99 of an update under 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlWebClient.h"
#include "engine/net/WebAwaiter.h"
#include "engine/tasks/TaskScheduler.h"
#include "platform/gameserver/EmbeddedGameServer.h"
#include "platform/gameserver/GameServerStore.h"
#include "services/leaderboard/NakamaClient.h"
#include "services/leaderboard/NakamaConstants.h"

namespace {

using services::leaderboard::NakamaClient;
using services::leaderboard::NakamaSession;
using services::leaderboard::ScoreOperator;

// A server, a client and the frame loop that drives the client's coroutines, all in one process.
// The clock is declared before the loop and the scheduler because both are built from it, and the
// scheduler before the web client, which takes its main-thread handle. Members are destroyed in
// reverse, so these outlast their users.
struct Loopback {
    Loopback() {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "carparty_leaderboard_bench";
        // Leftovers of an earlier run would change the size of the database and with it the
        // timings.
        std::filesystem::remove_all(dir);
        platform::gameserver::EmbeddedGameServerOptions options;
        options.dataFile = dir / "game_server.db";
        options.serverKey = "bench-key";
        server = std::make_unique<platform::gameserver::EmbeddedGameServer>(options);
        server->Start();
        client = std::make_shared<NakamaClient>("http://127.0.0.1:" + std::to_string(server->Port()), "bench-key", web,
                                                scheduler);
        // Run can be used inside the constructor because the loop, the scheduler and their
        // connection are default member initialisers, complete before this body starts. The
        // session is then reused by each update, so signing in is not part of a sample.
        session = Run(client->AuthenticateCustomAsync("bench-device-0001", true));
    }
    // Frames until the task is done (real waits for the worker, no simulated time needed).
    template <typename T>
    T Run(engine::tasks::Task<T> task) {
        std::optional<T> result;
        // The lambda captures nothing: a coroutine keeps its parameters in its own frame, while
        // captures would die with the temporary lambda at the first suspension. The pointer to
        // `result` stays valid because Run does not leave the loop below before it is filled.
        scheduler.Start([](engine::tasks::Task<T> t, std::optional<T>* out) -> engine::tasks::Task<void> {
            out->emplace(co_await t);
        }(std::move(task), &result));
        // There is no time limit: a task that never completes keeps this loop running. The yield
        // gives the core to the worker threads and is skipped once the result is in, so it adds
        // nothing to the end of a sample.
        while (!result) {
            loop.RunFrame(0.0f);
            if (!result) std::this_thread::yield();
        }
        return std::move(*result);
    }

    engine::Clock clock;
    engine::FrameLoop loop{clock};
    engine::tasks::TaskScheduler scheduler{clock};
    engine::Connection tasksPhase = scheduler.ConnectTo(loop);
    std::shared_ptr<engine::net::CurlWebClient> web = std::make_shared<engine::net::CurlWebClient>(scheduler.MainThread());
    std::unique_ptr<platform::gameserver::EmbeddedGameServer> server;
    std::shared_ptr<NakamaClient> client;
    NakamaSession session;
};

// Processor time of the calling thread alone, in microseconds: 2 s and 500,000 ns give 2,000,000 +
// 500 = 2,000,500.
double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Sorts the caller's vector in place and takes the value at size * perMille / 1000, held to the
// last index: 1000 values at 990 give index 990. The vector must not be empty, since size() - 1
// would wrap around.
double Percentile(std::vector<double>& values, std::size_t perMille) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * perMille / 1000)];
}

// Sorts the samples in place, so their order in time is lost; with no samples it adds no counters.
// For 1000 samples p50, p90 and p99 are the values at indices 500, 900 and 990.
void ReportLatency(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["max_us"] = micros.back();
    // kIsRate divides the count by the measured time, which is wall time here because the callers
    // register with UseRealTime.
    state.counters["per_second"] = benchmark::Counter(static_cast<double>(micros.size()), benchmark::Counter::kIsRate);
}

void BM_ScoreUpdate(benchmark::State& state) {
    Loopback loopback;
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Run returns only when the answer has arrived, so one update is in flight at a time and a
        // sample holds no queueing behind earlier ones. It does include the frames pumped while
        // waiting.
        benchmark::DoNotOptimize(loopback.Run(loopback.client->WriteLeaderboardRecordAsync(
            loopback.session, services::leaderboard::NakamaConstants::LEADERBOARD_ID, 1, ScoreOperator::Increment)));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportLatency(state, micros);
}
BENCHMARK(BM_ScoreUpdate)->Iterations(1000)->UseRealTime();

void BM_EmptyRequest(benchmark::State& state) {
    Loopback loopback;
    std::vector<double> micros;
    for (auto _ : state) {
        engine::net::WebRequest request;
        request.url = "http://127.0.0.1:" + std::to_string(loopback.server->Port()) + "/healthcheck";
        // The clock starts after the request and its URL are built, so the sample covers sending,
        // waiting and resuming, not the string work.
        const auto start = std::chrono::steady_clock::now();
        // The request is passed by value and lives in the coroutine's frame across the wait; the
        // web client is passed by reference and is kept alive by `loopback`.
        benchmark::DoNotOptimize(loopback.Run([](engine::net::IWebClient& web, engine::net::WebRequest r)
                                                  -> engine::tasks::Task<engine::net::WebResponse> {
            co_return co_await engine::net::WebAwaiter(web, std::move(r));
        }(*loopback.web, std::move(request))));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportLatency(state, micros);
}
BENCHMARK(BM_EmptyRequest)->Iterations(1000)->UseRealTime();

// The same update straight on the server's store, without HTTP: the database's share.
void BM_StoreWrite(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "carparty_leaderboard_store_bench";
    std::filesystem::remove_all(dir);
    // Arg 1: the store in memory, to tell the disk's waits from the processor's.
    platform::gameserver::GameServerStore store(state.range(0) == 1 ? std::filesystem::path() : dir / "game_server.db");
    const platform::gameserver::ServerUser user = store.CreateUser("bench-device-0002", 0);
    std::vector<double> micros;
    std::vector<double> cpu;
    // A plain counter serves as the time of each write: every call gets a later value without
    // reading a clock.
    std::int64_t now = 1'700'000'000;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The processor reading sits inside the wall-clock interval, so a wall sample also
        // includes both thread-clock reads and the push into `cpu`, while a processor sample holds
        // the write alone.
        const double cpuStart = ThreadCpuMicros();
        benchmark::DoNotOptimize(store.WriteRecord(user.id, 1, platform::gameserver::ScoreOperator::Increment, ++now));
        cpu.push_back(ThreadCpuMicros() - cpuStart);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    ReportLatency(state, micros);
    // Time on the processor: what the write costs, apart from waiting for a core or the disk.
    state.counters["cpu_p99_us"] = Percentile(cpu, 990);
}
BENCHMARK(BM_StoreWrite)->Arg(0)->Arg(1)->Iterations(1000)->UseRealTime();

}  // namespace
