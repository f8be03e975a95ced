/*
 * Tests three level components in a real physics scene: a zone that slows cars, a letter sign that
 * bursts into bricks, and a helper that removes spin about one local axis. The fixture builds
 * boxes and bodies, turns gravity off and steps the world by hand, so speeds change only through
 * the components or contacts. The two triggers act on a layer mask and need stepping, while the
 * spin helper changes its body at once. Its cases reuse the same fixture with parameters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/host/LayerConfig.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/BoxCollider.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/Rigidbody.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/AngularVelocityReducer.h"
#include "gameplay/abilities/CarStopTrigger.h"
#include "gameplay/abilities/LetterTrigger.h"

namespace gameplay::abilities {
namespace {

using engine::Vec3;
constexpr int kBotLayer = 9;
constexpr float kStep = 0.02f;

// Level pieces in a physics scene without gravity, stepped by hand.
class SceneBehaviours : public ::testing::Test {
protected:
    // Only physics is provided, and by pointer, so the physics scene must outlive the services.
    static engine::world::WorldFacilities Facilities(engine::world::PhysicsScene& physics) {
        engine::world::WorldFacilities facilities;
        facilities.physics = &physics;
        return facilities;
    }
    engine::scene::GameObject& Box(const char* name, Vec3 position, Vec3 size, bool trigger,
                                   engine::scene::GameObject* parent = nullptr) {
        engine::scene::GameObject& object = scene.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::world::BoxCollider>(services);
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return object;
    }
    engine::world::Rigidbody& Body(engine::scene::GameObject& object, bool kinematic = false) {
        auto& body = object.AddComponent<engine::world::Rigidbody>(services);
        body.SetUseGravity(false);
        body.SetIsKinematic(kinematic);
        return body;
    }
    // A car-sized box of the bot layer moving along +x.
    engine::world::Rigidbody& Car(Vec3 position, float speed, int layer = kBotLayer) {
        engine::scene::GameObject& car = Box("Car", position, {1.0f, 1.0f, 2.0f}, false);
        car.SetLayer(layer);
        engine::world::Rigidbody& body = Body(car);
        body.SetVelocity({speed, 0.0f, 0.0f});
        return body;
    }
    // Contacts are dispatched after the simulation, so a trigger reacts to the step just made and
    // its velocity change shows in the next one. Keep the three calls in this order.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            physics.PrepareStep();
            physics.StepAndSync(kStep);
            physics.DispatchContacts();
        }
    }

    // The physics scene is declared first and destroyed last, after the scene whose objects have
    // colliders and bodies in it.
    engine::world::PhysicsScene physics{engine::host::LoadLayerConfig(CP_ASSETS_DIR)};
    engine::world::WorldServices services{Facilities(physics)};
    engine::scene::ComponentRegistry registry;
    engine::scene::SceneManager scene{engine::scene::AssetPaths{CP_ASSETS_DIR}, registry};
};

TEST_F(SceneBehaviours, ACarInsideAStopTriggerLosesAFifthOfItsSpeedEachStep) {
    engine::scene::GameObject& zone = Box("Stop", {0, 0, 0}, {20, 4, 20}, true);
    // The mask holds one bit per layer: layer 9 is 1 << 9 = 512. The second car is on layer 0 and
    // has no bit in it.
    zone.AddComponent<CarStopTrigger>(services).SetVehicleLayerMask(1u << kBotLayer);
    engine::world::Rigidbody& car = Car({0, 0, 0}, 10.0f);
    engine::world::Rigidbody& other = Car({0, 0, 5}, 10.0f, 0);  // not a vehicle layer
    // Two steps get the first contact and the delayed velocity change out of the way, so the next
    // step shows one full slowdown.
    Steps(2);
    const float before = car.Velocity().x;
    Steps(1);
    EXPECT_NEAR(car.Velocity().x, before * 0.8f, 0.05f);
    Steps(10);
    // At least ten more slowdowns follow the measured one: 0.8 to the power 10 is about 0.107,
    // which takes even 8 down to about 0.86.
    EXPECT_LT(car.Velocity().x, 1.0f);
    EXPECT_NEAR(other.Velocity().x, 10.0f, 0.01f);
}

TEST_F(SceneBehaviours, ALetterSignBurstsOnceForTheFirstCarAndSlowsItOnce) {
    engine::scene::GameObject& sign = Box("Letter", {4, 0, 0}, {1, 4, 6}, true);
    std::vector<engine::world::Rigidbody*> bricks;
    for (int i = 0; i < 3; ++i) {
        // The bricks are children of the sign, stacked from y = 3 up, above the car's line at y =
        // 0. They are kinematic and so hold still until the sign frees them.
        engine::scene::GameObject& brick = Box("Brick", {4.0f, 3.0f + static_cast<float>(i), 0.0f}, {0.5f, 0.5f, 0.5f},
                                               false, &sign);
        bricks.push_back(&Body(brick, true));
    }
    auto& letter = sign.AddComponent<LetterTrigger>(services);
    letter.SetVehicleLayerMask(1u << kBotLayer);
    // Counted before any step, so the sign must know its bricks without waiting for a contact.
    EXPECT_EQ(letter.BrickCount(), 3u);
    engine::world::Rigidbody& car = Car({0, 0, 0}, 20.0f);
    int steps = 0;
    // The cap ends the loop if the sign does not react. At 20 units per second a step covers 0.4,
    // so 30 steps reach 12, well past the sign at x = 4.
    while (!letter.Triggered() && steps < 30) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(letter.Triggered());
    Steps(1);  // the velocity change lands with the next step
    const float after = car.Velocity().x;
    // One slowdown gives 20 * (1 - 0.3) = 14; a second would give 9.8, so the narrow tolerance
    // tells them apart.
    EXPECT_NEAR(after, 14.0f, 0.01f) << "slowed once by 0.3";
    for (engine::world::Rigidbody* brick : bricks) {
        // The burst must make the bricks dynamic as well as push them, since a kinematic body does
        // not respond to forces.
        EXPECT_FALSE(brick->IsKinematic());
        EXPECT_GT(brick->Velocity().Length(), 1.0f);
    }
    // A second car through the sign meets no trigger.
    engine::world::Rigidbody& second = Car({0, 0, 2.5f}, 20.0f);
    Steps(30);
    EXPECT_NEAR(second.Velocity().x, 20.0f, 0.01f);
    EXPECT_NEAR(car.Velocity().x, after, 0.01f);
}

// The axis is 0 for X and 1 for Y, and any other value means Z. The amount is the share of spin to
// remove.
struct SpinCase {
    const char* name;
    int axis;
    float amount;
    Vec3 expected;
};

// The fixture is already a test class, so only the parameter interface is added. Using
// TestWithParam would bring in a second Test base.
class SpinCancel : public SceneBehaviours, public ::testing::WithParamInterface<SpinCase> {};

// A body spinning at (1, 4, 2) rad/s with its axes on the world's.
TEST_P(SpinCancel, RemovesTheShareOfTheSpinAboutTheAxis) {
    engine::scene::GameObject& object = Box("Spinner", {0, 0, 0}, {1, 1, 1}, false);
    engine::world::Rigidbody& body = Body(object);
    body.SetAngularVelocity({1.0f, 4.0f, 2.0f});
    auto& reducer = object.AddComponent<AngularVelocityReducer>();
    reducer.SetBody(&body);
    switch (GetParam().axis) {
        case 0: reducer.cancelAngularSpeed_local_X(GetParam().amount); break;
        case 1: reducer.cancelAngularSpeed_local_Y(GetParam().amount); break;
        default: reducer.cancelAngularSpeed_local_Z(GetParam().amount); break;
    }
    // Read without stepping the world, so the helper has to change the velocity during the call
    // itself.
    const Vec3 w = body.AngularVelocity();
    EXPECT_NEAR(w.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(w.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(w.z, GetParam().expected.z, 1e-4f);
}

// The amount is held to the range 0 to 1. About Y, 0.5 leaves 4 * (1 - 0.5) = 2, an amount of 2
// counts as 1 and leaves 0, and -1 counts as 0 and leaves 4. The other two components must stay as
// they were.
INSTANTIATE_TEST_SUITE_P(Amounts, SpinCancel,
                         ::testing::Values(SpinCase{"HalfAboutUp", 1, 0.5f, {1, 2, 2}},
                                           SpinCase{"TwoActsAsOne", 1, 2.0f, {1, 0, 2}},
                                           SpinCase{"MinusOneActsAsZero", 1, -1.0f, {1, 4, 2}},
                                           SpinCase{"AllAboutRight", 0, 1.0f, {0, 4, 2}},
                                           SpinCase{"AllAboutForward", 2, 1.0f, {1, 4, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneBehaviours, ASpinCancelWithoutABodyChangesNothing) {
    engine::scene::GameObject& object = scene.CreateObject("Empty");
    auto& reducer = object.AddComponent<AngularVelocityReducer>();
    reducer.cancelAngularSpeed_local_Y(1.0f);  // logs and returns
    // There is no body to inspect, so getting this far without a crash is the whole check.
    SUCCEED();
}

}  // namespace
}  // namespace gameplay::abilities
