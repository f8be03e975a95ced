/*
 * Tests what follows when a floor tile breaks: its body is freed, it leaves the set of wander
 * targets, and the fall controller watches it until it is low enough to switch off. The controller
 * and the model are built over the intact floor and learn of later breaks without a tick. The
 * tiles come from the shared floor fixture, six in a row.
 */
#include <gtest/gtest.h>

#include "modes/tiles/ExplodableTileFallController.h"
#include "modes/tiles/ExplodableTilesModel.h"
#include "tests/modes/tiles/TileFloorFixture.h"

namespace modes::tiles {
namespace {

struct FallHeight final : ITileDestructionConfig {
    float MinTileFallHeight() const override { return -100.0f; }
};

class ExplodableTiles : public testing::TileFloorFixture {};

// Which pieces the fall controller switches off: only broken ones, once below the height.
TEST_F(ExplodableTiles, TheFallControllerSwitchesOffOnlyBrokenPiecesBelowTheHeight) {
    struct Case {
        int tile;
        bool broken;
        float height;
        bool switchedOff;
        bool stillWatched;
    };
    const Case cases[] = {
        {0, true, -150.0f, true, false},  // fell far enough
        {1, true, -50.0f, false, true},   // caught on a ledge: watched for good
        {2, false, -150.0f, false, false},  // never broken: never looked at
    };
    FallHeight config;
    ExplodableTileFallController fall(config, *root);
    for (const Case& c : cases) {
        // Broken before it is placed, and no frame runs before the tick, so the freed body keeps
        // exactly the height set here.
        if (c.broken) Tile(c.tile).Break();
        Tile(c.tile).GetTransform().SetPosition({0.0f, c.height, 0.0f});
    }
    EXPECT_EQ(fall.WatchedCount(), 2u);
    fall.Tick();
    for (const Case& c : cases) {
        EXPECT_EQ(!Tile(c.tile).GetGameObject().ActiveSelf(), c.switchedOff) << "tile " << c.tile;
    }
    // A piece that was switched off is dropped from the watch; tile 1 at -50 is still above -100
    // and stays.
    EXPECT_EQ(fall.WatchedCount(), 1u);
    Tile(1).Break();  // a second break is watched once
    EXPECT_EQ(fall.WatchedCount(), 1u);
}

TEST_F(ExplodableTiles, ABrokenTileStopsBeingAWanderTargetAtOnceAndWithNoneStandingThePickIsNone) {
    core::utilities::RandomSource random(3);
    ExplodableTilesModel model(*root, random);
    ASSERT_EQ(model.ActiveTiles().size(), 6u);
    Tile(2).Break();  // still falling, already out
    EXPECT_EQ(model.ActiveTiles().size(), 5u);
    for (int draw = 0; draw < 50; ++draw) EXPECT_NE(model.GetRandomActiveTile(), &Tile(2));
    // Tile 2 is broken a second time here, which must do no harm.
    for (int i = 0; i < 6; ++i) Tile(i).Break();
    EXPECT_TRUE(model.ActiveTiles().empty());
    // Callers have to handle a null pick once the floor is gone.
    EXPECT_EQ(model.GetRandomActiveTile(), nullptr);
}

TEST_F(ExplodableTiles, BreakingATileFreesItsBodyToFall) {
    auto* body = Tile(0).GetComponent<engine::world::Rigidbody>();
    EXPECT_TRUE(body->IsKinematic());
    Tile(0).Explode(50.0f, {0.0f, 3.0f, 0.0f}, 6.0f);  // from above: thrown down
    EXPECT_TRUE(Tile(0).IsBroken());
    EXPECT_FALSE(body->IsKinematic());
    Frames(30);
    // The centre starts at -0.5. Half a second of free fall alone is about 1.2 m, enough to pass
    // -1 even without the push.
    EXPECT_LT(Tile(0).GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(Tile(3).GetTransform().Position().y, -0.5f, 1e-4f);
}

}  // namespace
}  // namespace modes::tiles
