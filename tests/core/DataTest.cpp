/*
 * Checks the typed layer that Data puts over a PreferenceStore: booleans kept as integers, records
 * and dates kept as JSON text, and a fallback for what is missing or of another kind. Most tests
 * use a store in memory. Those about saving use a real file and open it a second time, since only
 * a fresh store shows what has reached the disk.
 */
#include "core/Data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace core {
namespace {

using engine::json::DateTime;
using engine::json::DateTimeKind;
using engine::store::PreferenceStore;

// The members are deliberately not in alphabetical order, so a writer that sorted its keys would
// fail the exact text comparison below. The defaults differ from zero and empty where possible,
// which shows whether a missing member kept its default.
struct GarageRecord {
    std::string Zeta = "none";
    int Alpha = -1;
    float Mid = 0.5f;
    DateTime Unlocked;
    std::vector<int> Wheels;

    bool operator==(const GarageRecord&) const = default;
};
CP_JSON_RECORD(GarageRecord, Zeta, Alpha, Mid, Unlocked, Wheels)

std::filesystem::path FreshFile() {
    // Each test gets a folder named after its suite and itself, so tests do not share a file.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        // Names of parameterized tests contain slashes, which would otherwise create nested
        // folders.
        if (c == '/') c = '_';
    }
    const auto dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "data_tests" / name;
    // Clears what an earlier run left behind; without this, old keys could make a check pass or
    // fail wrongly.
    std::filesystem::remove_all(dir);
    return dir / PreferenceStore::kDefaultFileName;
}

Data InMemory() { return Data(PreferenceStore::OpenInMemory()); }

// One stored integer, the fallback passed to the read, and the result expected from both.
struct BoolCase {
    int stored;
    bool fallback;
    bool expected;
};

class DataStoredBool : public ::testing::TestWithParam<BoolCase> {};

TEST_P(DataStoredBool, OnlyZeroAndOneAreBooleans) {
    Data data = InMemory();
    data.SetInt("flag", GetParam().stored);
    EXPECT_EQ(data.GetBool("flag", GetParam().fallback), GetParam().expected);
}

// The values 2 and -1 are each tried with both fallbacks: a read that took any nonzero value as
// true would pass with true but fail with false.
INSTANTIATE_TEST_SUITE_P(Cases, DataStoredBool,
                         ::testing::Values(BoolCase{0, true, false}, BoolCase{1, false, true}, BoolCase{2, true, true},
                                           BoolCase{2, false, false}, BoolCase{-1, true, true},
                                           BoolCase{-1, false, false}));

TEST(Data, BooleansAreStoredAsOneAndZero) {
    Data data = InMemory();
    data.SetBool("on", true);
    data.SetBool("off", false);
    // The fallback -5 is neither 0 nor 1, so a missing key cannot look like a stored boolean.
    EXPECT_EQ(data.GetInt("on", -5), 1);
    EXPECT_EQ(data.GetInt("off", -5), 0);
    EXPECT_TRUE(data.GetBool("missing", true));
    EXPECT_FALSE(data.GetBool("missing", false));
    // The text "1" is not converted: the result follows the fallback in both directions.
    data.SetString("text", "1");
    EXPECT_FALSE(data.GetBool("text", false));
    EXPECT_TRUE(data.GetBool("text", true));
}

// Kinds do not convert into each other: the integer 3 is not readable as a float, nor the text "7"
// as an integer. The last line shows that the failed reads left the float intact.
TEST(Data, ReadsOfAnotherKindGiveTheFallback) {
    Data data = InMemory();
    data.SetInt("i", 3);
    data.SetFloat("f", 1.5f);
    data.SetString("s", "7");
    EXPECT_EQ(data.GetString("i", "d"), "d");
    EXPECT_EQ(data.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(data.GetInt("f", -1), -1);
    EXPECT_EQ(data.GetInt("s", -1), -1);
    EXPECT_EQ(data.GetObject<GarageRecord>("i", GarageRecord{}), GarageRecord{});
    EXPECT_EQ(data.GetFloat("f", -1.0f), 1.5f);
}

TEST(Data, RecordsAreCompactJsonInDeclaredMemberOrder) {
    Data data = InMemory();
    // The 5'000'000 is a count of 100-nanosecond ticks, half a second, and is written as ".5" with
    // no trailing zeros. The offset of 3 * 3600 seconds becomes "+03:00".
    GarageRecord record{"car \"7\"", 3, 0.25f, DateTime(2026, 1, 5, 8, 9, 10, 5'000'000, DateTimeKind::Local, 3 * 3600),
                        {1, 2}};
    data.SetObject("Slot_0", record);
    EXPECT_EQ(data.GetString("Slot_0"),
              R"({"Zeta":"car \"7\"","Alpha":3,"Mid":0.25,"Unlocked":"2026-01-05T08:09:10.5+03:00","Wheels":[1,2]})");
    EXPECT_EQ(data.GetObject<GarageRecord>("Slot_0", GarageRecord{}), record);
}

TEST(Data, MissingMembersKeepTheRecordDefaults) {
    Data data = InMemory();
    data.SetString("Slot_0", R"({"Alpha":9})");
    GarageRecord expected;
    expected.Alpha = 9;
    EXPECT_EQ(data.GetObject<GarageRecord>("Slot_0", GarageRecord{}), expected);
}

TEST(Data, MissingBlankNullOrUnreadableObjectsGiveTheFallbackAndKeepTheText) {
    GarageRecord fallback;
    fallback.Zeta = "fallback";
    // The list runs from blank text through broken JSON and valid JSON of the wrong shape to
    // objects with one unusable member. A single bad member rejects the whole record instead of
    // filling it partly.
    const std::vector<std::string> texts = {
        "", "   ", " \t\n", "abc", "{", "null", "[1,2]", "42", R"({"Alpha":"three"})", R"({"Unlocked":"yesterday"})",
    };
    Data data = InMemory();
    for (const std::string& text : texts) {
        data.SetString("Slot", text);
        EXPECT_EQ(data.GetObject<GarageRecord>("Slot", fallback), fallback) << text;
        // A failed read must not erase or rewrite the entry; "<gone>" would show up if the key had
        // been removed.
        EXPECT_EQ(data.GetString("Slot", "<gone>"), text);
    }
    EXPECT_EQ(data.GetObject<GarageRecord>("missing", fallback), fallback);
}

TEST(Data, DateTimesAreJsonStrings) {
    using namespace std::chrono;
    // 08:09:10.5 local on a device at UTC+3.
    engine::ManualWallClock wall(sys_days{year{2026} / January / 5} + 5h + 9min + 10s + 500ms, 3 * 3600);
    Data data = InMemory();
    const DateTime now = DateTime::Now(wall);
    data.SetObject("LastLoginDate", now);
    EXPECT_EQ(data.GetString("LastLoginDate"), "\"2026-01-05T08:09:10.5+03:00\"");
    EXPECT_EQ(data.GetObject("LastLoginDate", DateTime()), now);

    data.SetObject("Min", DateTime());
    // A default date has no offset in its text, unlike the local one above.
    EXPECT_EQ(data.GetString("Min"), "\"0001-01-01T00:00:00\"");

    const DateTime fallback(2020, 2, 2);
    // A date needs the quotes of a JSON string and a time part: "2026-01-05" alone is refused, and
    // so is the bare number 17.
    for (const char* text : {"   ", "abc", "\"abc\"", "\"2026-01-05\"", "17"}) {
        data.SetString("Date", text);
        EXPECT_EQ(data.GetObject("Date", fallback), fallback) << text;
    }
    EXPECT_EQ(data.GetObject("NoSuchDate", fallback), fallback);
}

TEST(Data, HasKeyAndDeleteKey) {
    Data data = InMemory();
    EXPECT_FALSE(data.HasKey("k"));
    data.SetFloat("k", 1.0f);
    EXPECT_TRUE(data.HasKey("k"));
    data.DeleteKey("k");
    EXPECT_FALSE(data.HasKey("k"));
    EXPECT_EQ(data.GetFloat("k", 4.0f), 4.0f);
}

TEST(Data, BatchScopeDefersNestedSavesToOneWriteAtItsEnd) {
    const auto file = FreshFile();
    Data data(PreferenceStore::Open(file));
    // Opens the file anew on every call, because the store inside data would also report changes
    // that are still unsaved.
    const auto onDisk = [&](std::string_view key) { return PreferenceStore::Open(file)->HasKey(key); };
    {
        auto outer = data.Batch();
        data.SetInt("Currency_SoftCurrency", 90);
        EXPECT_TRUE(data.Save());
        {
            auto inner = data.Batch();
            data.SetBool("UnlockedCar_3", true);
            // Save reports success inside a batch although nothing is written yet. The end of this
            // inner scope does not write either, as the outer one is still open.
            EXPECT_TRUE(data.Save());
        }
        EXPECT_TRUE(data.InBatch());
        EXPECT_FALSE(onDisk("Currency_SoftCurrency"));
        EXPECT_FALSE(onDisk("UnlockedCar_3"));
        // Set after the last Save call, yet it reaches the file, because the deferred write takes
        // the state at the end of the outer scope.
        data.SetString("Stats", "{}");
    }
    EXPECT_FALSE(data.InBatch());
    EXPECT_TRUE(onDisk("Currency_SoftCurrency"));
    EXPECT_TRUE(onDisk("UnlockedCar_3"));
    EXPECT_TRUE(onDisk("Stats"));
    EXPECT_FALSE(data.Store().HasUnsavedChanges());
}

// Ending a batch carries out a save that was asked for but does not ask for one itself, so the
// change stays pending.
TEST(Data, BatchWithoutSaveWritesNothing) {
    const auto file = FreshFile();
    Data data(PreferenceStore::Open(file));
    {
        auto batch = data.Batch();
        data.SetInt("k", 1);
    }
    EXPECT_TRUE(data.Store().HasUnsavedChanges());
    EXPECT_FALSE(PreferenceStore::Open(file)->HasKey("k"));
}

TEST(Data, UnsavedChangesAreWrittenWhenDataIsDestroyed) {
    const auto file = FreshFile();
    {
        Data data(PreferenceStore::Open(file));
        data.SetInt("k", 5);
    }
    // The inner scope has destroyed data by now, so the value can only come from the file.
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("k"), 5);
}

}  // namespace
}  // namespace core
