#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "gameplay/bots/FlipRecovery.h"

namespace gameplay::bots {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Frames until the kick (-1: none within 10 s).
int FramesUntilKick(FlipRecovery& recovery, const Quat& pose, float speed, FlipRecovery::Kick& kick,
                    const FlipOverConfig& config = {}) {
    for (int frame = 1; frame <= 600; ++frame) {
        kick = recovery.Update(speed, pose * Vec3::Up(), pose * Vec3::Forward(), kFrame, config);
        if (kick.Flip) return frame;
    }
    return -1;
}

TEST(FlipRecovery, ACarOnItsSideIsKickedUpAndRolledBackAfterThreeSeconds) {
    for (const float roll : {90.0f, -90.0f, 170.0f}) {
        FlipRecovery recovery;
        FlipRecovery::Kick kick;
        const Quat pose = Quat::AngleAxis(roll, Vec3::Forward());
        const int frames = FramesUntilKick(recovery, pose, 0.5f, kick);
        EXPECT_NEAR(frames, 182, 1) << roll;  // counted past 3 s, kicked on the next frame
        EXPECT_EQ(kick.Impulse.y, 500.0f);
        // The torque about the forward axis turns the car's up back towards world up:
        // a small rotation by it must raise up.y.
        const Vec3 turned = Quat::AngleAxis(kick.LocalTorque.z > 0.0f ? 5.0f : -5.0f, pose * Vec3::Forward()) *
                            (pose * Vec3::Up());
        EXPECT_GT(turned.y, (pose * Vec3::Up()).y) << roll;
        EXPECT_NEAR(std::fabs(kick.LocalTorque.z), std::fabs(roll) * 1000.0f, 1.0f) << roll;
        EXPECT_EQ(recovery.TurnOverTime(), 0.0f);
    }
}

TEST(FlipRecovery, UprightOrMovingCarsAreLeftAlone) {
    FlipRecovery recovery;
    FlipRecovery::Kick kick;
    EXPECT_EQ(FramesUntilKick(recovery, Quat::AngleAxis(60.0f, Vec3::Forward()), 0.0f, kick), -1);  // below 75
    EXPECT_EQ(FramesUntilKick(recovery, Quat::AngleAxis(120.0f, Vec3::Forward()), 12.0f, kick), -1);
    // A tilt that ends before the time is up starts the count again.
    for (int i = 0; i < 150; ++i) recovery.Update(0.0f, Vec3::Right(), Vec3::Forward(), kFrame, {});
    EXPECT_GT(recovery.TurnOverTime(), 2.0f);
    recovery.Update(0.0f, Vec3::Up(), Vec3::Forward(), kFrame, {});
    EXPECT_EQ(recovery.TurnOverTime(), 0.0f);
}

TEST(FlipRecovery, SignedTiltFollowsTheRollSide) {
    EXPECT_NEAR(FlipRecovery::SignedTilt(Vec3::Up(), Vec3::Forward()), 0.0f, 1e-4f);
    const Quat left = Quat::AngleAxis(90.0f, Vec3::Forward());
    const Quat right = Quat::AngleAxis(-90.0f, Vec3::Forward());
    const float a = FlipRecovery::SignedTilt(left * Vec3::Up(), left * Vec3::Forward());
    const float b = FlipRecovery::SignedTilt(right * Vec3::Up(), right * Vec3::Forward());
    EXPECT_NEAR(std::fabs(a), 90.0f, 1e-3f);
    EXPECT_NEAR(a, -b, 1e-3f);
}

}  // namespace
}  // namespace gameplay::bots
