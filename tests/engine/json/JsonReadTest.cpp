/*
 * Checks the forgiving side of JSON reading: typed reads hand back the caller's fallback when a
 * value is absent, of the wrong type or too large for its target. Records are read as a whole
 * through ReadAs, single members through ReadInt and its siblings. Parse and ReadFile report
 * failure in a ParseResult, with an error text and a null value, rather than by throwing.
 */
#include "engine/json/JsonRead.h"
#include "engine/json/JsonRecord.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace engine::json {
namespace {

struct CountsRecord {
    std::int32_t Count = 0;
    float Share = 0.0f;
    bool Flag = false;
};
CP_JSON_RECORD(CountsRecord, Count, Share, Flag)

TEST(JsonRecord, ANumberThatDoesNotFitItsMemberReadsAsTheFallbackRecord) {
    // Every field differs from the record's own defaults, so a fallback cannot be mistaken for a
    // record read from "{}".
    const CountsRecord fallback{-7, 0.5f, true};
    struct Case {
        const char* json;
        bool readable;
        std::int32_t count;
    };
    // Absent members keep their defaults, but one that does not fit rejects the whole record. 3.0
    // counts as an integer and 2.5 does not. 18446744073709551615 is the largest unsigned 64-bit
    // value; squeezed into a signed type it would become -1 and seem to fit. The count column
    // matters only in readable rows.
    for (const Case& c : {Case{R"({"Count": 3, "Share": 0.25})", true, 3}, Case{R"({"Count": 3.0})", true, 3},
                          Case{R"({})", true, 0}, Case{R"({"Count": 1e30})", false, 0}, Case{R"({"Count": -1e30})", false, 0},
                          Case{R"({"Count": 2.5})", false, 0}, Case{R"({"Count": 5000000000})", false, 0},
                          Case{R"({"Count": 18446744073709551615})", false, 0}, Case{R"({"Share": 1e300})", false, 0},
                          Case{R"({"Count": "3"})", false, 0}, Case{R"(5)", false, 0}}) {
        const CountsRecord read = ReadAs<CountsRecord>(Parse(c.json).value, fallback);
        EXPECT_EQ(read.Count, c.readable ? c.count : fallback.Count) << c.json;
        EXPECT_EQ(read.Flag, c.readable ? false : fallback.Flag) << c.json;
    }
}

TEST(JsonRead, TypedReadsGiveTheFallbackForMissingWrongTypeOrOutOfRange) {
    const Json object = Json::parse(R"({"name":"Nova","count":7,"big":4294967296,"neg":-3,
        "ratio":0.25,"huge":1e300,"flag":true,"text":"12","null":null})");
    EXPECT_EQ(ReadString(object, "name", "x"), "Nova");
    EXPECT_EQ(ReadString(object, "count", "x"), "x");
    EXPECT_EQ(ReadInt(object, "count", -1), 7);
    EXPECT_EQ(ReadInt(object, "neg", -1), -3);
    // 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits; the 64-bit read takes
    // it whole.
    EXPECT_EQ(ReadInt(object, "big", -1), -1);
    EXPECT_EQ(ReadInt64(object, "big", -1), 4294967296);
    EXPECT_EQ(ReadInt(object, "ratio", -1), -1);
    EXPECT_EQ(ReadInt(object, "text", -1), -1);
    EXPECT_FLOAT_EQ(ReadFloat(object, "ratio", -1), 0.25f);
    EXPECT_FLOAT_EQ(ReadFloat(object, "count", -1), 7.0f);
    EXPECT_FLOAT_EQ(ReadFloat(object, "huge", -1), -1.0f);
    EXPECT_DOUBLE_EQ(ReadDouble(object, "huge", -1), 1e300);
    EXPECT_TRUE(ReadBool(object, "flag", false));
    // A number is not taken as a truth value: 7 gives the fallback, false.
    EXPECT_FALSE(ReadBool(object, "count", false));
    EXPECT_EQ(ReadInt(object, "null", 5), 5);
    EXPECT_EQ(ReadInt(object, "missing", 5), 5);
    // Looking up a name in an array or a null value yields the fallback too.
    EXPECT_EQ(ReadInt(Json::array({1, 2}), "count", 5), 5);
    EXPECT_EQ(ReadInt(Json(), "count", 5), 5);
}

TEST(JsonRead, ParseKeepsMemberOrderAndReportsErrors) {
    // The keys are out of alphabetical order on purpose, since a sorting object type would write
    // a, m, z.
    const ParseResult ok = Parse(R"({"z":1,"a":2,"m":3})");
    ASSERT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.value.dump(), R"({"z":1,"a":2,"m":3})");

    for (const char* bad : {"", "   ", "{", "{\"a\":}", "[1,2", "abc"}) {
        const ParseResult result = Parse(bad);
        EXPECT_FALSE(result.Ok()) << bad;
        EXPECT_TRUE(result.value.is_null());
    }
}

TEST(JsonRead, ReadFileNamesThePathInItsErrors) {
    const std::filesystem::path dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "json_read_file";
    std::filesystem::create_directories(dir);
    const auto good = dir / "good.json";
    const auto bad = dir / "bad.json";
    // The temporary stream is destroyed at the end of the statement, so the file is flushed and
    // closed before it is read.
    std::ofstream(good) << R"({"b":1,"a":[true]})";
    std::ofstream(bad) << R"({"b":)";

    const ParseResult read = ReadFile(good);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.value.dump(), R"({"b":1,"a":[true]})");

    const ParseResult broken = ReadFile(bad);
    EXPECT_FALSE(broken.Ok());
    EXPECT_NE(broken.error.find(bad.string()), std::string::npos) << broken.error;

    const auto missing = dir / "missing.json";
    const ParseResult absent = ReadFile(missing);
    EXPECT_FALSE(absent.Ok());
    EXPECT_NE(absent.error.find(missing.string()), std::string::npos) << absent.error;
}

}  // namespace
}  // namespace engine::json
