/*
 * Checks which enter and exit events the safe zone's trigger raises while it shrinks over a
 * resting ball or is hidden and shown. The fixture writes both kinds into one log, and each test
 * advances the physics by frames and compares the whole log, so order and repeats count as well.
 */
#include <gtest/gtest.h>

#include "tests/modes/sumo/SumoFixture.h"

namespace modes::sumo::testing {
namespace {

using engine::Vec3;

// A zone trigger sized for scale 1, scaled up over a ball resting on the ground.
class SafeZoneViewTest : public SumoFixture {
protected:
    SafeZoneViewTest() {
        StaticBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
        engine::scene::GameObject& zoneObject = zone->GetGameObject();
        zoneObject.GetTransform().SetLocalScale({8, 8, 8});
        zoneObject.AddComponent<engine::world::BoxCollider>(services).SetIsTrigger(true);
        engine::scene::GameObject& ball = scene.CreateObject("Ball");
        ball.GetTransform().SetPosition({3, 0.5f, 0});
        ball.AddComponent<engine::world::SphereCollider>(services);
        ball.AddComponent<engine::world::Rigidbody>(services);
        enters = zone->TriggerEnter.Connect([this](engine::scene::GameObject& o) { log.push_back("enter " + o.Name()); });
        exits = zone->TriggerExit.Connect([this](engine::scene::GameObject& o) { log.push_back("exit " + o.Name()); });
    }
    // Declared before the connections, so it is destroyed after them and outlives the handlers
    // that write to it.
    std::vector<std::string> log;
    engine::Connection enters;
    engine::Connection exits;
};

TEST_F(SafeZoneViewTest, ShrinkingPastACarRaisesItsExitOnceWithoutRepeatedEnters) {
    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Ball"}));
    engine::scene::Transform& transform = zone->GetGameObject().GetTransform();
    for (int frame = 0; frame < 120; ++frame) {  // 8 down to 2 over two seconds
        // The sides lie half the scale from the zone's centre: 4 at first, 3.15 at scale 6.3, and
        // 1 at the end, well short of the ball at 3.
        const float scale = 8.0f - 6.0f * static_cast<float>(frame + 1) / 120.0f;
        transform.SetLocalScale({scale, scale, scale});
        Frames(1);
        if (scale > 6.3f) {
            EXPECT_EQ(log.size(), 1u) << scale;  // the edge has not reached the ball
        }
    }
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Ball", "exit Ball"}));
}

TEST_F(SafeZoneViewTest, HidingRaisesNoExitAndShowingEntersAgain) {
    Frames(30);
    // Hiding drops the overlap silently, so a listener that tracks who is inside must reset
    // itself. Pairing enters with exits would count the ball twice after the zone is shown again.
    zone->GetGameObject().SetActive(false);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Ball"}));
    zone->GetGameObject().SetActive(true);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"enter Ball", "enter Ball"}));
}

}  // namespace
}  // namespace modes::sumo::testing
