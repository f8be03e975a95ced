/*
 * Checks the preference store from setting values to finding them again in the SQLite file. The
 * typical test opens a store in a fresh folder, changes values, calls Save, lets the store close
 * and opens the same file again to see what lasted. Some tests open the database directly, either
 * to look at what was committed or to plant a value the store would not write. The rest cover
 * files that cannot be read and a folder that cannot be created, where the store must stay usable.
 */
#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/engine/store/StoreTestSupport.h"

namespace engine::store {
namespace {

using testing::CountWalCommits;
using testing::FreshFolder;
using testing::ReadBytes;

std::filesystem::path StoreFile(const std::filesystem::path& dir) { return dir / PreferenceStore::kDefaultFileName; }

TEST(PreferenceStore, EachKindReadsBackAndOtherKindsReadAsTheFallback) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetString("name", "Nova");
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would give a wider type.
    store->SetInt("coins", -2147483647 - 1);
    store->SetFloat("volume", 0.7f);

    EXPECT_EQ(store->GetString("name", "x"), "Nova");
    EXPECT_EQ(store->GetInt("coins", 5), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetFloat("volume", 5.0f), 0.7f);

    // Reading with another kind does not convert: even the int under coins gives the fallback when
    // it is asked for as a float.
    EXPECT_EQ(store->GetInt("name", 5), 5);
    EXPECT_EQ(store->GetFloat("name", 5.0f), 5.0f);
    EXPECT_EQ(store->GetString("coins", "x"), "x");
    EXPECT_EQ(store->GetFloat("coins", 5.0f), 5.0f);
    EXPECT_EQ(store->GetInt("volume", 5), 5);
    EXPECT_EQ(store->GetString("volume", "x"), "x");
    EXPECT_EQ(store->GetString("missing", "x"), "x");

    // A key holds one value of one kind, so setting an int replaces the string instead of standing
    // beside it.
    store->SetInt("name", 3);
    EXPECT_EQ(store->KindOf("name"), ValueKind::Int);
    EXPECT_EQ(store->GetString("name", "x"), "x");
    EXPECT_EQ(store->GetInt("name", 5), 3);
}

TEST(PreferenceStore, SavedValuesSurviveReopenAndUnsavedOnesDoNot) {
    const auto file = StoreFile(FreshFolder());
    {
        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        store->SetString("s", "text");
        store->SetInt("i", 42);
        store->SetFloat("f", -1.25e-7f);
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());
        // These two changes come after the save, and closing the store must not write them. After
        // the reopen i is still 42 and the other key is absent.
        store->SetInt("unsaved", 1);
        store->SetInt("i", 43);
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->GetString("s"), "text");
    EXPECT_EQ(store->GetInt("i"), 42);
    // Compared without a tolerance, so any rounding on the way to the file and back would show.
    EXPECT_EQ(store->GetFloat("f"), -1.25e-7f);
    EXPECT_EQ(store->KindOf("f"), ValueKind::Float);
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_TRUE(store->MovedAsideFile().empty());
}

TEST(PreferenceStore, KeysAndValuesWithQuotesAndSqlTextAreStoredVerbatim) {
    // Each text is used once as a key and once as a value. The last one gives its length, 10,
    // because the constructor would otherwise stop at the embedded zero character.
    const std::vector<std::string> texts = {
        "plain",
        "it's",
        "\"quoted\"",
        "'); DROP TABLE preferences; --",
        "x' OR '1'='1",
        "Robert\"); DELETE FROM preferences WHERE (\"1",
        "percent %s %d ?1 :name @p $v",
        "back\\slash\nnew line\ttab",
        "Привет, машинки",
        "",
        std::string("nul\0inside", 10),
    };
    const auto file = StoreFile(FreshFolder());
    {
        auto store = PreferenceStore::Open(file);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Pairs the list with its own reverse: with 11 texts, key 0 gets text 10 and key 1
            // gets text 9, which is the empty string.
            store->SetString(texts[i], texts[texts.size() - 1 - i]);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(file);
    // The full count shows that no two keys were merged, including the empty key and the one with
    // a zero character inside.
    EXPECT_EQ(store->KeyCount(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The fallback differs from every stored text, so a lost row cannot pass for a stored
        // empty string.
        EXPECT_EQ(store->GetString(texts[i], "<missing>"), texts[texts.size() - 1 - i]) << texts[i];
    }
}

TEST(PreferenceStore, DeletesAndDeleteAllReachTheFile) {
    const auto file = StoreFile(FreshFolder());
    {
        auto store = PreferenceStore::Open(file);
        for (int i = 0; i < 5; ++i) store->SetInt(testing::NumberedKey("k", i), i);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("k1");
        EXPECT_FALSE(store->HasKey("k1"));
        EXPECT_TRUE(store->HasKey("k2"));
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = PreferenceStore::Open(file);
        EXPECT_FALSE(store->HasKey("k1"));
        EXPECT_EQ(store->KeyCount(), 4u);
        // The order of the calls counts: the string set after DeleteAll must survive it, and
        // deleting k3, which is already gone, must do no harm. One row is left from the four.
        store->DeleteAll();
        store->SetString("after", "kept");
        store->DeleteKey("k3");
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->KeyCount(), 1u);
    EXPECT_EQ(store->GetString("after"), "kept");
}

TEST(PreferenceStore, SaveWritesAllChangesInOneTransaction) {
    const auto file = StoreFile(FreshFolder());
    // This store stays open to the end of the test. SQLite normally removes the write-ahead log
    // when the last connection closes, and there would be nothing left to count.
    auto store = PreferenceStore::Open(file);
    store->SetInt("doomed", 1);
    ASSERT_TRUE(store->Save());
    const auto wal = std::filesystem::path(file.string() + "-wal");
    const int before = CountWalCommits(wal);
    // Shows that the log really is being read. Otherwise the comparisons below could rest on a
    // count of zero.
    ASSERT_GT(before, 0);

    for (int i = 0; i < 100; ++i) store->SetInt(testing::NumberedKey("key", i), i);
    store->SetString("text", "t");
    store->DeleteKey("doomed");
    ASSERT_TRUE(store->Save());
    // 100 ints, one string and one delete make 102 changes, yet they add a single commit.
    EXPECT_EQ(CountWalCommits(wal), before + 1);

    // A save with nothing changed writes nothing.
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(CountWalCommits(wal), before + 1);

    // Another connection sees the committed rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM preferences", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The 100 ints and the string remain, and the deleted row is gone.
    EXPECT_EQ(sqlite3_column_int(count, 0), 101);
    // The statement has to be finalized before the connection closes, since sqlite3_close refuses
    // while one is open.
    sqlite3_finalize(count);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    // Finalizing frees the column text, so the comparison has to come before it.
    sqlite3_finalize(mode);
    sqlite3_close(db);
}

TEST(PreferenceStore, NaNIsRefusedAndTheOldValueStays) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetFloat("f", 2.0f);
    // SQLite turns a bound NaN into NULL, so such a value could not be read back as a float.
    // Infinity has no such problem and is kept.
    store->SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store->GetFloat("f"), 2.0f);
    store->SetFloat("inf", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isinf(store->GetFloat("inf")));
}

// A hand-edited save can hold a float row no float can carry; it reads as absent.
TEST(PreferenceStore, StoredFloatBeyondTheFloatRangeReadsAsTheFallback) {
    const auto dir = FreshFolder();
    {
        auto store = PreferenceStore::Open(StoreFile(dir));
        store->SetFloat("huge", 1.0f);
        store->SetFloat("kept", 3.5f);
        ASSERT_TRUE(store->Save());
    }
    // The store above has closed by now, so this edit is the last write before the reopen.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile(dir).c_str(), &db), SQLITE_OK);
    // 1e300 fits SQLite's double but is far beyond the largest float, about 3.4e38.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE preferences SET value = 1e300 WHERE key = 'huge'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto reopened = PreferenceStore::Open(StoreFile(dir));
    EXPECT_EQ(reopened->GetFloat("huge", -1.0f), -1.0f);
    // One bad row must not take its neighbours with it or make the whole file count as unreadable.
    EXPECT_EQ(reopened->GetFloat("kept"), 3.5f);
}

// One kind of unreadable file. Empty bytes do not mean an empty file: they tell the test to build
// a real store and damage it.
struct Corruption {
    const char* name;
    std::vector<char> bytes;
};

class PreferenceStoreUnreadableFile : public ::testing::TestWithParam<Corruption> {};

TEST_P(PreferenceStoreUnreadableFile, IsMovedAsideKeptIntactAndAFreshStoreStarts) {
    const auto dir = FreshFolder();
    const auto file = StoreFile(dir);
    const Corruption& corruption = GetParam();
    if (corruption.bytes.empty()) {
        // A real store with its first page damaged after the header.
        {
            auto store = PreferenceStore::Open(file);
            // About 20000 bytes of values make the file much longer than the damaged range, so the
            // junk overwrites content and does not extend the file.
            for (int i = 0; i < 200; ++i) store->SetString(testing::NumberedKey("k", i), std::string(100, 'v'));
            ASSERT_TRUE(store->Save());
        }
        // Opening for both reading and writing keeps the existing content, where output alone
        // would truncate it.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        // A SQLite file starts with a 100 byte header. Leaving it whole means the file still looks
        // like a database and the damage shows up only behind it, in bytes 100 to 3099.
        f.seekp(100);
        const std::string junk(3000, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    } else {
        std::ofstream(file, std::ios::binary).write(corruption.bytes.data(),
                                                    static_cast<std::streamsize>(corruption.bytes.size()));
    }
    // Taken before the store opens the file, as the reference for the moved copy. Both writing
    // streams are closed by now, so their data is on file.
    const std::vector<char> original = ReadBytes(file);

    {
        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->KeyCount(), 0u);
        ASSERT_FALSE(store->MovedAsideFile().empty());
        EXPECT_EQ(store->MovedAsideFile().parent_path(), dir);
        // Only the start of the name is fixed; whatever follows the dash is left open.
        EXPECT_NE(store->MovedAsideFile().filename().string().find("preferences.db.unreadable-"), std::string::npos);
        EXPECT_EQ(ReadBytes(store->MovedAsideFile()), original);
        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Save());
    }
    auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("fresh"), 1);
    // The fresh store must itself be readable, or each start would move another file aside.
    EXPECT_TRUE(reopened->MovedAsideFile().empty());
}

// The last function turns the name field into the test name. That also gives each case its own
// folder, since FreshFolder builds the path from the test's name.
INSTANTIATE_TEST_SUITE_P(Cases, PreferenceStoreUnreadableFile,
                         ::testing::Values(Corruption{"Text", std::vector<char>(5000, 'x')},
                                           Corruption{"Zeros", std::vector<char>(8192, '\0')},
                                           Corruption{"DamagedPages", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStore, AFolderThatCannotBeMadeLeavesTheBlockerAloneAndRunsInMemory) {
    const auto dir = FreshFolder();
    const auto blocker = dir / "not_a_folder";
    std::ofstream(blocker) << "someone's file";
    // The path needs a folder where a plain file already stands, so no database can be created
    // there.
    auto store = PreferenceStore::Open(blocker / PreferenceStore::kDefaultFileName);
    EXPECT_FALSE(store->IsPersistent());
    store->SetInt("k", 1);
    EXPECT_EQ(store->GetInt("k"), 1);
    // Without a file the save reports failure and the change stays marked as unsaved, though its
    // value can still be read.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasUnsavedChanges());
    const std::vector<char> content = ReadBytes(blocker);
    EXPECT_EQ(std::string(content.begin(), content.end()), "someone's file");
}

}  // namespace
}  // namespace engine::store
