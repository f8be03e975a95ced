#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/gameserver/GameServerStore.h"

namespace {

using platform::gameserver::GameServerStore;
using platform::gameserver::ScoreOperator;

std::filesystem::path Fresh(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "store_test" / name;
    std::filesystem::remove_all(dir);
    return dir / "game_server.db";
}

// The store works in memory and writes its file behind the requests: whatever it answered
// is in the file once it is flushed or gone, and a new store reads it back.
TEST(GameServerStoreTest, WhatWasAnsweredIsInTheFileAfterFlushAndAfterClosing) {
    const std::filesystem::path file = Fresh("flush");
    std::string id;
    {
        GameServerStore store(file);
        id = store.CreateUser("device-1", 100).id;
        store.WriteRecord(id, 7, ScoreOperator::Set, 100);
        ASSERT_TRUE(store.Flush());
        GameServerStore reader(file);  // a second reader of the flushed file
        ASSERT_EQ(reader.ListTop(10).size(), 1u);
        EXPECT_EQ(reader.ListTop(10)[0].score, 7);
        store.WriteRecord(id, 5, ScoreOperator::Increment, 101);
    }
    GameServerStore reopened(file);
    const auto top = reopened.ListTop(10);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 12) << "the write after the flush went out when the store closed";
    EXPECT_EQ(reopened.FindByCustomId("device-1")->id, id);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST(GameServerStoreTest, ReadsAFileWrittenWithAWriteAheadLog) {
    const std::filesystem::path file = Fresh("wal");
    std::filesystem::create_directories(file.parent_path());
    {
        // The older store kept its file in WAL mode; leave a log behind as a crash would.
        GameServerStore seed(file);
        seed.CreateUser("device-2", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; UPDATE users SET display_name = 'late' WHERE custom_id = 'device-2';",
                 nullptr, nullptr, nullptr);
    GameServerStore store(file);
    sqlite3_close(db);
    const auto user = store.FindByCustomId("device-2");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->displayName, "late");
}

TEST(GameServerStoreTest, AFileThatCannotBeWrittenKeepsTheDataAndSaysSo) {
    const std::filesystem::path file = Fresh("unwritable");
    GameServerStore store(file);
    store.CreateUser("device-3", 1);
    ASSERT_TRUE(store.Flush());
    // A directory where the temporary file belongs makes every write fail.
    std::filesystem::create_directories(file.string() + ".tmp/blocker");
    store.CreateUser("device-4", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.FindByCustomId("device-4").has_value());
    std::filesystem::remove_all(file.string() + ".tmp");
    EXPECT_TRUE(store.Flush()) << "the next try writes what was missing";
    GameServerStore reader(file);
    EXPECT_TRUE(reader.FindByCustomId("device-4").has_value());
}

}  // namespace
