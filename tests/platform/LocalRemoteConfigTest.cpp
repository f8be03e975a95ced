/*
 * Takes a remote config through its life: defaults answer first, a fetch then lays the values of
 * an override file over them, and a callback tells whether the fetch worked. Tests that fetch hand
 * the constructor a path in a directory named after the running test, so they share no files. A
 * broken file must leave the defaults in force, and a fetch can also be held back and answered by
 * hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/LocalRemoteConfig.h"

namespace {

class LocalRemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the directory removes any file from an earlier run, so a test has no override
        // file unless it writes one itself.
        dir_ = std::filesystem::path(CP_TEST_BINARY_DIR) / "remote_config_test" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    std::filesystem::path File() const { return dir_ / platform::LocalRemoteConfig::kOverrideFileName; }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // config is built on it. A second call replaces the text.
    void WriteFile(const std::string& text) const { std::ofstream(File()) << text; }

    std::filesystem::path dir_;
};

nlohmann::json Defaults() {
    return nlohmann::json{{"flag", false}, {"multiplier", 1.0}, {"record", {{"Type", "None"}, {"BotCount", 10}}}};
}

TEST_F(LocalRemoteConfigTest, DefaultsAnswerUntilAFetchBringsValues) {
    platform::LocalRemoteConfig config(File());
    config.SetDefaults(Defaults());
    EXPECT_FALSE(config.GetBool("flag"));
    EXPECT_DOUBLE_EQ(config.GetDouble("multiplier"), 1.0);
    // Objects read back as compact JSON text. nlohmann::json sorts object keys, so BotCount comes
    // before Type although Defaults names Type first.
    EXPECT_EQ(config.GetString("record"), R"({"BotCount":10,"Type":"None"})");
    EXPECT_FALSE(config.HasKey("missing"));
    EXPECT_EQ(config.GetString("missing"), "");
}

TEST_F(LocalRemoteConfigTest, FetchWithoutOverrideFileSucceedsAndKeepsDefaults) {
    platform::LocalRemoteConfig config(File());
    config.SetDefaults(Defaults());
    bool answer = false;
    int calls = 0;
    config.FetchAndActivate([&](bool ok) {
        answer = ok;
        ++calls;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(answer);
    EXPECT_DOUBLE_EQ(config.GetDouble("multiplier"), 1.0);
}

TEST_F(LocalRemoteConfigTest, OverrideFileReplacesOnlyTheKeysItNames) {
    // The record is replaced whole, not merged: BotCount from the defaults is gone afterwards. The
    // key extra has no default and is still readable.
    WriteFile(R"({"multiplier": 2.5, "flag": true, "record": {"Type": "Simple"}, "extra": "text"})");
    platform::LocalRemoteConfig config(File());
    config.SetDefaults(Defaults());
    bool answer = false;
    config.FetchAndActivate([&](bool ok) { answer = ok; });
    EXPECT_TRUE(answer);
    EXPECT_TRUE(config.GetBool("flag"));
    EXPECT_DOUBLE_EQ(config.GetDouble("multiplier"), 2.5);
    EXPECT_EQ(config.GetString("record"), R"({"Type":"Simple"})");
    EXPECT_EQ(config.GetString("extra"), "text");
}

TEST_F(LocalRemoteConfigTest, BrokenOverrideFileFailsTheFetchAndKeepsDefaults) {
    // The first text does not parse; the other two are valid JSON but not objects.
    for (const char* text : {"{not json", "[1, 2]", "\"just text\""}) {
        WriteFile(text);
        platform::LocalRemoteConfig config(File());
        config.SetDefaults(Defaults());
        // Starts as true so that a callback that never runs fails the test too.
        bool answer = true;
        config.FetchAndActivate([&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer) << text;
        EXPECT_DOUBLE_EQ(config.GetDouble("multiplier"), 1.0) << text;
    }
}

TEST_F(LocalRemoteConfigTest, HeldBackFetchAnswersOnlyWhenTold) {
    platform::LocalRemoteConfig config(File());
    config.SetFetchOutcome(platform::LocalRemoteConfig::FetchOutcome::NeverAnswer);
    int calls = 0;
    config.FetchAndActivate([&](bool) { ++calls; });
    EXPECT_EQ(calls, 0);
    // The first answer uses up the waiting callback; the second finds none, so the count stays at
    // 1.
    config.AnswerPendingFetch(false);
    config.AnswerPendingFetch(false);
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalRemoteConfigTest, TextValuesReadAsNumbersAndBooleansWhereTheyParse) {
    platform::LocalRemoteConfig config;
    config.SetRemoteValue("number", "3.5");
    config.SetRemoteValue("yes", "true");
    config.SetRemoteValue("garbage", "abc");
    EXPECT_DOUBLE_EQ(config.GetDouble("number"), 3.5);
    EXPECT_TRUE(config.GetBool("yes"));
    // Text that does not parse gives 0 and false instead of an error.
    EXPECT_DOUBLE_EQ(config.GetDouble("garbage"), 0.0);
    EXPECT_FALSE(config.GetBool("garbage"));
}

}  // namespace
