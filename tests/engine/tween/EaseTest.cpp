/*
 * Checks EvaluateEase at both ends, outside the 0 to 1 range and at chosen points inside it. The
 * parameterized suite repeats the end checks for each listed ease, while the plain tests pin
 * values that tell one curve from another. Comparisons allow a small tolerance because the curves
 * are computed in floating point.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine::tween {
namespace {

class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartAtZeroAndEndAtOne) {
    EXPECT_NEAR(EvaluateEase(GetParam(), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(GetParam(), 1.0f), 1.0f, 1e-5f);
}

TEST_P(EaseEnds, ClampsTimeOutsideZeroToOne) {
    EXPECT_NEAR(EvaluateEase(GetParam(), -0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(EvaluateEase(GetParam(), 1.5f), 1.0f, 1e-5f);
}

// An ease left out of this list gets no end or clamp check, so a new one has to be added here.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseEnds,
    ::testing::Values(Ease::Unset, Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad,
                      Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
                      Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InQuint, Ease::OutQuint,
                      Ease::InOutQuint, Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InCirc,
                      Ease::OutCirc, Ease::InOutCirc, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
                      Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::InBounce, Ease::OutBounce,
                      Ease::InOutBounce));

TEST(Ease, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 gives 2 * 0.25 * 0.25 = 0.125. Unset is expected to match OutQuad, 0.75 at
    // the middle.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.5f, 0.5f},   {Ease::Unset, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
}

TEST(Ease, BackEasesOvershoot) {
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    // With an overshoot of zero OutBack reduces to OutCubic: both give 1 - 0.2^3 = 0.992.
    EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.8f, 0.0f), EvaluateEase(Ease::OutCubic, 0.8f), 1e-5f);
}

}  // namespace
}  // namespace engine::tween
