/*
 * Follows a hunter bomb through its states, then the pool that reuses bombs and the shooter that
 * drops them. Activate starts the lifetime, the first contact lights the fuse, the blast breaks
 * tiles, and the bomb ends Inactive, ready for reuse. Contacts are reported by calling OnCollision
 * and time moves only through timers.Advance, so no physics frames are needed. The lifetime runs
 * beside the fuse and can end a drop at any stage.
 */
#include <gtest/gtest.h>

#include "gameplay/car/BaseCooldownView.h"
#include "modes/tiles/BombShooter.h"
#include "modes/tiles/HunterBomb.h"
#include "modes/tiles/HunterBombPool.h"
#include "tests/modes/tiles/TileFloorFixture.h"

namespace modes::tiles {
namespace {

class HunterBombTest : public testing::TileFloorFixture {
protected:
    // The default position is just above tile 1, whose centre is at x = 5.
    std::shared_ptr<HunterBomb> MakeBomb(const engine::Vec3& at = {5.0f, 0.6f, 0.0f}) {
        return std::make_shared<HunterBomb>(BombObject(at), Bomb(), timers.factory, BombWorld{&physics, nullptr, &scene});
    }
};

TEST_F(HunterBombTest, ContactLightsTheFuseAndTheBlastBreaksTheTilesInItsRadiusThenTheBombGoesBack) {
    auto bomb = MakeBomb();
    int exploded = 0;
    auto hook = bomb->Exploded.Connect([&exploded] { ++exploded; });
    bomb->Activate({5.0f, 0.6f, 0.0f});
    EXPECT_EQ(bomb->State(), BombState::Active);
    bomb->OnCollision();
    bomb->OnCollision();  // later contacts change nothing
    EXPECT_EQ(bomb->State(), BombState::FuseBurning);
    timers.Advance(1.4f);
    EXPECT_EQ(bomb->State(), BombState::FuseBurning);
    timers.Advance(0.2f);
    EXPECT_EQ(bomb->State(), BombState::Exploding);
    EXPECT_EQ(exploded, 1);
    EXPECT_FALSE(bomb->View().IsShown());
    // The blast reaches x = 11. Tile 2 spans 7.5 to 12.5 and is touched, while tile 3 begins at
    // 12.5 and is not.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Tile(i).IsBroken(), i <= 2) << "tile " << i;  // 6 m around x = 5
    // The explosion lasts 1 s by the config, and the bomb returns only after it, though its view
    // was hidden at the blast.
    timers.Advance(1.1f);
    EXPECT_EQ(bomb->State(), BombState::Inactive);
}

TEST_F(HunterBombTest, ALateFirstContactNeverExplodesTheLifetimeEndsFirst) {
    auto bomb = MakeBomb();
    bomb->Activate({5.0f, 0.6f, 0.0f});
    // The lifetime is about 10 s. A fuse lit at 9 s would end near 10.5, so the bomb is back
    // first, and the last advance to 11.1 s would expose a late blast.
    timers.Advance(9.0f);
    bomb->OnCollision();
    timers.Advance(1.1f);
    EXPECT_EQ(bomb->State(), BombState::Inactive);
    timers.Advance(1.0f);
    EXPECT_EQ(bomb->ExplodedCount(), 0);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(Tile(i).IsBroken());
}

// A bomb given back by its lifetime while its fuse or explosion time still ran is reused at
// once: the stale timer must not act on the new drop.
struct StaleCase {
    const char* name;
    float contactAt;  // seconds after the drop
};

class HunterBombStaleTimers : public HunterBombTest, public ::testing::WithParamInterface<StaleCase> {};

// A fuse takes about 1.5 s. Lit at 9.2 s it would run to 10.7, and lit at 8.3 s its explosion time
// would run to 10.8, both past the lifetime's end at 10. The bomb is reused at 10.05 s and watched
// until 11.65.
TEST_P(HunterBombStaleTimers, AReusedBombIsNotReachedByTheTimersOfItsLastDrop) {
    auto bomb = MakeBomb();
    bomb->Activate({5.0f, 0.6f, 0.0f});
    timers.Advance(GetParam().contactAt);
    bomb->OnCollision();
    timers.Advance(10.0f - GetParam().contactAt + 0.05f);  // the lifetime ends
    ASSERT_EQ(bomb->State(), BombState::Inactive);
    // Read after the first drop is over, so only a blast during the second drop can change the
    // count.
    const int explodedBefore = bomb->ExplodedCount();
    bomb->Activate({20.0f, 5.0f, 0.0f});
    timers.Advance(1.6f);  // past where the old fuse or explosion time would end
    EXPECT_EQ(bomb->State(), BombState::Active);
    EXPECT_EQ(bomb->ExplodedCount(), explodedBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, HunterBombStaleTimers,
                         ::testing::Values(StaleCase{"FuseStillBurning", 9.2f}, StaleCase{"StillExploding", 8.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HunterBombTest, ThePoolHandsOutTheFirstInactiveBombInCreationOrder) {
    HunterBombPool pool;
    auto a = MakeBomb();
    auto b = MakeBomb();
    auto c = MakeBomb();
    for (const auto& bomb : {a, b, c}) {
        bomb->Activate({0.0f, 5.0f, 0.0f});
        pool.AddBomb(bomb);
    }
    EXPECT_EQ(pool.TryGetInactiveBomb(), nullptr);
    // Given back in the order c, a, so getting a shows that the pool goes by creation and not by
    // return.
    c->Deactivate();
    a->Deactivate();
    EXPECT_EQ(pool.TryGetInactiveBomb(), a.get());
}

class BombShooterTest : public HunterBombTest {
protected:
    BombShooterTest() {
        pool = std::make_shared<HunterBombPool>();
        // One inactive bomb is waiting in the pool, so the first shot can reuse it instead of
        // building one from the config's prefab name.
        auto spare = MakeBomb({0.0f, 30.0f, 0.0f});
        spare->Deactivate();
        pool->AddBomb(spare);
        factory = std::make_shared<HunterBombPoolFactory>(pool, timers.factory, bombRoot, BombWorld{&physics, nullptr, &scene});
        dropPoint = &scene.CreateObject("DropPoint").AddComponent<BombShooterView>();
        dropPoint->GetTransform().SetPosition({5.0f, 20.0f, 0.0f});
        config.BombConfig = Bomb();
        config.MinReloadTime = 1.0f;
        config.MaxReloadTime = 3.0f;
    }

    core::utilities::RandomSource random{5};
    std::shared_ptr<HunterBombPool> pool;
    std::shared_ptr<HunterBombPoolFactory> factory;
    BombShooterView* dropPoint = nullptr;
    BombShooterConfig config;
};

TEST_F(BombShooterTest, OneDropPerReload) {
    BombShooter shooter(*dropPoint, *factory, config, nullptr, timers.factory, random);
    shooter.Shoot();
    shooter.Shoot();
    EXPECT_EQ(pool->Bombs().size(), 1u);
    EXPECT_EQ(pool->Bombs()[0]->State(), BombState::Active);
    EXPECT_FALSE(shooter.IsReady());
    // The reload time is drawn between 1 and 3 s; waiting past the maximum covers any draw.
    timers.Advance(config.MaxReloadTime + 0.1f);
    EXPECT_TRUE(shooter.IsReady());
    EXPECT_EQ(shooter.DroppedBombCount(), 1u);
}

TEST_F(BombShooterTest, TheReloadIndicatorFillsFromZeroToOneOverEachReloadsOwnTime) {
    auto& bar = scene.CreateObject("Reload").AddComponent<gameplay::car::BaseCooldownView>();
    BombShooterWithUi shooter(*dropPoint, *factory, config, nullptr, timers.factory, random, &bar);
    for (int reload = 0; reload < 4; ++reload) {
        shooter.Shoot();
        // Read after each shot, because every reload draws a new length.
        const float full = shooter.ShootCooldownTimer().MaxTime();
        // A tick of zero length lets the bar take its starting value without using up any of the
        // reload.
        timers.Advance(0.0f);
        EXPECT_NEAR(bar.Fill(), 0.0f, 1e-4f) << "reload " << reload;
        timers.Advance(full * 0.5f);
        EXPECT_NEAR(bar.Fill(), 0.5f, 1e-3f) << "reload " << reload << " of " << full << " s";
        timers.Advance(full * 0.5f + 0.01f);
        EXPECT_TRUE(shooter.IsReady());
        // Puts the pool's only bomb back so that the next shot finds it inactive.
        pool->Bombs()[0]->Deactivate();
    }
}

}  // namespace
}  // namespace modes::tiles
