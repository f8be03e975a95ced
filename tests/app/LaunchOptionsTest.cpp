/*
 * Feeds made-up argument lists to ParseCommandLine and checks its two outcomes: filled options, or
 * no options and a one-line error text.
 */
#include "app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

// Puts a program name in front, because the first entry of an argument array is not an option. The
// literals outlive the call, so the pointers stay valid.
ParseResult Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "carparty");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(LaunchOptions, ReadsEveryOption) {
    const ParseResult r = Parse({"--headless", "--frames", "120", "--scene", "menu", "--data-dir", "/tmp/x",
                                 "--seed", "42", "--input", "in.json", "--screenshot", "out.png", "--car", "c1"});
    // Stops the test here on failure, since the lines below dereference the options.
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120u);
    EXPECT_EQ(r.options->scene, "menu");
    EXPECT_EQ(r.options->dataDir, "/tmp/x");
    EXPECT_EQ(r.options->seed, 42u);
    EXPECT_EQ(r.options->inputScript, "in.json");
    EXPECT_EQ(r.options->screenshot, "out.png");
    EXPECT_EQ(r.options->car, "c1");
}

// The number must span the whole text, so "12x" fails. In the last row each option is fine alone,
// but a frame count and a duration exclude each other.
TEST(LaunchOptions, RefusesBadInputWithOneLine) {
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},           {"--frames"},          {"--frames", "0"},     {"--frames", "12x"},
        {"--frames", "-3"},    {"--seconds", "nan"},  {"--seconds", "-1"},   {"--seconds", "inf"},
        {"--seed", "abc"},     {"--scene"},           {"--data-dir", ""},    {"--frames", "5", "--seconds", "1"},
    };
    for (const auto& args : bad) {
        const ParseResult r = Parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(LaunchOptions, SecondsAcceptsFractions) {
    const ParseResult r = Parse({"--seconds", "2.5"});
    ASSERT_TRUE(r.options);
    EXPECT_DOUBLE_EQ(*r.options->seconds, 2.5);
}

}  // namespace
}  // namespace app
