#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::store {

// One prepared statement; values reach SQLite only through its bound parameters.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;

    bool Valid() const { return stmt_ != nullptr; }
    // The SQLite result code of preparing (SQLITE_OK when Valid).
    int PrepareCode() const { return prepareCode_; }

    // Parameters count from 1. The bound text must outlive the next Step.
    void BindText(int index, std::string_view text);
    void BindInt(int index, std::int64_t value);
    void BindDouble(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    void Reset();

    int ColumnType(int column) const;
    std::string_view ColumnText(int column) const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepareCode_ = 0;
};

}  // namespace engine::store
