#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace platform::gameserver {

class GameServerStore;

struct EmbeddedGameServerOptions {
    // The SQLite file of accounts and records; empty keeps them in memory.
    std::filesystem::path dataFile;
    // Clients send it as the basic-auth user of the authentication call. Never logged.
    std::string serverKey;
    std::int64_t sessionSeconds = 3600;
    // Seasons end at seasonEpoch + k * seasonSeconds (Unix seconds): weekly on Mondays at
    // 00:00 UTC by default.
    std::int64_t seasonSeconds = 7LL * 24 * 3600;
    std::int64_t seasonEpoch = 4LL * 24 * 3600;  // 1970-01-05, a Monday
    // Unix seconds; the system clock when empty (tests inject their own).
    std::function<std::int64_t()> now;
};

// A game server of the same REST interface as the real one, for the game to play offline:
// custom-id authentication with a bearer session, the account, and the leaderboard
// "global_leaderboard" (top and around-owner lists, Set/Increment/Decrement writes, unique
// names, season resets). It listens on 127.0.0.1 only, on a port the system picks at the
// first Start and keeps for later ones. Handlers run on the server's own threads; the data
// sits behind one lock.
class EmbeddedGameServer {
public:
    static constexpr const char* kLeaderboardId = "global_leaderboard";

    // Opens the data file; throws std::runtime_error when it cannot.
    explicit EmbeddedGameServer(EmbeddedGameServerOptions options);
    ~EmbeddedGameServer();
    EmbeddedGameServer(const EmbeddedGameServer&) = delete;
    EmbeddedGameServer& operator=(const EmbeddedGameServer&) = delete;

    // False when the port cannot be bound (logged).
    bool Start();
    // Closes the port and waits for the listening thread; safe when stopped.
    void Stop();
    bool IsRunning() const { return running_; }
    int Port() const { return port_; }

    // Every answer waits this long first (tests of slow servers; at most 30 s).
    void SetResponseDelay(std::chrono::milliseconds delay);
    // Sessions issued from now on last this long.
    void SetSessionSeconds(std::int64_t seconds) { sessionSeconds_ = seconds; }

    // Puts the request limits and every route on `server`: the listening one at Start, or
    // one a test feeds raw requests to.
    void Route(httplib::Server& server);

private:
    void Authenticate(const httplib::Request& request, httplib::Response& response);
    void GetAccount(const httplib::Request& request, httplib::Response& response);
    void UpdateAccount(const httplib::Request& request, httplib::Response& response);
    void ListRecords(const httplib::Request& request, httplib::Response& response);
    void ListAroundOwner(const httplib::Request& request, httplib::Response& response);
    void WriteRecord(const httplib::Request& request, httplib::Response& response);
    // The caller's user id from a valid bearer session; answers 401 otherwise.
    bool Authorize(const httplib::Request& request, httplib::Response& response, std::string& userId);
    // A record list request of a signed-in caller for our leaderboard: its row limit, or
    // nothing once the error answer is written.
    std::optional<int> AcceptListRequest(const httplib::Request& request, httplib::Response& response);
    void Delay() const;
    std::int64_t Now() const;

    EmbeddedGameServerOptions options_;
    std::unique_ptr<GameServerStore> store_;
    std::mutex storeMutex_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> running_ = false;
    std::atomic<std::int64_t> sessionSeconds_;
    std::atomic<std::int64_t> delayMs_ = 0;
    int port_ = 0;
};

}  // namespace platform::gameserver
