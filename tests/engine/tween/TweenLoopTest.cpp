/*
 * Tests how loop modes shape values and callbacks over repeated cycles, for single tweens and
 * whole sequences. The parameterized suite samples one tween every half cycle in each mode, and
 * the tests after it cover endless loops and completing one early. Two last tests check how Euler
 * angles choose their direction and how a custom ease function drives a color.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

struct LoopCase {
    LoopType type;
    std::vector<float> expected;  // value after each 0.5 s step of a 0 -> 2 tween of 1 s
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValuesFollowTheLoopMode) {
    TweenManager manager;
    float x = 0.0f;
    int steps = 0;
    Tween tween = manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 2.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(3, GetParam().type)
                      .OnStepComplete([&] { ++steps; });
    std::vector<float> seen;
    // Each table holds six samples of 0.5 s, which is exactly the three cycles of 1 s; a different
    // length would break the checks on steps and activity below.
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        manager.Update(0.5f, 0.5f);
        seen.push_back(x);
    }
    ASSERT_EQ(seen.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], GetParam().expected[i], 1e-5f) << i;
    // The final cycle counts as a step too.
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(tween.IsActive());
}

// At a cycle boundary the value shown belongs to the next cycle, except at the very end. So
// Restart reads 0 after 1 s and reaches 2 on the last sample, Yoyo turns at 2 and at 0, and
// Incremental adds the full 2 per cycle and ends at 6.
INSTANTIATE_TEST_SUITE_P(Modes, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, {1, 0, 1, 0, 1, 2}},
                                           LoopCase{LoopType::Yoyo, {1, 2, 1, 0, 1, 2}},
                                           LoopCase{LoopType::Incremental, {1, 2, 3, 4, 5, 6}}));

TEST(TweenLoops, EndlessYoyoNeverCompletes) {
    TweenManager manager;
    float x = 0.0f;
    bool completed = false;
    Tween tween = manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { completed = true; });
    for (int i = 0; i < 1001; ++i) manager.Update(0.25f, 0.25f);  // 250.25 s: cycle 250 forward
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
    // Even cycles run forward, so 0.25 s into cycle 250 the value is 0.25; a backward cycle would
    // give 0.75. The run also shows that errors don't build up over many cycles.
    EXPECT_NEAR(x, 0.25f, 1e-4f);
}

TEST(TweenLoops, EndlessYoyoSequenceGoesBackAndForth) {
    TweenManager manager;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.Append(manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f)
                   .SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    // Two samples per pass: up to 1, back to 0, then up again, with the child played in reverse on
    // the second pass.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    for (float want : expected) {
        manager.Update(0.5f, 0.5f);
        EXPECT_NEAR(x, want, 1e-5f);
    }
    EXPECT_TRUE(seq.IsActive());
}

TEST(TweenLoops, RestartSequenceRunsItsCallbacksEveryCycle) {
    TweenManager manager;
    float x = 0.0f;
    int starts = 0;
    int ends = 0;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback([&] { ++starts; })
        .Append(manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f)
                    .SetEase(Ease::Linear))
        .AppendCallback([&] { ++ends; })
        .SetLoops(-1, LoopType::Restart);
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    manager.Update(0.75f, 0.75f);  // 1.25 s: second cycle, value started over
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    // The 0.75 s update crosses the boundary at 1 s, so the end callback of the first cycle and
    // the start callback of the second both fire within it.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
}

TEST(TweenLoops, CompleteOfAnEndlessTweenEndsItsCycle) {
    TweenManager manager;
    float x = 0.0f;
    bool completed = false;
    Tween tween = manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f)
                      .SetLoops(-1, LoopType::Restart)
                      .OnComplete([&] { completed = true; });
    manager.Update(0.3f, 0.3f);
    // An endless tween has no last cycle to jump to, so completing it finishes the current one at
    // its end value and reports completion.
    tween.Complete();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenLoops, EulerShortestTurnsTheShortWayAndFullTurnsAllTheWay) {
    TweenManager manager;
    Vec3 shortest{0, 350, 0};
    Vec3 full{0, 0, 0};
    manager.ToEuler([&] { return shortest; }, [&](const Vec3& v) { shortest = v; }, {0, 10, 0}, 1.0f)
        .SetEase(Ease::Linear);
    manager.ToEuler([&] { return full; }, [&](const Vec3& v) { full = v; }, {0, 720, 0}, 1.0f, RotateMode::Full)
        .SetEase(Ease::Linear);
    manager.Update(0.5f, 0.5f);
    // From 350 to 10 the short way is +20 degrees, so the half-way value is 360 and the end is
    // 370. The result isn't wrapped back to 10, which would look like a jump to the setter.
    EXPECT_NEAR(shortest.y, 360.0f, 1e-3f);
    EXPECT_NEAR(full.y, 360.0f, 1e-3f);
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(shortest.y, 370.0f, 1e-3f);
    // Full mode keeps both whole turns, where the shortest way from 0 to 720 would be no turn at
    // all.
    EXPECT_NEAR(full.y, 720.0f, 1e-3f);
}

TEST(TweenLoops, CurveEaseShapesTheValue) {
    TweenManager manager;
    Color color = Color::Black();
    manager.To<Color>([&] { return color; }, [&](const Color& c) { color = c; }, Color::White(), 1.0f)
        .SetEase([](float t) { return t < 0.5f ? 0.0f : 1.0f; });
    manager.Update(0.4f, 0.4f);
    EXPECT_FLOAT_EQ(color.r, 0.0f);
    manager.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 1.0f);
}

}  // namespace
}  // namespace engine::tween
