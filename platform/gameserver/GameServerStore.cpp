/*
 * Copies an existing data file into an in-memory SQLite database, answers calls from that copy and
 * gives the writer images of the whole database. A public data call opens an Access, runs its
 * statements and, on leaving, compares SQLite's change counter with the last one noted to decide
 * whether the writer is marked dirty; Snapshot later supplies the bytes. Helpers such as
 * FindRecord, ListFrom and Meta take no lock and rely on their caller's. Neither WriteRecord nor
 * the lists look at the season end, so EnsureSeason has to run before them for an ended season's
 * records to be gone.
 */
#include "platform/gameserver/GameServerStore.h"

#include <sqlite3.h>

#include <limits>
#include <random>
#include <stdexcept>

#include "engine/store/SqliteStatement.h"
#include "platform/Uuid.h"

namespace platform::gameserver {

using engine::store::SqliteStatement;

namespace {

// Runs on every open, over whatever was loaded, so each statement must tolerate existing objects;
// a column changed here does not reach a table that already exists. Records carry no season, which
// is why a new season deletes them. The records_rank index has the same order as the list query.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users (
  id TEXT PRIMARY KEY, custom_id TEXT NOT NULL UNIQUE, username TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL DEFAULT '', create_time INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (
  token_digest TEXT PRIMARY KEY, user_id TEXT NOT NULL, expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records (
  owner_id TEXT PRIMARY KEY, score INTEGER NOT NULL, update_seq INTEGER NOT NULL,
  create_time INTEGER NOT NULL, update_time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS records_rank ON records (score DESC, update_seq ASC);
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
)sql";

// ReadRecord reads these columns by position, so both change together. The trailing space lets
// callers append WHERE or ORDER BY. The inner join hides a record whose owner has no users row.
constexpr std::string_view kRecordColumns =
    "SELECT r.owner_id, u.username, r.score, r.create_time, r.update_time FROM records r "
    "JOIN users u ON u.id = r.owner_id ";

// Draws ten letters without checking that the name is free; the UNIQUE constraint on username
// decides that in CreateUser. The -1 leaves out the array's terminating zero, giving 52 letters.
std::string GeneratedUsername() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device device;
    std::string name(10, 'a');
    for (char& c : name) c = kLetters[device() % (sizeof(kLetters) - 1)];
    return name;
}

// Rank is not a column, so the caller passes it in. The texts are copied because SQLite's column
// memory lasts only until the statement moves on.
ServerRecord ReadRecord(const SqliteStatement& row, std::int64_t rank) {
    return {std::string(row.ColumnText(0)), std::string(row.ColumnText(1)), row.ColumnInt(2), rank,
            row.ColumnInt(3), row.ColumnInt(4)};
}

}  // namespace

// Every public call holds the store's lock and, when it changed the data, tells the writer.
class GameServerStore::Access {
public:
    explicit Access(GameServerStore& store) : store_(store), lock_(store.mutex_) {}
    // The body runs before lock_ is released, so the change counter is read under the lock.
    // Declared first in a method, an Access also outlives that method's statements.
    ~Access() { store_.NoteChanges(); }
    Access(const Access&) = delete;
    Access& operator=(const Access&) = delete;

private:
    GameServerStore& store_;
    // Recursive because public calls nest: CreateUser calls FindByCustomId, which opens a second
    // Access on the same thread.
    std::lock_guard<std::recursive_mutex> lock_;
};

GameServerStore::GameServerStore(const std::filesystem::path& file) {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("game server: cannot open its data: out of memory");
    }
    try {
        // Loading comes before the schema because the copy replaces the whole database, and would
        // wipe tables created earlier.
        if (!file.empty()) Load(file);
        Execute(kSchema);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the handle is closed by
        // hand.
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
    // Sets the baseline, so that only changes made from here on count as new in NoteChanges.
    notedChanges_ = sqlite3_total_changes64(db_);
    if (file.empty()) return;
    writer_ = std::make_unique<StoreWriter>(file, [this](std::int64_t& version) { return Snapshot(version); });
    // The first write puts the schema (or a file of the older kind) in the current form.
    writer_->MarkDirty();
}

// A file that does not exist leaves the database empty and is not created here. An existing one is
// copied page by page into db_, and its connection is closed again before returning.
void GameServerStore::Load(const std::filesystem::path& file) {
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) return;
    sqlite3* source = nullptr;
    if (sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const std::string message = source ? sqlite3_errmsg(source) : "out of memory";
        sqlite3_close(source);
        throw std::runtime_error("game server: cannot open its data file: " + message);
    }
    sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
    // The -1 copies all pages in one step, so success is SQLITE_DONE rather than SQLITE_OK. The
    // backup must be finished before its source can be closed.
    const int code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(db_);
    if (backup) sqlite3_backup_finish(backup);
    // Taken before the close, after which the handle can no longer be asked for its error.
    const std::string message = sqlite3_errmsg(source);
    // Closing the last connection folds an older file's write-ahead log into it.
    sqlite3_close(source);
    if (code != SQLITE_DONE) throw std::runtime_error("game server: cannot read its data file: " + message);
}

GameServerStore::~GameServerStore() {
    // The writer may still call Snapshot while it stops, so it must be gone before the database
    // closes. Members are destroyed only after this body, too late for that.
    writer_.reset();
    sqlite3_close(db_);
}

void GameServerStore::NoteChanges() {
    const std::int64_t changes = sqlite3_total_changes64(db_);
    if (changes == notedChanges_) return;
    notedChanges_ = changes;
    if (writer_) writer_->MarkDirty();
}

// `version` is the change count of the caller's last image and is updated only when a new image is
// returned. If SQLite cannot build the image it stays as it was, so the next call still sees the
// change. The lock covers the copying in memory, not the file write.
std::optional<std::string> GameServerStore::Snapshot(std::int64_t& version) {
    std::lock_guard lock(mutex_);
    const std::int64_t current = sqlite3_total_changes64(db_);
    if (current == version) return std::nullopt;
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(db_, "main", &size, 0);
    if (!bytes) return std::nullopt;
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    sqlite3_free(bytes);
    version = current;
    return image;
}

bool GameServerStore::Flush() { return writer_ ? writer_->Flush() : true; }

void GameServerStore::Execute(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a zero-terminated string, which a string_view does not promise.
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("game server: " + message);
    }
}

std::optional<ServerUser> GameServerStore::FindByCustomId(std::string_view customId) {
    Access access(*this);
    SqliteStatement query(db_, "SELECT id, username, display_name, create_time FROM users WHERE custom_id = ?1");
    query.BindText(1, customId);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return ServerUser{std::string(query.ColumnText(0)), std::string(query.ColumnText(1)),
                      std::string(query.ColumnText(2)), query.ColumnInt(3)};
}

std::optional<ServerUser> GameServerStore::FindById(std::string_view userId) {
    Access access(*this);
    SqliteStatement query(db_, "SELECT id, username, display_name, create_time FROM users WHERE id = ?1");
    query.BindText(1, userId);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return ServerUser{std::string(query.ColumnText(0)), std::string(query.ColumnText(1)),
                      std::string(query.ColumnText(2)), query.ColumnInt(3)};
}

ServerUser GameServerStore::CreateUser(std::string_view customId, std::int64_t now) {
    Access access(*this);
    SqliteStatement insert(db_,
                           "INSERT INTO users (id, custom_id, username, display_name, create_time) "
                           "VALUES (?1, ?2, ?3, '', ?4)");
    // A generated name that is taken is drawn again; 52^10 names make a second clash unheard of.
    for (int attempt = 0; attempt < 8; ++attempt) {
        ServerUser user{MakeUuidV4(), GeneratedUsername(), "", now};
        insert.Reset();
        insert.BindText(1, user.id);
        insert.BindText(2, customId);
        insert.BindText(3, user.username);
        insert.BindInt(4, now);
        if (insert.Step() == SQLITE_DONE) return user;
        // A failed insert does not say which value clashed. If the custom id now has an account,
        // another name cannot help, so the loop ends; otherwise a new id and name are tried.
        if (FindByCustomId(customId)) throw std::runtime_error("game server: the account already exists");
    }
    throw std::runtime_error("game server: no free username could be generated");
}

// Only the username is unique; display names may repeat, and keeping one's own username is no
// clash. An unknown userId changes no row and still gives true.
bool GameServerStore::UpdateNames(std::string_view userId, std::string_view username, std::string_view displayName) {
    Access access(*this);
    SqliteStatement update(db_, "UPDATE users SET username = ?2, display_name = ?3 WHERE id = ?1");
    update.BindText(1, userId);
    update.BindText(2, username);
    update.BindText(3, displayName);
    const int code = update.Step();
    if (code == SQLITE_CONSTRAINT) return false;
    if (code != SQLITE_DONE) throw std::runtime_error(std::string("game server: ") + sqlite3_errmsg(db_));
    return true;
}

void GameServerStore::AddSession(std::string_view tokenDigest, std::string_view userId, std::int64_t expires) {
    Access access(*this);
    SqliteStatement insert(db_, "INSERT OR REPLACE INTO sessions (token_digest, user_id, expires) VALUES (?1, ?2, ?3)");
    insert.BindText(1, tokenDigest);
    insert.BindText(2, userId);
    insert.BindInt(3, expires);
    if (insert.Step() != SQLITE_DONE) throw std::runtime_error(std::string("game server: ") + sqlite3_errmsg(db_));
    SqliteStatement prune(db_, "DELETE FROM sessions WHERE expires <= ?1");
    // The current time is not passed in, so the cutoff is counted from the new expiry: with
    // one-hour sessions, rows go about 29 days and 23 hours after they expired. It lies in the
    // past only while sessions last under 30 days. Rows left behind do not matter to SessionUser,
    // which checks the expiry itself.
    prune.BindInt(1, expires - 30LL * 24 * 3600);
    prune.Step();
}

std::optional<std::string> GameServerStore::SessionUser(std::string_view tokenDigest, std::int64_t now) {
    Access access(*this);
    // The comparison is strict: a session expiring at 1000 is valid at 999 and refused at 1000.
    SqliteStatement query(db_, "SELECT user_id FROM sessions WHERE token_digest = ?1 AND expires > ?2");
    query.BindText(1, tokenDigest);
    query.BindInt(2, now);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return std::string(query.ColumnText(0));
}

std::optional<std::int64_t> GameServerStore::Meta(std::string_view key) {
    SqliteStatement query(db_, "SELECT value FROM meta WHERE key = ?1");
    query.BindText(1, key);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.ColumnInt(0);
}

void GameServerStore::SetMeta(std::string_view key, std::int64_t value) {
    SqliteStatement upsert(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES (?1, ?2)");
    upsert.BindText(1, key);
    upsert.BindInt(2, value);
    upsert.Step();
}

// The counter lives in meta, not in records, so it keeps rising across restarts and seasons.
// WriteRecord calls it inside its transaction, so a rollback takes the number back as well.
std::int64_t GameServerStore::NextSequence() {
    const std::int64_t next = Meta("update_seq").value_or(0) + 1;
    SetMeta("update_seq", next);
    return next;
}

std::int64_t GameServerStore::EnsureSeason(std::int64_t now, std::int64_t seasonSeconds, std::int64_t seasonEpoch) {
    Access access(*this);
    if (seasonSeconds <= 0) seasonSeconds = 7LL * 24 * 3600;
    const std::optional<std::int64_t> end = Meta("season_end");
    // A stored end stands until it is reached, even if the schedule arguments have changed since.
    // After several missed seasons there is one reset, straight to the next boundary after now.
    if (end && now < *end) return *end;
    // The first boundary after now on the schedule epoch + k * length.
    std::int64_t periods = (now - seasonEpoch) / seasonSeconds;
    // C++ division rounds toward zero, but times before the epoch need rounding down. With the
    // default schedule and now = 0, -345600 / 604800 gives 0, corrected to -1, so the end is
    // 345600; uncorrected it would be 950400, a week late.
    if (now - seasonEpoch < 0 && (now - seasonEpoch) % seasonSeconds != 0) --periods;
    const std::int64_t next = seasonEpoch + (periods + 1) * seasonSeconds;
    // One transaction, so an exception after the delete brings the records back. SQLite does not
    // nest BEGIN, so this method and WriteRecord must not run inside one another.
    Execute("BEGIN");
    try {
        // Without a stored end no season has finished, so the first call only sets one and keeps
        // the records.
        if (end) Execute("DELETE FROM records");
        SetMeta("season_end", next);
        Execute("COMMIT");
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    return next;
}

std::optional<ServerRecord> GameServerStore::FindRecord(std::string_view ownerId) {
    SqliteStatement query(db_, std::string(kRecordColumns) + "WHERE r.owner_id = ?1");
    query.BindText(1, ownerId);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    ServerRecord record = ReadRecord(query, 0);
    // Rank is one more than the number of records ahead: higher scores, or equal scores with a
    // lower update_seq. With 90, 70 (seq 3), 70 (seq 5) and 40, the owner of seq 5 has two ahead
    // and ranks 3. This must match the order in ListFrom, or ranks and lists disagree.
    SqliteStatement rank(db_,
                         "SELECT COUNT(*) FROM records o, records r WHERE r.owner_id = ?1 AND "
                         "(o.score > r.score OR (o.score = r.score AND o.update_seq < r.update_seq))");
    rank.BindText(1, ownerId);
    rank.Step();
    record.rank = rank.ColumnInt(0) + 1;
    return record;
}

// ownerId must belong to an existing user: the closing FindRecord joins users, and its result is
// dereferenced unchecked. Set replaces the score even with a lower one, and an owner without a
// record starts from 0.
ServerRecord GameServerStore::WriteRecord(std::string_view ownerId, std::int64_t score, ScoreOperator op,
                                          std::int64_t now) {
    Access access(*this);
    if (score < 0) score = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    Execute("BEGIN");
    try {
        const std::optional<ServerRecord> old = FindRecord(ownerId);
        const std::int64_t before = old ? old->score : 0;
        std::int64_t after = score;
        // Comparing with kMax - score avoids the overflow that adding first could cause: with
        // before = kMax - 5 and score = 10, the limit is kMax - 10, so the result is kMax.
        // Likewise 30 less 50 gives 0.
        if (op == ScoreOperator::Increment) after = before > kMax - score ? kMax : before + score;
        if (op == ScoreOperator::Decrement) after = before < score ? 0 : before - score;
        SqliteStatement upsert(db_,
                               "INSERT INTO records (owner_id, score, update_seq, create_time, update_time) "
                               "VALUES (?1, ?2, ?3, ?4, ?4) ON CONFLICT (owner_id) DO UPDATE SET "
                               "score = excluded.score, update_seq = excluded.update_seq, "
                               "update_time = excluded.update_time");
        upsert.BindText(1, ownerId);
        upsert.BindInt(2, after);
        // Each write takes a new number, even if the score stays the same, so among equal scores
        // the one written last ranks lowest.
        upsert.BindInt(3, NextSequence());
        upsert.BindInt(4, now);
        if (upsert.Step() != SQLITE_DONE) throw std::runtime_error(std::string("game server: ") + sqlite3_errmsg(db_));
        Execute("COMMIT");
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    // Read again after the write, because the new score may have changed the rank.
    return *FindRecord(ownerId);
}

// `offset` is the number of records skipped, so the first row's rank is offset + 1: offset 10
// starts at rank 11. SQLite takes a negative limit as no limit.
std::vector<ServerRecord> GameServerStore::ListFrom(std::int64_t offset, int limit) {
    SqliteStatement query(db_, std::string(kRecordColumns) +
                                   "ORDER BY r.score DESC, r.update_seq ASC LIMIT ?1 OFFSET ?2");
    query.BindInt(1, limit);
    query.BindInt(2, offset);
    std::vector<ServerRecord> records;
    while (query.Step() == SQLITE_ROW) {
        records.push_back(ReadRecord(query, offset + static_cast<std::int64_t>(records.size()) + 1));
    }
    return records;
}

std::vector<ServerRecord> GameServerStore::ListTop(int limit) {
    Access access(*this);
    return ListFrom(0, limit);
}

std::vector<ServerRecord> GameServerStore::ListAroundOwner(std::string_view ownerId, int limit) {
    Access access(*this);
    const std::optional<ServerRecord> owner = FindRecord(ownerId);
    if (!owner || limit <= 0) return {};
    SqliteStatement count(db_, "SELECT COUNT(*) FROM records");
    count.Step();
    const std::int64_t total = count.ColumnInt(0);
    // With 20 records and limit 5, rank 10 gives offset 7 and ranks 8 to 12. Rank 19 gives 16,
    // pulled back to 15 for ranks 16 to 20; rank 2 gives -1, raised to 0. The check for 0 comes
    // last because total - limit is itself negative when the list is shorter than the limit.
    std::int64_t offset = owner->rank - 1 - limit / 2;
    if (offset + limit > total) offset = total - limit;
    if (offset < 0) offset = 0;
    return ListFrom(offset, limit);
}

}  // namespace platform::gameserver
