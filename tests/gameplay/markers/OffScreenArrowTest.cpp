/*
 * Checks the geometry of off-screen arrows without a scene: PlaceArrow turns a screen point and
 * the view size into an optional placement, ArrowCorners turns a placement into four corners, and
 * InFrontOfCamera moves points behind the camera to its front. The border cases undo the last step
 * of the placement with BorderOf, so they compare the border point itself and not the arrow's
 * centre.
 */
#include <gtest/gtest.h>

#include "gameplay/markers/OffScreenArrow.h"

namespace gameplay::markers {
namespace {

constexpr float kWidth = 1280.0f;
constexpr float kHeight = 720.0f;
// On a 720-high view this is 72, and twice that is the border's margin: the right-hand border lies
// at 640 + (640 - 144) = 1136.
constexpr float kSize = kHeight / 10.0f;

// Border point = arrow centre moved back one arrow side along its direction.
engine::Vec2 BorderOf(const ArrowPlacement& arrow) { return arrow.centre - arrow.direction * arrow.size; }

struct BorderCase {
    const char* name;
    engine::Vec2 point;
    engine::Vec2 border;
    engine::Vec2 direction;
};

class ArrowBorderTest : public ::testing::TestWithParam<BorderCase> {};

// Direction runs from the border point to the target, not outward from the centre. For "right" the
// centre is 1136 + 72 = 1208; for "inside", with the target at 650, it is 1136 - 72 = 1064.
TEST_P(ArrowBorderTest, SitsOnTheRoundedBorderPointingAtTheTarget) {
    const BorderCase& c = GetParam();
    const std::optional<ArrowPlacement> arrow = PlaceArrow(c.point, kWidth, kHeight);
    ASSERT_TRUE(arrow.has_value());
    EXPECT_FLOAT_EQ(arrow->size, kSize);
    EXPECT_NEAR(BorderOf(*arrow).x, c.border.x, 0.01f);
    EXPECT_NEAR(BorderOf(*arrow).y, c.border.y, 0.01f);
    EXPECT_NEAR(arrow->direction.x, c.direction.x, 1e-4f);
    EXPECT_NEAR(arrow->direction.y, c.direction.y, 1e-4f);
}

constexpr float kCx = kWidth / 2.0f;
constexpr float kCy = kHeight / 2.0f;

INSTANTIATE_TEST_SUITE_P(
    Directions, ArrowBorderTest,
    ::testing::Values(BorderCase{"right", {5000.0f, kCy}, {kCx + (kCx - 2 * kSize), kCy}, {1, 0}},
                      BorderCase{"left", {-300.0f, kCy}, {kCx - (kCx - 2 * kSize), kCy}, {-1, 0}},
                      BorderCase{"below", {kCx, 4000.0f}, {kCx, kCy + (kCy - 2 * kSize)}, {0, 1}},
                      // Inside the view near the centre: the arrow still goes to the border
                      // and turns back toward the point.
                      BorderCase{"inside", {kCx + 10.0f, kCy}, {kCx + (kCx - 2 * kSize), kCy}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArrowPlacementTest, DiagonalBorderLiesOnTheSquircle) {
    const std::optional<ArrowPlacement> arrow = PlaceArrow({kCx + 5000.0f, kCy + 5000.0f}, kWidth, kHeight);
    ASSERT_TRUE(arrow.has_value());
    const engine::Vec2 b = BorderOf(*arrow);
    // Half extents of the border, 496 and 216. Dividing by them makes the border a unit curve
    // whatever the aspect ratio, so one equation covers both axes.
    const float ex = kCx - 2 * kSize;
    const float ey = kCy - 2 * kSize;
    const float u = (b.x - kCx) / ex;
    const float v = (b.y - kCy) / ey;
    EXPECT_NEAR(u * u * u * u + v * v * v * v, 1.0f, 1e-3f);
}

// Neither point yields a direction: the centre gives no way out to the border, and a target
// exactly on the border leaves a zero vector from border to target.
TEST(ArrowPlacementTest, NothingForThePointAtTheCentreOrOnTheBorder) {
    EXPECT_FALSE(PlaceArrow({kCx, kCy}, kWidth, kHeight).has_value());
    EXPECT_FALSE(PlaceArrow({kCx + (kCx - 2 * kSize), kCy}, kWidth, kHeight).has_value());
}

TEST(ArrowPlacementTest, PictureTopFacesTheTarget) {
    const ArrowPlacement arrow{{100.0f, 100.0f}, {1.0f, 0.0f}, 20.0f};
    const std::array<engine::Vec2, 4> corners = ArrowCorners(arrow);
    // Top edge (corners 0 and 1) on the target's side, bottom edge away from it.
    EXPECT_FLOAT_EQ(corners[0].x, 110.0f);
    EXPECT_FLOAT_EQ(corners[1].x, 110.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 90.0f);
    EXPECT_FLOAT_EQ(corners[3].x, 90.0f);
    // The picture's x runs along (n.y, -n.x), as the overlay's transform for markers has it.
    EXPECT_FLOAT_EQ(corners[0].y, 110.0f);
    EXPECT_FLOAT_EQ(corners[1].y, 90.0f);
}

TEST(InFrontOfCameraTest, BehindComesToATenthInFrontAheadStays) {
    const engine::Vec3 camera{0, 0, 0};
    const engine::Vec3 forward{0, 0, 1};
    EXPECT_EQ(InFrontOfCamera({3, 1, 5}, camera, forward), (engine::Vec3{3, 1, 5}));
    // Depth -10 becomes 10 / 10 = 1 while the sideways offset stays 3.
    const engine::Vec3 behind = InFrontOfCamera({3, 1, -10}, camera, forward);
    EXPECT_FLOAT_EQ(behind.x, 3.0f);
    EXPECT_NEAR(behind.z, 1.0f, 1e-5f);
    // A tenth of zero depth would still be zero, which a perspective divide can't use, so the
    // result has to be strictly positive.
    EXPECT_GT(InFrontOfCamera({3, 1, 0}, camera, forward).z, 0.0f);
}

}  // namespace
}  // namespace gameplay::markers
