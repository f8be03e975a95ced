/*
 * Keeps all preferences in memory and uses an SQLite file as their saved copy. Open loads the
 * whole table into values_, so the getters never touch the database. Setters and deletes change
 * values_ and note the key in changed_, or set clearAll_ for a full wipe; Save then writes just
 * those changes in one transaction. A file that proves unreadable is moved aside and replaced by a
 * fresh one, and if no database can be used the store still works in memory for the run.
 */
#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine::store {
namespace {

// Infinity carries over; a finite double past the float range has no float to become.
bool FitsFloat(double value) {
    // A double of 1e39 is refused, as the largest float is about 3.4e38 and converting a finite
    // value beyond it is undefined behaviour.
    return !std::isfinite(value) || std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max());
}

// The value column has no declared type, so SQLite keeps text, integer or real just as bound.
// LoadAll checks that storage type against kind.
constexpr std::string_view kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM preferences";
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view kDelete = "DELETE FROM preferences WHERE key = ?1";
// Waits this long for another process holding the file before giving up.
constexpr int kBusyTimeoutMs = 2000;

std::string SqliteError(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    // With a handle, the connection's own message is added when it says more than the generic text
    // for the code.
    if (db != nullptr && text != sqlite3_errmsg(db)) text += std::string(": ") + sqlite3_errmsg(db);
    return text;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Renames the file and its WAL companions to "<file>.unreadable-<stamp>[-n]" so a person
// can still open the copy with its journal. Returns the new main path, empty on failure.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    const std::string stamp = ".unreadable-" + UtcStamp();
    std::filesystem::path target = WithSuffix(file, stamp);
    // The stamp has a resolution of one second, so a second copy within it gets "-2", the next
    // "-3". A lone "-wal" also blocks a name, since it would otherwise be paired with the wrong
    // copy.
    for (int n = 2; std::filesystem::exists(target, ec) || std::filesystem::exists(WithSuffix(target, "-wal"), ec);
         ++n) {
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    }
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::rename(file, target, ec);
        if (ec) {
            spdlog::error("Preference store: cannot move {} aside: {}", file.string(), ec.message());
            return {};
        }
    }
    // SQLite finds a journal by the database's file name. One left behind would be taken for the
    // journal of the fresh file, so a companion that cannot be renamed is removed.
    for (const char* companion : {"-wal", "-shm"}) {
        const auto from = WithSuffix(file, companion);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) std::filesystem::remove(from, ec);
    }
    return target;
}

}  // namespace

struct PreferenceStore::OpenResult {
    bool ok = false;
    // False when the failure says nothing about the file itself (it is locked by another
    // process, memory ran out, the folder cannot be made), so the file must stay put.
    bool fileAtFault = false;
    std::string error;
};

// Never returns null. TryOpen closes its connection on failure, so the file is no longer held here
// when MoveAside renames it, and the fresh file gets a single attempt.
std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    OpenResult result = store->TryOpen(file);
    if (result.ok) return store;

    if (result.fileAtFault) {
        store->movedAside_ = MoveAside(file);
        if (!store->movedAside_.empty()) {
            spdlog::error("Preference store {} is unreadable ({}); moved it to {} and started a fresh store",
                          file.string(), result.error, store->movedAside_.string());
            result = store->TryOpen(file);
            if (result.ok) return store;
        }
    }
    spdlog::error("Preference store {} cannot be used ({}); nothing will be saved this run", file.string(),
                  result.error);
    // The store goes on without a database. inMemoryByChoice_ is left alone, because Save uses it
    // to tell this failure from a store made by OpenInMemory.
    store->file_.clear();
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    store->inMemoryByChoice_ = true;
    return store;
}

// Close does not save, so changes made since the last successful Save are lost here.
PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore::OpenResult PreferenceStore::TryOpen(const std::filesystem::path& file) {
    Close();
    values_.clear();
    changed_.clear();
    clearAll_ = false;
    file_ = file;

    std::error_code ec;
    // A bare file name has no parent folder to create, and ec then stays clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return {false, false, "cannot create folder " + file.parent_path().string() + ": " + ec.message()};

    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        std::string error = SqliteError(db_, code);
        const bool atFault = code != SQLITE_NOMEM && code != SQLITE_BUSY && code != SQLITE_LOCKED;
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // The error text is taken first because it reads from that handle.
        Close();
        return {false, atFault, std::move(error)};
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Only primary result codes are wanted; an extended busy code would not equal SQLITE_BUSY in
    // the checks that decide whether the file is at fault.
    sqlite3_extended_result_codes(db_, 0);

    std::string error;
    bool ok = true;
    {
        SqliteStatement journal(db_, "PRAGMA journal_mode=WAL");
        code = journal.Valid() ? journal.Step() : journal.PrepareCode();
        if (code != SQLITE_ROW) {
            ok = false;
            error = SqliteError(db_, code);
        } else if (journal.ColumnText(0) != "wal") {
            ok = false;
            error = "the file refuses WAL mode (" + std::string(journal.ColumnText(0)) + ")";
        }
    }
    if (ok) ok = Execute("PRAGMA synchronous=NORMAL", error);
    if (ok) {
        SqliteStatement check(db_, "PRAGMA quick_check");
        code = check.Valid() ? check.Step() : check.PrepareCode();
        if (code != SQLITE_ROW) {
            ok = false;
            error = SqliteError(db_, code);
        } else if (check.ColumnText(0) != "ok") {
            ok = false;
            error = "integrity check failed: " + std::string(check.ColumnText(0));
        }
    }
    if (ok) ok = Execute(kCreateTable, error);
    if (ok) ok = LoadAll(error);
    if (ok) {
        // Prepared once for all saves, and only after the table exists, as preparing against a
        // missing table fails.
        upsert_ = SqliteStatement(db_, kUpsert);
        remove_ = SqliteStatement(db_, kDelete);
        if (!upsert_.Valid() || !remove_.Valid()) {
            ok = false;
            error = SqliteError(db_, upsert_.Valid() ? remove_.PrepareCode() : upsert_.PrepareCode());
        }
    }
    if (ok) return {true, false, {}};

    // Read before Close gives up the handle. A failed integrity check or refused WAL mode leaves
    // none of these three codes, so it counts against the file.
    const int lastCode = sqlite3_errcode(db_);
    const bool atFault = lastCode != SQLITE_BUSY && lastCode != SQLITE_LOCKED && lastCode != SQLITE_NOMEM;
    Close();
    // LoadAll may have failed halfway, and a partial set of values must not pass for the whole.
    values_.clear();
    return {false, atFault, std::move(error)};
}

bool PreferenceStore::LoadAll(std::string& error) {
    SqliteStatement select(db_, kSelectAll);
    if (!select.Valid()) {
        error = SqliteError(db_, select.PrepareCode());
        return false;
    }
    int code;
    while ((code = select.Step()) == SQLITE_ROW) {
        std::string key(select.ColumnText(0));
        const std::int64_t kind = select.ColumnInt(1);
        const int type = select.ColumnType(2);
        // Kind and storage type must agree, and numbers must fit their 32-bit type. A row that
        // fails is left out of values_ but stays in the file until its key is written or
        // everything is deleted.
        if (kind == static_cast<int>(ValueKind::String) && type == SQLITE_TEXT) {
            values_.emplace(std::move(key), std::string(select.ColumnText(2)));
        } else if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER &&
                   select.ColumnInt(2) >= std::numeric_limits<std::int32_t>::min() &&
                   select.ColumnInt(2) <= std::numeric_limits<std::int32_t>::max()) {
            values_.emplace(std::move(key), static_cast<std::int32_t>(select.ColumnInt(2)));
        } else if (kind == static_cast<int>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER) &&
                   FitsFloat(select.ColumnDouble(2))) {
            values_.emplace(std::move(key), static_cast<float>(select.ColumnDouble(2)));
        } else {
            spdlog::warn("Preference store {}: key \"{}\" holds an unknown kind {}; ignored", file_.string(), key, kind);
        }
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that all rows were read.
    if (code != SQLITE_DONE) {
        error = SqliteError(db_, code);
        return false;
    }
    return true;
}

void PreferenceStore::Close() {
    // The statements belong to this connection, so they are released before it is closed.
    upsert_ = SqliteStatement();
    remove_ = SqliteStatement();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    // A key of another kind counts as absent: nothing is converted, so GetInt on the string "5"
    // returns its fallback. GetInt and GetFloat work the same way.
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : fallback;
}

std::optional<ValueKind> PreferenceStore::KindOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The variant's index doubles as the kind, and WriteChanges stores it in the file. The order
    // of the alternatives must match ValueKind, and changing it would misread existing files.
    return static_cast<ValueKind>(it->second.index());
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// visit runs while values_ is being iterated, so it must not add or delete keys.
void PreferenceStore::ForEachKey(const std::function<void(const std::string&, ValueKind)>& visit) const {
    for (const auto& [key, value] : values_) visit(key, static_cast<ValueKind>(value.index()));
}

void PreferenceStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    // Only the key is noted; Save looks up the value later, so ten sets of one key cause one
    // write.
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
    // SQLite binds NaN as NULL, which the NOT NULL value column rejects, so a single NaN would
    // make the whole save fail.
    if (std::isnan(value)) {
        spdlog::warn("Preference store: refused NaN for key \"{}\"; the old value stays", key);
        return;
    }
    Put(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // After DeleteAll the pending wipe already covers the key. If it was set again since then, it
    // is still in changed_, and its extra DELETE matches no row.
    if (!clearAll_ && changed_.find(key) == changed_.end()) changed_.emplace(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    // Earlier pending keys are covered by the wipe; keys set from now on are noted again and
    // written after it.
    changed_.clear();
    clearAll_ = true;
}

bool PreferenceStore::Save() {
    if (!HasUnsavedChanges()) return true;
    if (db_ == nullptr && inMemoryByChoice_) {
        changed_.clear();
        clearAll_ = false;
        return true;
    }
    if (db_ == nullptr) {
        spdlog::error("Preference store is in memory only; {} changes are not saved", changed_.size());
        return false;
    }
    std::string error;
    // IMMEDIATE takes the write lock at once, so any wait for another process happens here and not
    // halfway through the changes.
    if (!Execute("BEGIN IMMEDIATE", error)) {
        spdlog::error("Preference store {}: cannot start a save: {}", file_.string(), error);
        return false;
    }
    if (!WriteChanges(error) || !Execute("COMMIT", error)) {
        std::string ignored;
        // The pending marks are kept, so the next Save tries the same changes again. The
        // rollback's own error is dropped in favour of the first one.
        Execute("ROLLBACK", ignored);
        spdlog::error("Preference store {}: save failed, nothing written: {}", file_.string(), error);
        return false;
    }
    changed_.clear();
    clearAll_ = false;
    return true;
}

bool PreferenceStore::WriteChanges(std::string& error) {
    // The wipe must come first, or it would remove the rows written by the loop below.
    if (clearAll_ && !Execute("DELETE FROM preferences", error)) return false;
    for (const std::string& key : changed_) {
        const auto it = values_.find(key);
        // A changed key that is no longer in values_ was deleted, so its row is removed.
        SqliteStatement& statement = it == values_.end() ? remove_ : upsert_;
        statement.BindText(1, key);
        if (it != values_.end()) {
            statement.BindInt(2, static_cast<std::int64_t>(it->second.index()));
            if (const auto* text = std::get_if<std::string>(&it->second)) {
                statement.BindText(3, *text);
            } else if (const auto* integer = std::get_if<std::int32_t>(&it->second)) {
                statement.BindInt(3, *integer);
            } else {
                statement.BindDouble(3, static_cast<double>(std::get<float>(it->second)));
            }
        }
        const int code = statement.Step();
        // A statement must be reset before it can be bound again, also after a failure, because
        // later saves reuse it.
        statement.Reset();
        if (code != SQLITE_DONE) {
            error = "key \"" + key + "\": " + SqliteError(db_, code);
            return false;
        }
    }
    return true;
}

bool PreferenceStore::Execute(std::string_view sql, std::string& error) {
    SqliteStatement statement(db_, sql);
    const int code = statement.Valid() ? statement.Step() : statement.PrepareCode();
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    error = SqliteError(db_, code);
    return false;
}

}  // namespace engine::store
