#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameserver/StoreWriter.h"

struct sqlite3;

namespace platform::gameserver {

struct ServerUser {
    std::string id;
    std::string username;
    std::string displayName;
    std::int64_t createTime = 0;
};

struct ServerRecord {
    std::string ownerId;
    std::string username;
    std::int64_t score = 0;
    std::int64_t rank = 0;
    std::int64_t createTime = 0;
    std::int64_t updateTime = 0;
};

enum class ScoreOperator { Set, Increment, Decrement };

// The embedded game server's data: accounts, sessions (by token digest, never the token)
// and the one leaderboard's records of the running season, in one SQLite file. The data is
// worked on in memory and the file rewritten behind the requests (StoreWriter), so an
// answer never waits on the disk; the file is up to date once the store is gone or Flush
// returned. Callers serialise access (the server holds one lock around every call); the
// store's own lock covers the writer's snapshots. Times are Unix seconds.
class GameServerStore {
public:
    // Opens or creates the file; an empty path keeps everything in memory. Throws
    // std::runtime_error when the file cannot be opened or set up.
    explicit GameServerStore(const std::filesystem::path& file);
    // Writes what is not in the file yet.
    ~GameServerStore();
    GameServerStore(const GameServerStore&) = delete;
    GameServerStore& operator=(const GameServerStore&) = delete;

    std::optional<ServerUser> FindByCustomId(std::string_view customId);
    std::optional<ServerUser> FindById(std::string_view userId);
    // A new account with a generated unique username and no display name.
    ServerUser CreateUser(std::string_view customId, std::int64_t now);
    // False when another account holds the username.
    bool UpdateNames(std::string_view userId, std::string_view username, std::string_view displayName);

    void AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires);
    // The session's user while it has not expired.
    std::optional<std::string> SessionUser(std::string_view tokenDigest, std::int64_t now);

    // Starts a new season (all records dropped) once `now` reaches the stored season end;
    // returns the end of the running season.
    std::int64_t EnsureSeason(std::int64_t now, std::int64_t seasonSeconds, std::int64_t seasonEpoch);

    // Scores stay in 0..INT64_MAX: a decrement stops at 0, an increment at the maximum.
    ServerRecord WriteRecord(std::string_view ownerId, std::int64_t score, ScoreOperator op, std::int64_t now);
    std::vector<ServerRecord> ListTop(int limit);
    // A window of `limit` records holding the owner, centred on it where the list allows;
    // empty when the owner has no record.
    std::vector<ServerRecord> ListAroundOwner(std::string_view ownerId, int limit);

    // Writes the file now; false when it could not be written (true without a file).
    bool Flush();

private:
    class Access;

    void Load(const std::filesystem::path& file);
    void NoteChanges();
    std::optional<std::string> Snapshot(std::int64_t& version);
    void Execute(std::string_view sql);
    std::optional<ServerRecord> FindRecord(std::string_view ownerId);
    std::vector<ServerRecord> ListFrom(std::int64_t offset, int limit);
    std::int64_t NextSequence();
    std::optional<std::int64_t> Meta(std::string_view key);
    void SetMeta(std::string_view key, std::int64_t value);

    sqlite3* db_ = nullptr;
    std::recursive_mutex mutex_;
    std::int64_t notedChanges_ = 0;
    // Last: it writes from the database while it stops.
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace platform::gameserver
