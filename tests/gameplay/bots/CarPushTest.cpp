#include <gtest/gtest.h>

#include "gameplay/bots/CarPush.h"

namespace gameplay::bots {
namespace {

using engine::Vec3;

struct PushCase {
    const char* name;
    Vec3 other;             // the rammed car, the pusher at the origin heading +z
    Vec3 relativeVelocity;  // the pusher's velocity minus the other's
    Vec3 impulse;
};

class CarPushTest : public ::testing::TestWithParam<PushCase> {};

TEST_P(CarPushTest, OnlyAHeadOnClosingHitThrowsAlongTheHeading) {
    const PushCase& c = GetParam();
    const Vec3 impulse = PushImpulse({0, 0, 0}, {0, 0, 1}, c.other, c.relativeVelocity, 1000.0f);
    EXPECT_NEAR(impulse.x, c.impulse.x, 0.05f);
    EXPECT_NEAR(impulse.y, c.impulse.y, 0.05f);
    EXPECT_NEAR(impulse.z, c.impulse.z, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarPushTest,
    ::testing::Values(PushCase{"headOn", {0, 0, 3}, {0, 0, 4}, {0, 0, 4000}},
                      // 45 degrees off the heading: alignment 0.707 still counts, scaled by it.
                      PushCase{"justAligned", {2, 0, 2}, {0, 0, 4}, {0, 0, 4000 * 0.70711f}},
                      PushCase{"fromTheSide", {3, 0, 1}, {0, 0, 4}, {0, 0, 0}},
                      PushCase{"backingAway", {0, 0, 3}, {0, 0, -2}, {0, 0, 0}},
                      // Reversing into a car behind is a head-on hit along the heading's line, but
                      // closing against the heading: no throw.
                      PushCase{"reversingInto", {0, 0, -3}, {0, 0, -4}, {0, 0, 0}},
                      // Height differences and vertical closing speed do not count.
                      PushCase{"aboveItFlat", {0, 2, 3}, {0, -5, 1}, {0, 0, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay::bots
