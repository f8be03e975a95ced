#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/SqliteStatement.h"

struct sqlite3;

namespace engine::store {

// Stored as fixed numbers in the file's kind column.
enum class ValueKind : std::uint8_t { String = 0, Int = 1, Float = 2 };

// A flat key-value store of strings, 32-bit integers and 32-bit floats, kept in a SQLite
// file in WAL mode. Reads and writes touch only memory; Save writes every change since the
// last Save in one transaction, so a crash leaves either all of them or none.
// Main thread only.
class PreferenceStore {
public:
    static constexpr std::string_view kDefaultFileName = "preferences.db";

    // Opens or creates `file` (and its folder). A file that cannot be opened or read is
    // moved aside as "<file>.unreadable-<UTC time>" with a logged error and a fresh store is
    // started. When even that fails the store runs in memory only: Save then fails and logs.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store without a file, for tests: Save succeeds and keeps nothing.
    static std::unique_ptr<PreferenceStore> OpenInMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A key missing or holding another kind gives `fallback`.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::optional<ValueKind> KindOf(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    std::size_t KeyCount() const { return values_.size(); }
    void ForEachKey(const std::function<void(const std::string&, ValueKind)>& visit) const;

    // A key holds one value of one kind: setting another kind replaces it.
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    // NaN is refused with a warning (SQLite would store it as NULL and lose the key).
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes all changes; false (logged, changes kept for the next try) on failure.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty(); }
    // Empty for an in-memory store.
    const std::filesystem::path& File() const { return file_; }
    bool IsPersistent() const { return db_ != nullptr; }
    // Where an unreadable file was moved at open; empty when none was.
    const std::filesystem::path& MovedAsideFile() const { return movedAside_; }

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    struct OpenResult;

    PreferenceStore() = default;
    OpenResult TryOpen(const std::filesystem::path& file);
    bool LoadAll(std::string& error);
    void Close();
    void Put(std::string_view key, Value value);
    bool WriteChanges(std::string& error);
    bool Execute(std::string_view sql, std::string& error);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    sqlite3* db_ = nullptr;
    SqliteStatement upsert_;
    SqliteStatement remove_;
    std::map<std::string, Value, std::less<>> values_;
    // Keys changed or deleted since the last Save (their current state is in values_).
    std::set<std::string, std::less<>> changed_;
    bool clearAll_ = false;
    bool inMemoryByChoice_ = false;
};

}  // namespace engine::store
