/*
 * Checks the Sumo mode's data and its choice of a zone point without a scene or physics. JSON goes
 * through the config's or level view's reader, and the tests look for the faulty field's path in
 * the list of problems. The chooser tests build a level in code and draw with fixed seeds, so each
 * run sees the same numbers. A draw that hits the previous point, or an exception in round 0, is
 * refused, and the fifteenth draw stands whatever it is.
 */
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "modes/sumo/SafeZonePointChooser.h"
#include "modes/sumo/SumoGameModeConfig.h"
#include "modes/sumo/SumoLevelView.h"

namespace modes::sumo {
namespace {

// Matches by substring, so a caller can pass a bare field path or a whole message; an empty list
// gives false.
bool Mentions(const std::vector<std::string>& problems, const std::string& field) {
    for (const std::string& problem : problems) {
        if (problem.find(field) != std::string::npos) return true;
    }
    return false;
}

TEST(SumoGameModeConfig, AModeWithoutRoundsIsRefusedNamingTheField) {
    std::vector<std::string> problems;
    const SumoGameModeConfig none = SumoGameModeConfig::FromJson(engine::json::Json::parse("{}"), problems);
    EXPECT_TRUE(none.RoundConfigs.empty());
    EXPECT_TRUE(Mentions(problems, "SumoGameModeConfig.RoundConfigs: must hold at least 1 round"));

    problems.clear();
    const SumoGameModeConfig two = SumoGameModeConfig::FromJson(engine::json::Json::parse(R"({
      "RoundConfigs": [{"SafeZoneDiameter": {"Min": 10, "Max": 14}, "RoundDuration": 12},
                       {"SafeZoneDiameter": {"Min": 0, "Max": 8}, "RoundDuration": {"Min": 5, "Max": 4}}],
      "TimeBetweenRounds": {"Min": 2, "Max": 4}, "PushMaxAcceleration": 1.5})"), problems);
    // A faulty round is reported but stays in the list, so the indexes in the messages match the
    // JSON.
    ASSERT_EQ(two.RoundConfigs.size(), 2u);
    EXPECT_EQ(two.RoundConfigs[0].SafeZoneDiameter.Max, 14.0f);
    // RoundDuration was given as the bare number 12, not as a Min and Max pair.
    EXPECT_EQ(two.RoundConfigs[0].RoundDuration.Min, 12.0f);
    EXPECT_EQ(two.TimeBetweenRounds.Max, 4.0f);
    // The exact count also shows that the valid fields, such as round 0 and TimeBetweenRounds, add
    // no problem.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(Mentions(problems, "RoundConfigs[1].SafeZoneDiameter"));  // a zone of scale 0
    EXPECT_TRUE(Mentions(problems, "RoundConfigs[1].RoundDuration"));     // Min above Max
    EXPECT_TRUE(Mentions(problems, "SumoGameModeConfig.PushMaxAcceleration"));
}

TEST(SumoLevelView, ALevelWithoutZonePointsIsRefusedNamingTheField) {
    SumoLevelView level;
    level.ReadFields(nlohmann::json::parse(R"({"SafeZonePoints": [], "FirstRoundExceptions": [0]})"));
    const std::vector<std::string> problems = level.Validate();
    EXPECT_TRUE(Mentions(problems, "SumoLevelView.SafeZonePoints: must hold at least 1 point"));
    // Index 0 is out of range here because the list of points is empty.
    EXPECT_TRUE(Mentions(problems, "SumoLevelView.FirstRoundExceptions[0]"));
    level.ReadFields(nlohmann::json::parse(R"({"SafeZonePoints": [{"position": [1, 2, 3], "rotation": [-90, 0, 0]}]})"));
    EXPECT_TRUE(level.Validate().empty());
    EXPECT_EQ(level.SafeZonePoints[0].Position.z, 3.0f);
    EXPECT_NEAR((level.SafeZonePoints[0].Rotation * engine::Vec3::Forward()).y, 1.0f, 1e-4f);  // forward up
}

// The points keep their default poses, since the chooser tests compare indexes only.
SumoLevelView Level(int points, std::vector<std::size_t> exceptions) {
    SumoLevelView level;
    level.SafeZonePoints.resize(static_cast<std::size_t>(points));
    level.FirstRoundExceptions = std::move(exceptions);
    return level;
}

TEST(SafeZonePointChooser, TheFirstRoundSkipsExceptionsAndNoRoundRepeatsThePreviousPoint) {
    const SumoLevelView level = Level(4, {0, 1});
    core::utilities::RandomSource random(9);
    std::set<std::size_t> firstRounds;
    // Half of the four points are exceptions, so with even draws all fifteen fail about once in
    // 32768 calls.
    for (int i = 0; i < 200; ++i) firstRounds.insert(SafeZonePointChooser::Choose(level, std::nullopt, 0, random));
    EXPECT_EQ(firstRounds, (std::set<std::size_t>{2, 3}));
    std::set<std::size_t> later;
    for (int i = 0; i < 200; ++i) {
        const std::size_t point = SafeZonePointChooser::Choose(level, 3, 2, random);
        EXPECT_NE(point, 3u);
        later.insert(point);
    }
    EXPECT_EQ(later, (std::set<std::size_t>{0, 1, 2}));  // exceptions count only in round 0
}

TEST(SafeZonePointChooser, WhenEveryDrawFailsTheFifteenthStands) {
    core::utilities::RandomSource random(2);
    const SumoLevelView single = Level(1, {0});
    EXPECT_EQ(SafeZonePointChooser::Choose(single, 0, 0, random), 0u);  // a single point reused every round
    // Two points, the other one an exception in the first round: the last point comes back.
    const SumoLevelView two = Level(2, {1});
    EXPECT_EQ(SafeZonePointChooser::Choose(two, 0, 0, random), SafeZonePointChooser::Choose(two, 0, 0, random));
    // The fifteenth draw is the one used: replaying the same draws gives it.
    core::utilities::RandomSource replay(5);
    // Equal seeds give equal sequences, so this source can retrace the chooser's draws.
    core::utilities::RandomSource same(5);
    const std::size_t chosen = SafeZonePointChooser::Choose(two, 0, 0, replay);
    std::size_t fifteenth = 0;
    // Each pass overwrites the last, leaving draw fifteen. The bounds must match the chooser's for
    // two points, or the sequences drift apart.
    for (int i = 0; i < 15; ++i) fifteenth = static_cast<std::size_t>(same.Range(0, 1));
    EXPECT_EQ(chosen, fifteenth);
}

}  // namespace
}  // namespace modes::sumo
