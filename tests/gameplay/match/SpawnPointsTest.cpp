/*
 * Tests how start and respawn points are chosen, both from points placed in the scene and from
 * points generated on a circle. For preset points, each point's x coordinate carries its index, so
 * a returned position tells which point was picked. The player draws first, then the bots, then
 * many random respawns follow, and each result is checked against the points in use and the
 * reserved one. The circle test checks count, names, spacing and facing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gameplay/match/CircleSpawnPointsProvider.h"
#include "gameplay/match/PresetSpawnPointsProvider.h"
#include "tests/gameplay/match/MatchFakes.h"

namespace gameplay::match {
namespace {

// Point i lies at x = i, which is what IndexOf reads back.
std::vector<SpawnPoint> Points(int count) {
    std::vector<SpawnPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({{static_cast<float>(i), 0.0f, 0.0f}, {}});
    return points;
}

// Gives -1 when the provider handed out nothing, a value no real point can have.
int IndexOf(const std::optional<SpawnPoint>& point) { return point ? static_cast<int>(point->Position.x) : -1; }

struct PresetCase {
    const char* name;
    int bots;
    int scenePoints;
    bool exclusive;
    int reserved;
    int expectedPlayerIndex;  // -1: any
};

class PresetPoints : public testing::TestWithParam<PresetCase> {};

TEST_P(PresetPoints, PlayerAndBotsGetOnlyFilledPointsAndBotsNeverTheReservedOne) {
    const PresetCase& c = GetParam();
    auto config = fakes::ArenaConfig(c.bots, false);
    config->SpawningModeConfig->EnablePlayerExclusiveSpawnPoint = c.exclusive;
    config->SpawningModeConfig->PlayerSpawnPointIndex = c.reserved;
    PresetSpawnPointsProvider provider(*config, *config, std::make_shared<core::utilities::RandomSource>(3), Points(c.scenePoints));

    // Only as many points are used as there are cars, the player included. With 4 bots and 2 scene
    // points this is min(2, 5) = 2, so cars have to share.
    const int filled = std::min(c.scenePoints, c.bots + 1);
    const int player = IndexOf(provider.GetFreeSpawnPoint(true));
    if (c.expectedPlayerIndex >= 0) {
        EXPECT_EQ(player, c.expectedPlayerIndex);
    }
    EXPECT_LT(player, filled);
    std::set<int> botStarts;
    for (int i = 0; i < c.bots; ++i) {
        const int bot = IndexOf(provider.GetFreeSpawnPoint(false));
        EXPECT_GE(bot, 0);
        EXPECT_LT(bot, filled);
        // With a single point in use the bots have no other choice than the reserved one, so the
        // rule is checked only from two points up.
        if (provider.ExclusivePointOn() && filled > 1) {
            EXPECT_NE(bot, c.reserved);
        }
        botStarts.insert(bot);
    }
    // Respawn points are drawn at random, so many draws are made to give a forbidden point a fair
    // chance to turn up.
    for (int i = 0; i < 50; ++i) {
        const int respawn = IndexOf(provider.GetRandomSpawnPoint(false));
        EXPECT_GE(respawn, 0);
        EXPECT_LT(respawn, filled);
        if (provider.ExclusivePointOn() && filled > 1) {
            EXPECT_NE(respawn, c.reserved);
        }
        if (provider.ExclusivePointOn()) {
            EXPECT_EQ(IndexOf(provider.GetRandomSpawnPoint(true)), c.reserved);
        }
    }
}

// In the reserved row min(6, 6) = 6 points are in use, the player gets point 2 and the five bots
// stay off it. Index 7 among 3 points is out of range, so ExclusivePointOn is false and the
// reserved checks are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresetPoints,
    testing::Values(PresetCase{"FreePointsForEveryone", 3, 4, false, 0, -1},
                    PresetCase{"ReservedPointForThePlayer", 5, 6, true, 2, 2},
                    PresetCase{"FewerScenePointsThanCars", 4, 2, false, 0, -1},
                    PresetCase{"ReservedIndexOutOfRangeTurnsTheRuleOff", 2, 3, true, 7, -1},
                    PresetCase{"OnePointIsSharedByAll", 0, 1, true, 0, 0}),
    [](const auto& info) { return info.param.name; });

// An empty list must give empty results for both ways of asking.
TEST(PresetPoints, NoPointAtAllHandsOutNothing) {
    auto config = fakes::ArenaConfig(2, false);
    PresetSpawnPointsProvider provider(*config, *config, std::make_shared<core::utilities::RandomSource>(), {});
    EXPECT_FALSE(provider.GetFreeSpawnPoint(true));
    EXPECT_FALSE(provider.GetRandomSpawnPoint(false));
}

// Five bots and the player make six points, and 360 / 6 = 60 degrees between neighbours.
TEST(CirclePoints, FivesBotsMakeSixNamedPointsSixtyDegreesApartFacingTheCentre) {
    const engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene(engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry);
    engine::scene::GameObject& rootObject = scene.CreateObject("SpawnRoot");
    auto& root = rootObject.AddComponent<SpawnPointRootView>();
    auto config = fakes::ArenaConfig(5, false);
    CircleSpawningConfig circle;
    circle.SpawningCircleRadius = 15.0f;
    CircleSpawnPointsProvider provider(*config, circle, *config, std::make_shared<core::utilities::RandomSource>(), &root);

    ASSERT_EQ(provider.SpawnPoints().size(), 6u);
    const auto children = root.SpawnPoints();
    ASSERT_EQ(children.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        const SpawnPoint& point = *provider.SpawnPoints()[i];
        EXPECT_EQ(children[i].Get()->Name(), "Spawn Point " + std::to_string(i));
        EXPECT_NEAR(point.Position.Length(), 15.0f, 1e-3f);
        // With x as the first argument the angle is 0 along +z and grows towards +x. The factor
        // turns radians into degrees.
        const float angle = std::atan2(point.Position.x, point.Position.z) * 57.2957795f;
        // Wraps the difference to the nearest full turn. Point 4 is expected at 240 but atan2
        // gives -120; the difference of -360 becomes 0.
        EXPECT_NEAR(std::remainder(angle - 60.0f * static_cast<float>(i), 360.0f), 0.0f, 1e-2f);
        const engine::Vec3 facing = point.Rotation * engine::Vec3::Forward();
        // Scaling the position by -1/15 gives a unit vector towards the centre, so a dot product
        // of 1 means the point looks straight at it.
        EXPECT_NEAR(engine::Dot(facing, point.Position * (-1.0f / 15.0f)), 1.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace gameplay::match
