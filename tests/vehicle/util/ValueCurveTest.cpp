/*
 * Checks curves stored as one scale factor and a normalised shape, the keyframe evaluation beneath
 * them, and two numeric helpers. ValueCurve::Evaluate must give back the original numbers, which
 * the tests compare at the ends, between keys and outside the range. The helpers cover rounding of
 * exact halves and signed distance from a line.
 */
#include <gtest/gtest.h>

#include "vehicle/util/MathfUtility.h"
#include "vehicle/util/ValueCurve.h"

namespace vehicle::util {
namespace {

TEST(ValueCurve, LinearScalesByTheLargerEnd) {
    // The larger end, 20, becomes the scale and the shape runs from 1 to 0.5. Halfway that is 0.75
    // × 20 = 15.
    const ValueCurve curve = ValueCurve::Linear(20.0f, 10.0f);
    EXPECT_FLOAT_EQ(curve.Value(), 20.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 20.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 15.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 10.0f);  // ends hold
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 20.0f);
}

TEST(ValueCurve, LinearOfZeroIsZeroEverywhere) {
    const ValueCurve curve = ValueCurve::Linear(0.0f, 0.0f);
    // With both ends at zero there is no scale to divide by, and the exact comparison would fail
    // on NaN.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f}) EXPECT_EQ(curve.Evaluate(t), 0.0f);
}

TEST(ValueCurve, EaseInOutHasFlatEndsAndAHalfwayMidpoint) {
    const ValueCurve curve = ValueCurve::EaseInOut(35.0f, 10.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 35.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 22.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
    // With a flat start the curve has dropped by only about 0.0075 here. A straight line would
    // have dropped by 0.25 and failed.
    EXPECT_NEAR(curve.Evaluate(0.01f), 35.0f, 0.01f);  // zero tangent at the start
}

TEST(ValueCurve, FromCurveNormalisesTimeAndValue) {
    const ValueCurve curve =
        ValueCurve::FromCurve(AnimationCurve({Keyframe{0.0f, 0.0f}, Keyframe{0.05f, 3.0f}, Keyframe{1.0f, 3.0f}}));
    EXPECT_FLOAT_EQ(curve.Value(), 3.0f);
    const auto keys = curve.Curve().Keys();
    ASSERT_EQ(keys.size(), 3u);
    // The keys already span times 0 to 1, so the time stays as it is, while the values are divided
    // by the peak of 3.
    EXPECT_FLOAT_EQ(keys[1].time, 0.05f);
    EXPECT_FLOAT_EQ(keys[1].value, 1.0f);
    EXPECT_FLOAT_EQ(keys[2].value, 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3.0f);
}

TEST(ValueCurve, FromCurveKeepsANegativeSignAndRescalesTime) {
    // The scale is -4, so the shape stays positive, from 1 to 0.5. Times 10 to 20 shrink to 0 to
    // 1, so slopes must be rescaled along with the keys: 0.5 becomes 0.5 × 10 / -4 = -1.25.
    const AnimationCurve authored({Keyframe{10.0f, -4.0f, 0.5f, 0.5f}, Keyframe{20.0f, -2.0f, 0.5f, 0.5f}});
    const ValueCurve curve = ValueCurve::FromCurve(authored);
    EXPECT_FLOAT_EQ(curve.Value(), -4.0f);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f})
        EXPECT_NEAR(curve.Evaluate(t), authored.Evaluate(10.0f + 10.0f * t), 1e-4f) << t;
}

TEST(ValueCurve, FromEmptyCurveIsZero) {
    EXPECT_EQ(ValueCurve::FromCurve(AnimationCurve()).Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, HermiteSegmentFollowsTangents) {
    // Slope 2 at both ends of a 0..1 segment from 0 to 2 is a straight line.
    const AnimationCurve line({Keyframe{0.0f, 0.0f, 2.0f, 2.0f}, Keyframe{1.0f, 2.0f, 2.0f, 2.0f}});
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 0.5f);
    // Zero tangents: 3s² - 2s³ at s = 0.25 is 0.15625.
    const AnimationCurve ease({Keyframe{0.0f, 0.0f}, Keyframe{1.0f, 1.0f}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);
}

TEST(AnimationCurve, WeightsOfAThirdMatchThePlainCurve) {
    // Weights of one third put the handles of a cubic Bézier segment at even thirds in time, which
    // makes it the same curve as the unweighted Hermite form.
    Keyframe a{0.0f, 0.0f, 1.0f, 1.0f, 1.0f / 3.0f, 1.0f / 3.0f, WeightedMode::Both};
    Keyframe b{1.0f, 1.0f, -2.0f, -2.0f, 1.0f / 3.0f, 1.0f / 3.0f, WeightedMode::Both};
    const AnimationCurve weighted({a, b});
    // The weighted curve already holds copies of both keys, so they can be changed and used again
    // for the plain one.
    a.weightedMode = b.weightedMode = WeightedMode::None;
    const AnimationCurve plain({a, b});
    for (float t : {0.1f, 0.4f, 0.7f, 0.95f}) EXPECT_NEAR(weighted.Evaluate(t), plain.Evaluate(t), 1e-4f);
}

struct RoundCase {
    float value;
    int places;
    float expected;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, ExactHalvesGoToTheEvenNeighbour) {
    EXPECT_FLOAT_EQ(MathfUtility::Round(GetParam().value, GetParam().places), GetParam().expected);
}

// Scaled by 1000, 1.2345 is the tie 1234.5 and goes down to the even 1234, while 1234.6 simply
// rounds up. In the same way 2.5 gives 2 but 3.5 gives 4, and negative values mirror this.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTest,
                         ::testing::Values(RoundCase{1.2345f, 3, 1.234f}, RoundCase{1.2346f, 3, 1.235f},
                                           RoundCase{2.5f, 0, 2.0f}, RoundCase{-2.5f, 0, -2.0f},
                                           RoundCase{3.5f, 0, 4.0f}, RoundCase{0.76f, 3, 0.76f},
                                           RoundCase{-1.2346f, 3, -1.235f}));

TEST(MathfUtility, PerpendicularDistanceIsPositiveToTheLeft) {
    const engine::Vec3 start{0, 0, 0};
    const engine::Vec3 end{0, 0, 1};
    EXPECT_FLOAT_EQ(MathfUtility::GetPerpendicularDistance(start, end, {-1, 0, 0}), 1.0f);
    // Height is ignored, and so is lying beyond the end point: the distance is to the endless line
    // along z, negative because x = 2 is on its right.
    EXPECT_FLOAT_EQ(MathfUtility::GetPerpendicularDistance(start, end, {2, 5, 3}), -2.0f);
    // Two equal points define no direction, so the result is 0 instead of a division by a zero
    // length.
    EXPECT_FLOAT_EQ(MathfUtility::GetPerpendicularDistance(start, start, {2, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace vehicle::util
