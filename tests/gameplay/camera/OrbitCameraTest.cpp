/*
 * Drives an orbit camera through simulated frames and checks where it ends up: start pose, delayed
 * alignment to the travel direction, focus lag, manual look, zoom, obstruction by walls, and
 * locking. Each scene test builds its own CameraTestScene, configures the orbit component and the
 * car, and then calls Frames, which advances the clock and moves the car by an optional velocity.
 * Settings, target and start rotation have to be in place before the Frames call whose result is
 * measured. The results are read back from the orbit angles, the focus point or the camera
 * transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/math/MathUtil.h"
#include "gameplay/camera/CameraScrollDistance.h"
#include "tests/gameplay/camera/CameraTestScene.h"

namespace gameplay::camera {
namespace {

using engine::Quat;
using engine::Vec3;
using testing::CameraTestScene;

// Tests turn seconds into frame counts with this rate, so their expected angles and distances hold
// only while the scene helper steps 1/60 s per frame.
constexpr int kFramesPerSecond = 60;

// Returns the angle in degrees of an offset above the horizontal plane, negative when it points
// below. Using atan2 with the horizontal length keeps a straight vertical offset valid, where a
// plain division would have a zero divisor.
float Elevation(const Vec3& offset) {
    const float flat = std::sqrt(offset.x * offset.x + offset.z * offset.z);
    return std::atan2(offset.y, flat) * engine::kRadToDeg;
}

TEST(OrbitCamera, StartsBehindTheCarFifteenDegreesUpAndHoldsForTenSecondsBeforeAligning) {
    CameraTestScene t;
    // The car faces +x and slides along +z, so an alignment would swing the camera.
    t.car->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    t.orbit->SetTarget(t.car->Handle());
    t.orbit->InitializeRotation(15.0f, 90.0f);
    t.Frames(1);

    const Vec3 offset = t.CameraPosition() - t.car->GetTransform().Position();
    EXPECT_NEAR(Elevation(offset), 15.0f, 0.01f);
    EXPECT_NEAR(offset.Length(), t.orbit->Settings().Distance, 1e-3f);
    EXPECT_LT(offset.x, 0.0f) << "behind a car that faces +x";
    EXPECT_GT(engine::Dot(t.CameraForward(), t.car->GetTransform().Forward()), 0.9f);

    // With the frame already run this makes 1 + 598 = 599 frames, one short of ten seconds, so the
    // yaw must still be exactly 90. The next 60 frames cross the delay and leave just under a
    // second of alignment, which is why the yaw is expected below 89.5 and not near the travel
    // heading of 0.
    t.Frames(kFramesPerSecond * 10 - 2, {0.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().y, 90.0f) << "still held at " << t.clock.Time() << " s";
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().x, 15.0f);
    t.Frames(kFramesPerSecond, {0.0f, 0.0f, 5.0f});
    EXPECT_LT(t.orbit->OrbitAngles().y, 89.5f) << "aligning toward the travel by 1 degree per second";
    EXPECT_GT(t.orbit->OrbitAngles().x, 15.5f) << "and back toward the default pitch";
}

// One heading for the alignment test: how the car is posed, how it moves, and the orbit angles the
// camera should settle on. Pose and velocity are separate so that a car can travel against its own
// nose.
struct AlignCase {
    std::string name;
    float carYaw;
    float carPitch;  // negative: nose up
    Vec3 velocity;
    float expectedYaw;
    float expectedPitch;
};

class OrbitCameraAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(OrbitCameraAlignment, SwingsToTheHeadingOfTheMovement) {
    const AlignCase& c = GetParam();
    CameraTestScene t;
    OrbitCameraSettings settings;
    // No delay lets alignment start at once, and 90 degrees per second over the five seconds run
    // below allows up to 450 degrees of turn, more than the half turn that any heading can need.
    settings.AlignDelay = 0.0f;
    settings.AlignRotationSpeed = 90.0f;
    settings.DefaultVerticalAngle = 15.0f;
    t.orbit->SetSettings(settings);
    t.car->GetTransform().SetRotation(Quat::Euler(c.carPitch, c.carYaw, 0.0f));
    t.orbit->SetTarget(t.car->Handle());
    t.Frames(kFramesPerSecond * 5, c.velocity);
    // The yaw is compared as a wrapped difference because headings near 0 may be reported as, say,
    // 359.5, which is half a degree off and not 359.5.
    EXPECT_NEAR(engine::DeltaAngle(t.orbit->OrbitAngles().y, c.expectedYaw), 0.0f, 1.0f);
    EXPECT_NEAR(t.orbit->OrbitAngles().x, c.expectedPitch, 1.0f);
}

// The expected pitch is the default 15 shifted by the slope along the travel: driving nose first
// up a 10 degree slope gives 15 - 10 = 5, and backing down the same slope gives 15 + 10 = 25.
INSTANTIATE_TEST_SUITE_P(
    Headings, OrbitCameraAlignment,
    ::testing::Values(AlignCase{"ForwardAlongX", 90, 0, {8, 0, 0}, 90, 15},
                      AlignCase{"ForwardAlongMinusZ", 180, 0, {0, 0, -8}, 180, 15},
                      AlignCase{"Diagonal", 45, 0, {6, 0, 6}, 45, 15},
                      // Reversing still looks along the movement.
                      AlignCase{"ReversingAlongMinusX", 90, 0, {-8, 0, 0}, 270, 15},
                      // Uphill forward flattens the view, reversing uphill steepens it.
                      AlignCase{"UphillForward", 0, -10, {0, 1.4f, 8}, 0, 5},
                      AlignCase{"UphillReversing", 0, -10, {0, -1.4f, -8}, 180, 25}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(OrbitCamera, AlignmentTurnsTheShorterWayAndNotAtTimeScaleZero) {
    CameraTestScene t;
    OrbitCameraSettings settings;
    settings.AlignDelay = 0.0f;
    settings.AlignRotationSpeed = 90.0f;
    t.orbit->SetSettings(settings);
    t.car->GetTransform().SetRotation(Quat::Euler(0.0f, 270.0f, 0.0f));
    t.orbit->SetTarget(t.car->Handle());
    // From yaw 0 to 270: down through 359, never up through 90.
    t.Frames(kFramesPerSecond / 2, {-8.0f, 0.0f, 0.0f});
    EXPECT_GT(t.orbit->OrbitAngles().y, 300.0f);
    EXPECT_LT(t.orbit->OrbitAngles().y, 340.0f);

    const float yaw = t.orbit->OrbitAngles().y;
    t.clock.SetTimeScale(0.0f);
    // The car is moved directly because the stopped clock no longer carries it along. The jump of
    // 20 units is far beyond the focus radius, so the focus point has to follow even though no
    // game time passes, while the yaw stays put.
    t.car->GetTransform().SetPosition(t.car->GetTransform().Position() + Vec3{0.0f, 0.0f, 20.0f});
    t.Frames(30);
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().y, yaw);
    const float lag = engine::Distance(t.orbit->FocusPoint(), t.car->GetTransform().Position());
    EXPECT_NEAR(lag, t.orbit->Settings().FocusRadius, 1e-3f) << "only pulled back within the focus radius";
}

TEST(OrbitCamera, FocusSnapsWithoutARadiusAndTrailsWithinOne) {
    for (const float radius : {0.0f, 2.0f}) {
        CameraTestScene t;
        OrbitCameraSettings settings;
        settings.FocusRadius = radius;
        // Centering would draw the focus toward the car on its own and shrink the lag, so it is
        // off to leave the radius as the sole limit.
        settings.FocusCentering = 0.0f;
        t.orbit->SetSettings(settings);
        t.orbit->SetTarget(t.car->Handle());
        for (int i = 0; i < 30; ++i) {
            t.Frames(1, {0.0f, 0.0f, 30.0f});
            const float lag = engine::Distance(t.orbit->FocusPoint(), t.car->GetTransform().Position());
            EXPECT_LE(lag, radius + 1e-3f) << "radius " << radius;
            // At 30 units per second the car covers 0.5 per frame, so a radius of 2 is used up
            // after about four frames. By the eleventh the focus is being dragged at exactly the
            // radius.
            if (radius > 0.0f && i > 10) {
                EXPECT_NEAR(lag, radius, 1e-3f);
            }
        }
    }
}

TEST(OrbitCamera, ManualLookTurnsAndClampsThePitch) {
    CameraTestScene t;
    t.orbit->SetTarget(t.car->Handle());
    t.orbit->InitializeRotation(10.0f, 350.0f);
    // The inputs act as degrees for the frame: yaw goes 350 + 30 = 380, which wraps to 20, and
    // pitch would reach 10 + 100 = 110, so it stops at the maximum.
    t.orbit->InputX = 30.0f;
    t.orbit->InputY = 100.0f;
    t.Frames(1);
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().x, t.orbit->Settings().MaxVerticalAngle);
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().y, 20.0f) << "wrapped into [0, 360)";
    EXPECT_DOUBLE_EQ(t.orbit->LastManualRotationTime(), t.clock.Time());

    t.orbit->InputX = 0.0f;
    // Large enough to pass the lower limit from wherever the previous clamp left the pitch.
    t.orbit->InputY = -500.0f;
    t.Frames(1);
    EXPECT_FLOAT_EQ(t.orbit->OrbitAngles().x, t.orbit->Settings().MinVerticalAngle);
}

TEST(OrbitCamera, DistanceMultiplierIsClampedAndScalesTheDistance) {
    CameraTestScene t;
    OrbitCameraSettings settings;
    // With no radius the focus sits on the car itself, so the distance from camera to car equals
    // the orbit distance without any lag mixed in.
    settings.FocusRadius = 0.0f;
    t.orbit->SetSettings(settings);
    t.orbit->SetTarget(t.car->Handle());
    const struct {
        float set;
        // Values at or below zero are raised to Epsilon, which keeps the distance positive, and
        // both too large values and NaN end at 100. NaN needs its own row because every ordered
        // comparison with it is false, so an ordinary clamp could let it through.
        float stored;
    } cases[] = {{2.0f, 2.0f}, {0.0f, OrbitCamera::Epsilon}, {-3.0f, OrbitCamera::Epsilon}, {1000.0f, 100.0f},
                 {NAN, 100.0f}};
    for (const auto& c : cases) {
        t.orbit->SetDistanceMultiplier(c.set);
        EXPECT_FLOAT_EQ(t.orbit->DistanceMultiplier(), c.stored) << "set " << c.set;
    }
    // The loop ends with the multiplier at 100, so it is set again before measuring. Twice the
    // default distance is expected to be 10.
    t.orbit->SetDistanceMultiplier(2.0f);
    t.Frames(1);
    EXPECT_NEAR(engine::Distance(t.CameraPosition(), t.car->GetTransform().Position()), 10.0f, 1e-3f);
}

TEST(CameraScrollDistance, ScrollMovesTheMultiplierTowardItsBoundsAtTheChangeSpeed) {
    CameraTestScene t;
    auto& scroll = t.rig->AddComponent<CameraScrollDistance>(t.clock);
    scroll.MinMultiplier = 0.5f;
    scroll.MaxMultiplier = 1.5f;
    scroll.ChangeSpeed = 0.6f;
    const struct {
        float scroll;
        int frames;
        float multiplier;
    } steps[] = {{0.0f, 30, 1.0f}, {-1.0f, 30, 0.7f}, {-0.1f, 60, 0.5f}, {0.0f, 10, 0.5f}, {2.0f, 120, 1.5f}};
    for (const auto& step : steps) {
        scroll.Scroll = step.scroll;
        t.Frames(step.frames);
        EXPECT_NEAR(t.orbit->DistanceMultiplier(), step.multiplier, 1e-4f) << "scroll " << step.scroll;
    }
}

// One box placed in the scene and whether it should pull the camera in. Layer and trigger flag
// vary separately from the position, so a box in the same place can block or be ignored.
struct WallCase {
    std::string name;
    Vec3 center;
    Vec3 halfExtents;
    int layer;
    bool trigger;
    bool pulls;
};

class OrbitCameraObstruction : public ::testing::TestWithParam<WallCase> {};

TEST_P(OrbitCameraObstruction, ABoxBetweenCarAndCameraPullsTheNearPlaneInFrontOfIt) {
    const WallCase& c = GetParam();
    CameraTestScene t;
    OrbitCameraSettings settings;
    settings.FocusRadius = 0.0f;
    // The lower limit is put below zero so that the level start pitch of 0 lies within the range.
    settings.MinVerticalAngle = -10.0f;
    // Every layer obstructs except layer 9, which the masked-out wall case uses.
    settings.ObstructionMask = ~(1u << 9);
    t.orbit->SetSettings(settings);
    // The car's own body around the target does not count.
    t.AddWall({0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 2.0f});
    t.AddWall(c.center, c.halfExtents, c.layer, c.trigger);
    t.orbit->SetTarget(t.car->Handle());
    t.orbit->InitializeRotation(0.0f, 0.0f);
    t.Frames(1);

    const float nearPlane = t.orbit->Camera()->NearClipPlane();
    // The near plane is what must clear the wall, not the camera position: the camera itself may
    // sit inside or behind the wall as long as nothing it draws starts there.
    const Vec3 nearPlaneCenter = t.CameraPosition() + t.CameraForward() * nearPlane;
    if (c.pulls) {
        // The car is at the origin and the camera looks along +z from behind, so the face toward
        // the car is the one with the larger z. For the wall at -3 with half depth 0.25 that is
        // -2.75, and the near plane must land between -2.751 and -2.70.
        const float wallFace = c.center.z + c.halfExtents.z;
        EXPECT_GE(nearPlaneCenter.z, wallFace - 1e-3f) << "near plane behind the wall";
        EXPECT_LT(nearPlaneCenter.z, wallFace + 0.05f) << "pulled further than the wall";
    } else {
        EXPECT_NEAR(t.CameraPosition().z, -t.orbit->Settings().Distance, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, OrbitCameraObstruction,
    ::testing::Values(WallCase{"WallBetween", {0, 0, -3}, {5, 5, 0.25f}, 0, false, true},
                      WallCase{"WallBehindTheCamera", {0, 0, -8}, {5, 5, 0.25f}, 0, false, false},
                      WallCase{"WallOutsideTheMask", {0, 0, -3}, {5, 5, 0.25f}, 9, false, false},
                      WallCase{"TriggerBetween", {0, 0, -3}, {5, 5, 0.25f}, 0, true, false},
                      WallCase{"PostBesideTheLine", {3, 0, -3}, {0.5f, 5, 0.5f}, 0, false, false}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return info.param.name; });

TEST(OrbitCamera, LockGluesTheCameraToTheTargetAndNoTargetLeavesItAlone) {
    CameraTestScene t;
    t.rig->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    t.Frames(2);
    EXPECT_FLOAT_EQ(t.CameraPosition().x, 1.0f);

    t.car->GetTransform().SetPositionAndRotation({5.0f, 1.0f, -2.0f}, Quat::Euler(0.0f, 30.0f, 0.0f));
    t.orbit->SetTarget(t.car->Handle());
    t.orbit->Lock = true;
    // Locking drops the orbit distance and angles altogether: the camera takes over the position
    // and the forward direction of the target.
    t.Frames(1);
    EXPECT_NEAR(engine::Distance(t.CameraPosition(), {5.0f, 1.0f, -2.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(engine::Dot(t.CameraForward(), t.car->GetTransform().Forward()), 1.0f, 1e-5f);

    t.scene.Destroy(*t.car);
    t.scene.FlushDestroyed();
    // The scene helper's own pointer is cleared as well, so that the next frame does not touch the
    // destroyed car. Lock is still on, which shows that the frozen pose comes from the missing
    // target.
    t.car = nullptr;
    t.Frames(1);
    EXPECT_NEAR(t.CameraPosition().x, 5.0f, 1e-5f) << "a destroyed target freezes the camera";
}

TEST(OrbitCameraSettings, ValidateRepairsTheAnglesAndNamesBadFields) {
    OrbitCameraSettings settings;
    settings.MinVerticalAngle = 10.0f;
    settings.MaxVerticalAngle = 0.0f;
    settings.DefaultVerticalAngle = 45.0f;
    settings.Validate();
    // The inverted range is repaired by raising the maximum to the minimum, giving 10 to 10, and
    // the default of 45 is then held inside it.
    EXPECT_FLOAT_EQ(settings.MaxVerticalAngle, 10.0f);
    EXPECT_FLOAT_EQ(settings.DefaultVerticalAngle, 10.0f);

    OrbitCameraSettings bad;
    bad.FocusCentering = 1.5f;
    try {
        bad.Validate();
        FAIL() << "accepted focusCentering 1.5";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("focusCentering"), std::string::npos);
    }
}

}  // namespace
}  // namespace gameplay::camera
