/*
 * Checks the camera's projection, its inverse and its view frustum. World points are projected to
 * pixels, turned back into rays and must lie on those rays. Fixed points pin down the axis
 * directions and depth sign, and boxes around the view test the culling planes.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"

namespace engine::render {
namespace {

Camera MakeCamera() {
    Camera c;
    c.position = {2, 3, -8};
    c.rotation = Quat::Euler(15, 20, 0);
    c.fieldOfView = 60;
    c.nearPlane = 0.3f;
    c.farPlane = 200;
    c.pixelWidth = 1280;
    c.pixelHeight = 720;
    return c;
}

float DistanceToRay(const Ray& ray, const Vec3& p) {
    const Vec3 toP = p - ray.origin;
    // Subtracts the part of the offset that runs along the ray, leaving the perpendicular
    // distance. This needs a unit direction, and it measures to the whole line, behind the origin
    // too.
    return (toP - ray.direction * Dot(toP, ray.direction)).Length();
}

class CameraRoundTripTest : public ::testing::TestWithParam<Vec3> {};

TEST_P(CameraRoundTripTest, ScreenRayThroughProjectedPointPassesThroughThePoint) {
    const Camera camera = MakeCamera();
    const Vec3 world = GetParam();
    const Vec3 screen = camera.WorldToScreenPoint(world);
    // The z of a screen point is depth along the view direction, not straight-line distance to the
    // camera.
    EXPECT_NEAR(screen.z, Dot(world - camera.position, camera.Forward()), 1e-3f);
    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.direction.Length(), 1.0f, 1e-5f);
    // The allowed error grows with depth: at depth 40 it is 0.041.
    EXPECT_LT(DistanceToRay(ray, world), 1e-3f * (1.0f + screen.z));
    // The distance check would also accept a point behind the ray's origin, so the direction is
    // checked separately.
    EXPECT_GT(Dot(world - ray.origin, ray.direction), 0.0f);
    // The ray starts on the near plane.
    EXPECT_NEAR(Dot(ray.origin - camera.position, camera.Forward()), camera.nearPlane, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Points, CameraRoundTripTest,
                         ::testing::Values(Vec3{0, 0, 0}, Vec3{5, 1, 3}, Vec3{-4, 2, 10}, Vec3{2, 3, 40},
                                           Vec3{8, -1, 2}));

TEST(CameraTest, ScreenAxesFollowTheWorldConventions) {
    Camera camera;
    camera.position = {0, 0, 0};
    camera.rotation = Quat::Identity();
    camera.pixelWidth = 800;
    camera.pixelHeight = 600;
    const Vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 400, 1e-3f);
    EXPECT_NEAR(centre.y, 300, 1e-3f);
    EXPECT_NEAR(centre.z, 10, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}).x, 400);  // right is +x
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}).y, 300);  // up is +y, origin bottom-left
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -5}).z, 0);    // behind has negative depth
    // A point on the top edge of the field of view lands on the top row.
    const float tanHalf = std::tan(30.0f * kDegToRad);
    // At depth 10 the upper edge is 10 * tan(30°), about 5.77 above the axis. This relies on the
    // default field of view being 60 degrees from bottom to top.
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 10 * tanHalf, 10}).y, 600, 0.05f);
}

TEST(CameraTest, FrustumPlanesKeepWhatIsInViewOnly) {
    const Camera camera = MakeCamera();
    const auto planes = camera.FrustumPlanes();
    const Vec3 ahead = camera.position + camera.Forward() * 20;
    const auto box = [](Vec3 c, float half) { return Bounds{c, {half, half, half}}; };
    EXPECT_TRUE(Camera::TestPlanesAabb(planes, box(ahead, 0.5f)));
    EXPECT_FALSE(Camera::TestPlanesAabb(planes, box(camera.position - camera.Forward() * 5, 0.5f)));
    EXPECT_FALSE(Camera::TestPlanesAabb(planes, box(camera.position + camera.Forward() * 500, 1)));
    // At depth 20 the view reaches about 20 * tan(30°) * 1280 / 720 = 20.5 to the side, so a box
    // at 100 is well outside.
    EXPECT_FALSE(Camera::TestPlanesAabb(planes, box(ahead + camera.rotation.Right() * 100, 1)));
    // A big box that reaches in from the side still counts.
    EXPECT_TRUE(Camera::TestPlanesAabb(planes, box(ahead + camera.rotation.Right() * 30, 25)));
    for (const Plane& p : planes) {
        EXPECT_NEAR(p.normal.Length(), 1.0f, 1e-4f);
        // The normals point inwards: a point in view has a positive distance to every plane.
        EXPECT_GT(p.SignedDistance(ahead), 0.0f);
    }
}

}  // namespace
}  // namespace engine::render
