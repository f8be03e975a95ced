/*
 * Pins down the rotation conventions of Quat and checks that Mat4 agrees with them. Angles are in
 * degrees, and directions are compared after rotating known axes, so a flipped sign or swapped
 * axis shows up at once.
 */
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quat, YawTurnsForwardIntoRight) {
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), Vec3::Down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Quat, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {350, 5, 270}, {45, 180, 0}, {0, 0, 0}, {89, 10, 0}};
    for (const Vec3& e : cases) {
        const Quat q = Quat::Euler(e);
        // Rotations are compared, not angles, because different triples can mean the same turn, as
        // 350 and -10 do.
        const Quat back = Quat::Euler(q.EulerAngles());
        EXPECT_LT(Angle(q, back), 0.05f) << e.x << " " << e.y << " " << e.z;
    }
}

TEST(Quat, LookRotationAndFromTo) {
    const Vec3 dir = Vec3{1, 0, 1}.Normalized();
    ExpectNear(Quat::LookRotation(dir) * Vec3::Forward(), dir);
    ExpectNear(Quat::LookRotation(dir).Up(), Vec3::Up());
    ExpectNear(Quat::FromToRotation(Vec3::Up(), Vec3::Right()) * Vec3::Up(), Vec3::Right());
    // Opposite vectors have a zero cross product and so give no axis; any perpendicular one will
    // do, so only the end direction is checked.
    ExpectNear(Quat::FromToRotation(Vec3::Up(), Vec3::Down()) * Vec3::Up(), Vec3::Down());
}

TEST(Mat4, TrsAndInverseAgreeWithQuat) {
    const Quat q = Quat::Euler(10, 40, -20);
    const Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 2, 2});
    const Vec3 p{0.5f, -1.0f, 2.0f};
    // Scale comes first, then rotation, then translation.
    ExpectNear(m.TransformPoint(p), Vec3{1, 2, 3} + q * (p * 2.0f));
    ExpectNear(m.Inverse().TransformPoint(m.TransformPoint(p)), p);
}

}  // namespace
}  // namespace engine
