/*
 * Runs a real server and a real HTTP client inside the test process while the test keeps control
 * of time. Two times are in play: the loop's clock, which moves 1/60 second a frame, and now_, the
 * Unix time that server and services read through callbacks and that stands still until SetNow. A
 * test starts a task and runs frames until it ends, with a short real sleep in each frame so that
 * the network side can answer. Log lines go to memory, where tests can search them.
 */
#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>

#include "core/Data.h"
#include "engine/loop/Clock.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/CurlWebClient.h"
#include "engine/store/PreferenceStore.h"
#include "engine/tasks/TaskScheduler.h"
#include "platform/gameserver/EmbeddedGameServer.h"
#include "services/leaderboard/NakamaClient.h"
#include "services/leaderboard/NakamaService.h"

namespace services::leaderboard::testing {

inline constexpr const char* kServerKey = "test-server-key";
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The embedded server on 127.0.0.1 in a fresh folder, a main loop on a simulated clock, the
// real libcurl client, and the log lines. Server and clients read `now` (Unix seconds).
class LoopbackHarness : public ::testing::Test {
protected:
    LoopbackHarness() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, which would turn into nested folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::path(CP_TEST_BINARY_DIR) / "loopback" / name;
        // The folder is emptied before the test and not after it, so the database of the last run
        // stays on disk.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Kept so that the destructor can put it back. The new sink writes to log_, a member, and
        // must not remain the default once the harness is gone. The swap comes before StartServer,
        // so that lines from the start are caught too.
        previousLogger_ = spdlog::default_logger();
        spdlog::set_default_logger(
            std::make_shared<spdlog::logger>("leaderboard-test", std::make_shared<spdlog::sinks::ostream_sink_mt>(log_)));
        StartServer();
    }
    ~LoopbackHarness() override {
        // Services hold a client that shares `web`. They are dropped first so that the reset below
        // can release the last share.
        services_.clear();
        // The client's kept-alive connection goes first, so the server stops at once.
        web.reset();
        server.reset();
        spdlog::set_default_logger(previousLogger_);
    }

    platform::gameserver::EmbeddedGameServerOptions ServerOptions() {
        platform::gameserver::EmbeddedGameServerOptions options;
        options.dataFile = dir_ / "game_server.db";
        options.serverKey = kServerKey;
        // The server can call this from a thread of its own while the test calls SetNow, which is
        // why now_ is atomic.
        options.now = [this] { return now_.load(); };
        return options;
    }
    // ASSERT_TRUE returns only from this function. When the constructor calls it, GoogleTest sees
    // the fatal failure and skips the test body.
    void StartServer() {
        server = std::make_unique<platform::gameserver::EmbeddedGameServer>(ServerOptions());
        ASSERT_TRUE(server->Start());
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(server->Port()); }

    std::shared_ptr<NakamaClient> MakeClient(std::string baseUrl = {}, NakamaClient::RetryPolicy retry = {1, 1}) {
        return std::make_shared<NakamaClient>(baseUrl.empty() ? BaseUrl() : baseUrl, kServerKey, web, scheduler, retry);
    }
    // The harness keeps a share of the service until its destructor, so the service lives on even
    // if the test drops its own pointer.
    std::shared_ptr<NakamaService> MakeService(const std::string& deviceId, std::shared_ptr<NakamaClient> client = {}) {
        NakamaService::Options options;
        options.nowUnixSeconds = [this] { return now_.load(); };
        auto service = std::make_shared<NakamaService>(client ? client : MakeClient(), deviceId, scheduler, options);
        services_.push_back(service);
        return service;
    }

    // Runs frames (and lets the web worker answer) until the task ends; its result, or the
    // exception it ended with. Fails the test after `frameLimit` frames.
    template <typename T>
    auto Await(engine::tasks::Task<T> task, int frameLimit = 3000) {
        using Result = std::conditional_t<std::is_void_v<T>, bool, T>;
        // A Task<void> has no value to store, so Result is then a bool that Runner sets to true.
        std::optional<Result> result;
        std::exception_ptr error;
        bool done = false;
        scheduler.Start(Runner<T, Result>(std::move(task), &result, &error, &done), "test");
        RunUntil([&] { return done; }, frameLimit);
        // The task's exception surfaces in the test's own call, so a test can catch or expect it
        // around Await.
        if (error) std::rethrow_exception(error);
        if constexpr (!std::is_void_v<T>) {
            // Reached only when the frame limit ran out, which RunUntil has already recorded as a
            // failure.
            if (!result) throw std::runtime_error("the task did not end");
            return std::move(*result);
        }
    }
    // A connected service for a device (its first connection done).
    std::shared_ptr<NakamaService> Connected(const std::string& deviceId) {
        auto service = MakeService(deviceId);
        Await(service->InitializeAsync());
        EXPECT_TRUE(service->IsConnected()) << LogText();
        return service;
    }
    template <typename Predicate>
    bool RunUntil(Predicate predicate, int frameLimit = 3000) {
        // The predicate is asked before the frame runs, so a condition that already holds costs no
        // frame.
        for (int frame = 0; frame < frameLimit; ++frame) {
            if (predicate()) return true;
            RunFrame();
        }
        ADD_FAILURE() << "not reached within " << frameLimit << " frames";
        return false;
    }
    void RunFrame() {
        // Simulated and real time are separate here: 3000 frames are 50 seconds on the clock but
        // may take as little as 0.9 real seconds, all of it sleep.
        loop.RunFrame(kFrameSeconds);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    // Counts seconds of the simulated clock. now_ does not move along, so anything that depends on
    // Unix time needs SetNow as well.
    void RunSeconds(double seconds) {
        const double end = clock.UnscaledTime() + seconds;
        while (clock.UnscaledTime() < end) RunFrame();
    }

    std::string LogText() const { return log_.str(); }
    int LogCount(const std::string& text) const {
        const std::string all = log_.str();
        int count = 0;
        // The search goes on one character after each hit, so overlapping hits count: "aa" is
        // found twice in "aaa".
        for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++count;
        return count;
    }
    void ClearLog() { log_.str(""); }
    void SetNow(std::int64_t seconds) { now_ = seconds; }
    std::int64_t Now() const { return now_; }
    const std::filesystem::path& Dir() const { return dir_; }

    // The order of these members matters, as they are built from top to bottom: loop and scheduler
    // take the clock, tasksPhase joins the scheduler to the loop, and web takes the scheduler's
    // main thread.
    engine::Clock clock;
    engine::FrameLoop loop{clock};
    engine::tasks::TaskScheduler scheduler{clock};
    engine::Connection tasksPhase = scheduler.ConnectTo(loop);
    std::shared_ptr<engine::net::CurlWebClient> web = std::make_shared<engine::net::CurlWebClient>(scheduler.MainThread());
    std::unique_ptr<platform::gameserver::EmbeddedGameServer> server;

private:
    // Catches whatever the task throws and hands it over by pointer. The done flag is set last,
    // when the result or the error is already in place.
    template <typename T, typename Result>
    static engine::tasks::Task<void> Runner(engine::tasks::Task<T> task, std::optional<Result>* result,
                                            std::exception_ptr* error, bool* done) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result->emplace(true);
            } else {
                result->emplace(co_await task);
            }
        } catch (...) {
            *error = std::current_exception();
        }
        *done = true;
    }

    std::filesystem::path dir_;
    std::ostringstream log_;
    std::shared_ptr<spdlog::logger> previousLogger_;
    // 2026-12-28 12:00 UTC, a Monday.
    std::atomic<std::int64_t> now_ = 1'798'459'200;
    std::vector<std::shared_ptr<NakamaService>> services_;
};

}  // namespace services::leaderboard::testing
