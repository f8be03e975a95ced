/*
 * Checks the building blocks of table storage: eight-character ids, 64-bit row masks, tables that
 * extend a parent, and the string that joins the unlocked rows of several tables. An id written
 * directly before its mask forms one state, and states joined by bars form the unlocked string.
 * Bad text is an error at the lower level, thrown by Parse or reported as false by TryParse.
 * UnlockedTuning::Read instead carries on and fills the gap from the rows marked free.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vehicle/tables/ClaimableItemTuningConfig.h"
#include "vehicle/tables/Database.h"
#include "vehicle/tables/TableState64.h"
#include "vehicle/tables/UnlockedTuning.h"

namespace vehicle::tables {
namespace {

TableId Id(const char* text) {
    TableId id;
    // An ASSERT macro can't be used in a function that returns a value, so a bad id marks the test
    // as failed and the run goes on.
    EXPECT_TRUE(TableId::TryParse(text, id)) << text;
    return id;
}

TEST(TableId, TextFormsOfEmptyAndMalformedIdsDoNotParseBack) {
    TableId parsed;
    EXPECT_EQ(TableId().ToString(), "Empty");
    // The words written for unusable ids have five and seven characters, and an id needs eight, so
    // they can't be mistaken for real ones. The cases after them have a forbidden character and
    // one character too many.
    EXPECT_FALSE(TableId::TryParse("Empty", parsed));
    EXPECT_FALSE(TableId::TryParse("Invalid", parsed));
    EXPECT_FALSE(TableId::TryParse("abc!efgh", parsed));
    EXPECT_FALSE(TableId::TryParse("abcdefghi", parsed));
    EXPECT_TRUE(parsed.IsEmpty());
    EXPECT_EQ(Id("Ab-_09zZ").ToString(), "Ab-_09zZ");
}

TEST(TableId, GenerateUsesTheAlphabetOnly) {
    // The fixed seed draws the same ids on every run, so a failure can be repeated.
    std::mt19937_64 generator(7);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(TableId::IsIdValid(TableId::Generate(generator)));
}

TEST(TableState64, TextFormIsTheIdFollowedByTheDecimalMask) {
    TableState64 state(Id("WheelT01"));
    state.Add(0, true);
    state.Add(3, true);
    // Rows 0 and 3 give 1 + 8 = 9. No separator is needed, because the id has a fixed length and
    // the rest is the mask.
    EXPECT_EQ(state.ToString(), "WheelT019");
    state.Add(63, true);
    // Bit 63 is the sign bit of the mask, so the text turns negative: -9223372036854775808 + 9 =
    // -9223372036854775799.
    EXPECT_EQ(state.ToString(), "WheelT01-9223372036854775799");
    const TableState64 back = TableState64::Parse(state.ToString());
    EXPECT_EQ(back, state);
    EXPECT_TRUE(back.Get(63));
    EXPECT_FALSE(back.Get(1));
}

TEST(TableState64, ParseToleratesSpaceAndSign) {
    EXPECT_EQ(TableState64::Parse("WheelT010").Mask(), 0);
    EXPECT_EQ(TableState64::Parse("WheelT01 +5 ").Mask(), 5);
    // In two's complement -1 has all 64 bits set, so this reads as every row being unlocked.
    EXPECT_EQ(TableState64::Parse("WheelT01-1").Mask(), -1);
}

struct ParseErrorCase {
    std::string text;
    std::string message;
};

class TableState64ParseError : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(TableState64ParseError, NamesTheDataParameterAndTheFault) {
    try {
        TableState64::Parse(GetParam().text);
        // Reached only when Parse did not throw.
        FAIL() << "parsed " << GetParam().text;
    } catch (const TableArgumentError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
        EXPECT_EQ(error.Parameter(), "data");
    }
    // Starts with a real id and mask so that the checks below prove a failed TryParse clears its
    // output and doesn't leave the old state in place.
    TableState64 state(Id("WheelT01"), 3);
    EXPECT_FALSE(TableState64::TryParse(GetParam().text, state));
    EXPECT_TRUE(state.Id().IsEmpty());
    EXPECT_EQ(state.Mask(), 0);
}

// The first two texts have nothing after the id position, the third has a forbidden character
// inside the id, and the others fail in the mask: letters, two signs, or a number too large for 64
// bits.
INSTANTIATE_TEST_SUITE_P(Cases, TableState64ParseError,
                         ::testing::Values(ParseErrorCase{"", "Invalid data format"},
                                           ParseErrorCase{"WheelT01", "Invalid data format"},
                                           ParseErrorCase{"Whee!T015", "Invalid TableId format"},
                                           ParseErrorCase{"WheelT01x", "Invalid mask format"},
                                           ParseErrorCase{"WheelT015x", "Invalid mask format"},
                                           ParseErrorCase{"WheelT01+-5", "Invalid mask format"},
                                           ParseErrorCase{"WheelT0199999999999999999999", "Invalid mask format"}));

TEST(TableState64, BitIndexOutsideTheMaskIsAnIndexError) {
    TableState64 state(Id("WheelT01"));
    // The nearest values outside the valid range on both sides. Shifting by either is undefined in
    // C++, so the check has to come before the shift, for reading as well as for writing.
    for (int index : {64, -1}) {
        try {
            state.Add(index, true);
            FAIL();
        } catch (const TableArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), "Index must be between 0 and 63");
            EXPECT_EQ(error.Parameter(), "index");
        }
        EXPECT_THROW((void)state.Get(index), TableArgumentError);
    }
}

using IntTable = TypedTable<int>;

std::vector<std::shared_ptr<int>> Rows(std::initializer_list<int> values) {
    std::vector<std::shared_ptr<int>> rows;
    for (int v : values) rows.push_back(std::make_shared<int>(v));
    return rows;
}

class StampingTable : public IntTable {
public:
    using IntTable::IntTable;
    // Mutable because the hook that appends to it is const.
    mutable std::vector<int> seen;

protected:
    RowPtr PreProcessValue(RowPtr value, int index) const override {
        seen.push_back(index);
        return value;
    }
};

TEST(TypedTable, ParentRowsComeFirstAndRowsArePreprocessedWithTheAskedIndex) {
    auto parent = std::make_shared<IntTable>(Id("Parent01"), Rows({10, 11, 12}));
    StampingTable child(Id("Child001"), Rows({20, 21}), parent);
    // Three parent rows come before two of its own. Index 3 is therefore the child's first row,
    // 20, while index 1 is still the parent's 11.
    EXPECT_EQ(child.Length(), 5);
    EXPECT_EQ(*child.Item(3), 20);
    EXPECT_EQ(*child.Item(1), 11);
    // The child's hook also runs for rows that belong to the parent, and it receives the index in
    // the combined table, not 0 for the child's first row. Checked before Last(), so it covers
    // just the two lookups above.
    EXPECT_EQ(child.seen, (std::vector<int>{3, 1}));
    EXPECT_EQ(*child.Last(), 21);
    EXPECT_THROW(child.Item(5), std::out_of_range);
    EXPECT_THROW(child.Item(-1), std::out_of_range);
}

TEST(Database, GetTableDoesNotSearchTheParent) {
    auto parent = std::make_shared<Database>();
    parent->AddTable(std::make_shared<ClaimableItemTuningTable>(Id("Store001"), std::vector<std::shared_ptr<ClaimableItemTuningConfig>>{}));
    Database child(parent);
    EXPECT_EQ(child.GetTable<ClaimableItemTuningTable>(), nullptr);
    EXPECT_NE(parent->GetTable<ClaimableItemTuningTable>(), nullptr);
}

class UnlockedTuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Gives every tuning table a database of its own with a store table of equal length. Rows
        // 0 and 2 are free, so the expected fresh mask is 1 + 4 = 5.
        for (const char* id : {"WheelT01", "SpoilT01"}) {
            auto database = std::make_shared<Database>();
            auto tuning = std::make_shared<IntTable>(Id(id), Rows({0, 1, 2}));
            std::vector<std::shared_ptr<ClaimableItemTuningConfig>> store;
            for (bool free : {true, false, true}) store.push_back(std::make_shared<ClaimableItemTuningConfig>(ClaimableItemTuningConfig{free}));
            database->AddTable(tuning);
            database->AddTable(std::make_shared<ClaimableItemTuningTable>(Id("Store001"), store));
            databases_.push_back(database);
            tables_.push_back(tuning);
        }
    }
    // Keeps the databases alive during the test. The calls under test receive only the tuning
    // tables, so the store rows have to be found through the database that holds both.
    std::vector<std::shared_ptr<Database>> databases_;
    std::vector<std::shared_ptr<Table>> tables_;
};

TEST_F(UnlockedTuningTest, AFreshSlotUnlocksTheFreeRows) {
    EXPECT_EQ(UnlockedTuning::Write(UnlockedTuning::Fresh(tables_)), "WheelT015|SpoilT015");
    EXPECT_EQ(UnlockedTuning::Write(UnlockedTuning::Read("", tables_)), "WheelT015|SpoilT015");
}

TEST_F(UnlockedTuningTest, StoredStringsLoadBackInTheirOrder) {
    // The order is the reverse of tables_ and must survive, so Read follows the text and not the
    // table list. The second mask is bit 63 alone, the smallest value a signed 64-bit number can
    // have.
    const std::string text = "SpoilT017|WheelT01-9223372036854775808";
    EXPECT_EQ(UnlockedTuning::Write(UnlockedTuning::Read(text, tables_)), text);
}

TEST_F(UnlockedTuningTest, ADamagedEntryIsRebuiltFromFreeRowsAndTheOthersKept) {
    const auto states = UnlockedTuning::Read("WheelT01x7|SpoilT017", tables_);
    // Entries that could be read come first, and rebuilt tables are added after them, so the wheel
    // table moves to the end with its free-row mask.
    EXPECT_EQ(UnlockedTuning::Write(states), "SpoilT017|WheelT015");
    // Bars alone give only empty entries, so both tables are rebuilt, in the order of tables_.
    EXPECT_EQ(UnlockedTuning::Write(UnlockedTuning::Read("|||", tables_)), "WheelT015|SpoilT015");
}

}  // namespace
}  // namespace vehicle::tables
