/*
 * Feeds remote texts to the tutorial record reader and compares all four members of the result. A
 * JSON object is read member by member, and anything unusable gives the complete default record.
 */
#include <gtest/gtest.h>

#include "core/boot/TutorialConfigReader.h"

namespace {

using core::boot::TutorialConfigReader;

// The last four members are the expected record, given in full so that a half-read one is noticed.
struct ReadCase {
    const char* text;
    const char* type;
    const char* modeId;
    int botCount;
    int roundCount;
};

class TutorialConfigReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TutorialConfigReaderTest, ReadsTheRecordOrFallsBackToTheDefault) {
    const ReadCase& c = GetParam();
    const core::participants::TutorialRemoteConfig record = TutorialConfigReader::Read(c.text);
    EXPECT_EQ(record.Type, c.type);
    EXPECT_EQ(record.ModeId, c.modeId);
    EXPECT_EQ(record.BotCount, c.botCount);
    EXPECT_EQ(record.RoundCount, c.roundCount);
}

// One bad member discards the whole record: with "BotCount":"many" the type falls back to None as
// well. The large numbers probe different limits: 99999999999 exceeds 32 bits, 9223372036854775808
// is one more than a signed 64-bit integer holds, and 18446744073709551615 is the largest unsigned
// one, which would become -1 if it were simply cast.
INSTANTIATE_TEST_SUITE_P(
    Texts, TutorialConfigReaderTest,
    ::testing::Values(
        ReadCase{R"({"Type":"None","ModeId":"cube","BotCount":10,"RoundCount":5})", "None", "cube", 10, 5},
        ReadCase{R"({"Type":"GameMode","ModeId":"sumo","BotCount":3,"RoundCount":2})", "GameMode", "sumo", 3, 2},
        // Missing members read as empty values, not as the in-code default.
        ReadCase{R"({"Type":"Simple"})", "Simple", "", 0, 0}, ReadCase{"{}", "None", "", 0, 0},
        // Not a readable record: the in-code default.
        ReadCase{"", "None", "cube", 10, 5}, ReadCase{"{broken", "None", "cube", 10, 5},
        ReadCase{"[1,2]", "None", "cube", 10, 5}, ReadCase{"\"GameMode\"", "None", "cube", 10, 5},
        ReadCase{R"({"Type":"GameMode","BotCount":"many"})", "None", "cube", 10, 5},
        ReadCase{R"({"Type":7})", "None", "cube", 10, 5},
        ReadCase{R"({"Type":"Simple","BotCount":99999999999})", "None", "cube", 10, 5},
        ReadCase{R"({"Type":"Simple","BotCount":18446744073709551615})", "None", "cube", 10, 5},
        ReadCase{R"({"Type":"Simple","RoundCount":9223372036854775808})", "None", "cube", 10, 5}));

}  // namespace
