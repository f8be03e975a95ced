/*
 * Checks how the bot driver picks a point to drive to and when it asks for a jump, with no physics
 * world behind it. ChooseTarget is handed a probe made by Floor, which notes every direction asked
 * about and answers from a list of solid ones, so both the order of the probes and the chosen
 * target can be compared. OnRoundChanged comes first where a case needs an allowed radius, as that
 * decides whether the car counts as inside or outside.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/hexagon/HexagonBotDriver.h"

namespace modes::hexagon {
namespace {

using engine::Vec3;

// A car at the origin facing +z (right is +x), probing a made-up floor: each probe's
// direction is read back from where its ray starts.
struct Floor {
    std::vector<std::string> probes;
    std::vector<std::string> solid;  // directions with ground

    // Reads x and then z as signs and ignores y; a component within 0.3 of zero counts as 0. So
    // {0.7, 0, 0.7} is "++" and {0, 0, 5} is "0+".
    static std::string Name(const Vec3& d) {
        const auto sign = [](float v) { return v > 0.3f ? "+" : (v < -0.3f ? "-" : "0"); };
        return std::string(sign(d.x)) + sign(d.z);
    }
    // The probe keeps a pointer to this Floor but its own copy of the car frame, so the Floor has
    // to outlive it.
    HexagonBotDriver::GroundProbe Probe(const HexagonBotDriver::CarFrame& car) {
        return [this, car](const Vec3& origin, const Vec3&, float) {
            // Taking off the car's position and one Up leaves the flat offset: a ray starting at
            // {0, 1, 5} over kCar gives {0, 0, 5}, named "0+".
            const std::string name = Name(origin - car.Position - car.Up);
            probes.push_back(name);
            for (const std::string& s : solid) {
                if (s == name) return true;
            }
            return false;
        };
    }
};

const HexagonBotDriver::CarFrame kCar{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}};

struct ProbeCase {
    const char* name;
    Vec3 centre;
    int rings;  // 0: before the first round (allowed radius 0)
    std::vector<std::string> solid;
    std::vector<std::string> expectedProbes;
    std::string chosen;  // empty: no target
};

class HexagonBotProbes : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(HexagonBotProbes, ProbesInTheOrderTheCentreSideGivesAndAimsAtTheFirstGround) {
    const ProbeCase& c = GetParam();
    HexagonGameModeConfig config;
    HexagonBotDriver driver(config, 0.0f);
    // Without this call the radius stays 0, and a car exactly at the centre is treated as outside:
    // the last case expects "++" as its first probe, not "0+".
    if (c.rings > 0) driver.OnRoundChanged(0, c.rings);  // 10 rings: r = 60; 1 ring: r = -3 (r² = 9)
    Floor floor;
    floor.solid = c.solid;
    const HexagonBotDriver::CarFrame car = kCar;
    const auto target = driver.ChooseTarget(car, c.centre, floor.Probe(car));
    // Comparing the whole list also shows that probing stops at the first ground, since one more
    // call would add an entry.
    EXPECT_EQ(floor.probes, c.expectedProbes);
    if (c.chosen.empty()) {
        EXPECT_FALSE(target.has_value());
    } else {
        ASSERT_TRUE(target.has_value());
        // Only the direction is compared, not how far away the target lies.
        EXPECT_EQ(Floor::Name(*target - car.Position), c.chosen);
    }
}

// A centre 5 away (25 squared) is inside for ten rings (3600), and one 20 away (400) is outside
// for one ring (9).
INSTANTIATE_TEST_SUITE_P(
    Cases, HexagonBotProbes,
    ::testing::Values(
        ProbeCase{"InsideDrivesOn", {0, 0, 5}, 10, {"0+"}, {"0+"}, "0+"},
        ProbeCase{"InsideHoleAheadTurnsTowardsTheCentreOnTheRight", {5, 0, 5}, 10, {"++"}, {"0+", "++"}, "++"},
        ProbeCase{"OutsideCentreOnTheRight", {20, 0, 0}, 1, {"+0"}, {"++", "+0"}, "+0"},
        ProbeCase{"OutsideCentreOnTheLeft", {-20, 0, 0}, 1, {"++"}, {"-+", "-0", "++"}, "++"},
        ProbeCase{"TheLastProbeStillAims", {20, 0, 0}, 1, {"-0"}, {"++", "+0", "-+", "-0"}, "-0"},
        ProbeCase{"NoGroundKeepsTheTarget", {20, 0, 0}, 1, {}, {"++", "+0", "-+", "-0"}, ""},
        ProbeCase{"AtTheCentreItCountsAsOnTheRight", {0, 0, 0}, 0, {"++"}, {"++"}, "++"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HexagonBotDriver, TheAllowedRadiusFollowsTheRingsLeftAndOneRingLeftGivesThree) {
    HexagonGameModeConfig config;
    HexagonBotDriver driver(config, 0.1f);
    EXPECT_EQ(driver.AllowedDistanceSquared(), 0.0f);  // before round 0
    driver.OnRoundChanged(0, 6);
    EXPECT_FLOAT_EQ(driver.AllowedDistanceSquared(), 32.0f * 32.0f);
    // The expected radii fit 7 x rings left - 10: six rings give 32, and in round 5 one ring is
    // left, giving -3 and so 9 when squared.
    driver.OnRoundChanged(5, 6);
    EXPECT_FLOAT_EQ(driver.AllowedDistanceSquared(), 9.0f);
}

TEST(HexagonBotDriver, AsksForAJumpOnlyWithoutGroundRightAhead) {
    HexagonGameModeConfig config;
    HexagonBotDriver driver(config, 0.0f);
    std::vector<Vec3> origins;
    const auto probe = [&origins](bool ground) {
        return [&origins, ground](const Vec3& origin, const Vec3& direction, float length) {
            origins.push_back(origin);
            EXPECT_EQ(direction, Vec3(0, -1, 0));
            EXPECT_EQ(length, 5.0f);
            return ground;
        };
    };
    EXPECT_FALSE(driver.WantsJump(kCar, probe(true)));
    EXPECT_TRUE(driver.WantsJump(kCar, probe(false)));
    EXPECT_EQ(origins.front(), Vec3(0, 1, 5));  // 5 ahead, 1 up
}

}  // namespace
}  // namespace modes::hexagon
