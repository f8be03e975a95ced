/*
 * Fires the tank's gun in a small physics world and checks its aim, reload, explosions and
 * on-screen controls. Range builds the world, lets the car settle and then arms the controller,
 * which reads a fixed camera and reports to fakes that record what they are told. Time moves
 * through Frames, which ticks the gun and then steps the physics, so reload, aim refresh and blast
 * life are counted in frames. The last test leaves the world out and checks the shooting settings
 * read from data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameplay/abilities/VehicleShootController.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::abilities {
namespace {

using engine::Vec3;
using engine::physics::BodyDesc;
using engine::physics::BodyId;
using engine::physics::BodyType;
using engine::physics::ColliderDesc;

// As long as one physics step, so gun time and physics time run together: 50 frames are 1 s.
constexpr float kFrame = 0.02f;

struct FixedCamera final : IShootingCamera {
    bool AimRay(Vec3& o, Vec3& f) const override {
        o = origin;
        // Normalised here so that a test can put any non-zero direction into forward between
        // frames.
        f = forward.Normalized();
        return true;
    }
    Vec3 origin{0.0f, 2.5f, 3.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
};

struct Hud final : IShootingHud {
    void ActivateCrosshair(bool active) override { crosshair = active; }
    void SetShootButtonActive(bool active) override { shootButton = active; }
    bool crosshair = false;
    bool shootButton = false;
};

struct Effects final : IExplosionEffectFactory {
    engine::scene::ObjectHandle Spawn(const Vec3& position, const Vec3&) override {
        ++spawned;
        last = position;
        return {};
    }
    int spawned = 0;
    Vec3 last{};
};

// The masks take in every layer because AddBox gives its boxes no layer of their own. The 30 m ray
// is ample for the wall, whose face is 9 m from the camera (12 - 3).
VehicleShootingConfig Gun() {
    VehicleShootingConfig config;
    config.RaycastLayerMask = engine::physics::kAllLayers;
    config.ShootLayerMask = engine::physics::kAllLayers;
    config.RaycastDistance = 30.0f;
    config.Explosion.BreakableLayerMask = engine::physics::kAllLayers;
    // A hit at (0, 2.5, 12) is about 2.7 m from the crate's centre, the offset being (1.5, 2, 1),
    // so the crate lies inside this radius.
    config.Explosion.ExplosionRadius = 4.0f;
    config.Explosion.ExplosionForce = 3000.0f;
    return config;
}

// A car on a flat plane facing +z, a wall across its way 12 m ahead and a loose crate
// against the wall; a fixed camera above the car looks ahead.
struct Range {
    explicit Range(const std::string& car = "vehicle_tank")
        : drive(vehicle::DriveTestLevel::FlatPlane(),
                vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + car + ".json")),
          camera(std::make_shared<FixedCamera>()),
          hud(std::make_shared<Hud>()),
          effects(std::make_shared<Effects>()),
          input(std::make_shared<input::InputProviderModel>()),
          gun(camera, input, hud, effects) {
        // Centre 12.5 less the half thickness 0.5 puts the near face at z = 12, the number the aim
        // and blast tests expect.
        wall = AddBox({0.0f, 2.0f, 12.5f}, BodyType::Static, 0.0f, {10.0f, 4.0f, 0.5f});
        // The crate spans x from 1 to 2, clear of the camera's line of sight at x = 0.
        crate = AddBox({1.5f, 0.5f, 11.0f}, BodyType::Dynamic, 50.0f, {0.5f, 0.5f, 0.5f});
        for (int i = 0; i < 50; ++i) drive.FixedStep();
        gun.SetVehicle(Gun(), &drive.Car());
    }
    BodyId AddBox(const Vec3& position, BodyType type, float mass, const Vec3& halfExtents) {
        BodyDesc desc;
        desc.type = type;
        desc.mass = mass;
        desc.position = position;
        const BodyId body = World().CreateBody(desc);
        ColliderDesc collider;
        collider.halfExtents = halfExtents;
        World().AddCollider(body, collider);
        return body;
    }
    // The seconds reach the gun alone; the physics takes one step of its own fixed length per
    // frame whatever is passed.
    void Frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            gun.Tick(seconds);
            drive.FixedStep();
        }
    }
    engine::physics::PhysicsWorld& World() { return drive.Car().Car().World(); }
    // The reference cast throws std::bad_cast when the car's view is not a tank's, so call this on
    // a tank range only.
    const vehicle::TankVehicleView& Tank() { return dynamic_cast<const vehicle::TankVehicleView&>(drive.Car().View()); }

    // Members are built in this order and destroyed in reverse: the gun's constructor needs the
    // four objects declared between it and the car, and the gun must go before the car it holds a
    // pointer to.
    vehicle::DriveTest drive;
    std::shared_ptr<FixedCamera> camera;
    std::shared_ptr<Hud> hud;
    std::shared_ptr<Effects> effects;
    std::shared_ptr<input::InputProviderModel> input;
    VehicleShootController gun;
    BodyId wall;
    BodyId crate;
};

TEST(TankAim, TheTargetIsWhereTheCameraLooksOrFarAlongItsLook) {
    Range range;
    EXPECT_TRUE(range.hud->crosshair);
    EXPECT_TRUE(range.hud->shootButton);
    range.Frames(3);
    EXPECT_NEAR(range.gun.Target().z, 12.0f, 0.05f) << "the wall's face";
    EXPECT_NEAR(range.gun.Target().y, 2.5f, 0.05f);
    // Up at the sky: nothing within reach, so 100 m along the look.
    range.camera->forward = {0.0f, 1.0f, 0.0f};
    // Three frames make 0.06 s, longer than the 0.05 s aim cooldown, so the new look has been
    // picked up. The expected height is the camera's 2.5 plus 100.
    range.Frames(3);
    EXPECT_NEAR(range.gun.Target().y, 102.5f, 0.01f);
}

struct RefreshCase {
    const char* name;
    float frameSeconds;
    int frames;
    int refreshes;
};

class TankAimRefresh : public ::testing::TestWithParam<RefreshCase> {};

// Every 0.05 s by default, at most once per frame.
TEST_P(TankAimRefresh, FollowsTheRaycastCooldown) {
    Range range;
    range.Frames(GetParam().frames, GetParam().frameSeconds);
    EXPECT_EQ(range.gun.AimRefreshes(), GetParam().refreshes);
}

// 22 frames of 0.01 s make 0.22 s, which holds four whole cooldowns and not a fifth. Three frames
// of 0.2 s would hold twelve, but one refresh per frame caps them at three.
INSTANTIATE_TEST_SUITE_P(Frames, TankAimRefresh,
                         ::testing::Values(RefreshCase{"ShortFrames", 0.01f, 22, 4},
                                           RefreshCase{"FrameOfACooldown", 0.05f, 4, 4},
                                           RefreshCase{"LongFrames", 0.2f, 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TankGun, TwoShotsWithinTheCooldownFireOnceAndTheGunReloadsAfterIt) {
    Range range;
    range.Frames(60);  // the turret comes round to the wall
    // The input reaches the gun with no frame in between, so the second trigger falls at the very
    // start of the cooldown.
    range.input->TriggerShootInput();
    range.input->TriggerShootInput();
    EXPECT_EQ(range.Tank().ShotsPlayed(), 1);
    range.Frames(50);  // exactly the 1 s cooldown: not more than it yet
    EXPECT_FALSE(range.gun.TryShoot());
    // The wait is now 1.02 s. The refused try before it must not have restarted the cooldown, or
    // the next shot would fail too.
    range.Frames(1);
    EXPECT_TRUE(range.gun.TryShoot());
    EXPECT_EQ(range.Tank().ShotsPlayed(), 2);
}

TEST(TankGun, TheShellExplodesWhereItHitsThrowsWhatIsNearAndTheBlastExpires) {
    Range range;
    range.Frames(60);
    const Vec3 aim = range.gun.Target();
    ASSERT_TRUE(range.gun.TryShoot());
    // The blast is there as soon as TryShoot returns, so there is no shell flight to wait for.
    ASSERT_EQ(range.gun.Explosions().size(), 1u);
    const Vec3 blast = range.gun.Explosions()[0]->Position();
    EXPECT_LT((blast - aim).Length(), 1.0f) << "the shell lands where the camera looks";
    EXPECT_NEAR(blast.z, 12.0f, 0.05f);
    EXPECT_EQ(range.effects->spawned, 1);
    EXPECT_GE(range.gun.Explosions()[0]->BodiesThrown(), 1);
    range.Frames(1);
    EXPECT_GT(range.World().LinearVelocity(range.crate).Length(), 1.0f);
    // 1.25 s alive, then removed.
    range.Frames(61);
    // 62 frames since the shot make 1.24 s, just short of the lifetime; the next two bring it to
    // 1.28 s.
    EXPECT_EQ(range.gun.Explosions().size(), 1u);
    range.Frames(2);
    EXPECT_TRUE(range.gun.Explosions().empty());
}

TEST(TankGun, AShellThatHitsNothingMakesNoExplosion) {
    Range range;
    range.camera->forward = {0.0f, 1.0f, 0.0f};
    range.Frames(100);  // the gun climbs to its highest pitch
    // With the wall gone, a barrel that stops short of vertical still has a clear line. The wall's
    // id must not be used after this.
    range.World().RemoveBody(range.wall);
    ASSERT_TRUE(range.gun.TryShoot());
    EXPECT_TRUE(range.gun.Explosions().empty());
    EXPECT_EQ(range.effects->spawned, 0);
    EXPECT_EQ(range.Tank().ShotsPlayed(), 1);
}

TEST(TankGun, ACarThatIsNotATankHasNoGun) {
    // The settings passed are the same as for the tank, so the kind of car alone decides the
    // outcome.
    Range range("vehicle_starter");
    EXPECT_FALSE(range.hud->crosshair);
    EXPECT_FALSE(range.hud->shootButton);
    EXPECT_FALSE(range.gun.TryShoot());
    range.Frames(5);
    EXPECT_EQ(range.gun.AimRefreshes(), 0);
}

TEST(TankGun, ATankWithoutShootingSettingsHasNoGun) {
    Range range;
    // The constructor has already armed this gun, so the second call must also switch the
    // crosshair back off.
    range.gun.SetVehicle(std::nullopt, &range.drive.Car());
    EXPECT_FALSE(range.hud->crosshair);
    EXPECT_FALSE(range.gun.TryShoot());
}

TEST(TankGunData, TheShippedGunIsValid) {
    std::vector<std::string> problems;
    const auto layers = [](std::string_view name) -> int {
        for (int i = 0; const char* layer : {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
                                             "Player", "Bot", "Ground", "Ghost"}) {
            // The index is the layer's bit: "Player" gives 8 and "Bot" 9, which the shifts below
            // rely on. An empty name never matches and ends as -1, like an unknown one.
            if (name == layer && !name.empty()) return i;
            ++i;
        }
        return -1;
    };
    const auto config =
        VehicleShootingConfig::Load(std::string(CP_ASSETS_DIR) + "/config", "shooting_tank", layers, problems);
    ASSERT_TRUE(config.has_value()) << (problems.empty() ? "" : problems.front());
    EXPECT_EQ(config->RaycastLayerMask & (1u << 8), 0u) << "the aim ray must pass through the player's own car";
    EXPECT_NE(config->ShootLayerMask & (1u << 9), 0u) << "shells hit bots";
    std::vector<std::string> bad;
    // The problem must name the place down to the array element, so a bad layer can be found in a
    // long list.
    VehicleShootingConfig::FromJson(engine::json::Json::parse(R"({"ShootLayerMask":["Nope"]})"), "gun", layers, bad);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("gun.ShootLayerMask[0]"), std::string::npos) << bad[0];
}

}  // namespace
}  // namespace gameplay::abilities
