/*
 * Tests when tweens start, hold, end and release their callbacks, and what their handles do
 * afterwards. Tweens end here by finishing, by a kill, by a dead owner or predicate, or with the
 * manager itself. Handles may outlive their tween, so calls through them must leave a newer tween
 * in the same slot alone. The last tests release callbacks whose destructors call back into the
 * tween system.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

// The variable is captured by reference for reading and writing, so it must outlive the tween.
// Callers add to the returned handle whatever the test needs.
Tween Linear(TweenManager& manager, float& value, float end, float duration) {
    return manager.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

TEST(TweenLifetime, UnscaledTweensRunAtTimeScaleZero) {
    TweenManager manager;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Linear(manager, scaled, 1.0f, 1.0f);
    Linear(manager, unscaled, 1.0f, 1.0f).SetUpdate(UpdateType::Unscaled);
    manager.Update(0.0f, 0.5f);  // time scale 0
    // The first argument of Update is scaled time and the second unscaled, so the default tween
    // sees no time pass.
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST(TweenLifetime, DelayHoldsTheStartValueUntilItEnds) {
    TweenManager manager;
    float x = 5.0f;
    Tween tween = Linear(manager, x, 10.0f, 1.0f).SetDelay(1.0f);
    manager.Update(0.5f, 0.5f);
    x = 6.0f;  // the start is read when the delay ends
    manager.Update(1.0f, 1.0f);
    // Of the 1.5 s passed, 1 s is delay, leaving the tween half way: 6 + 0.5 * (10 - 6) = 8. A
    // start read at creation would give 7.5.
    EXPECT_NEAR(x, 8.0f, 1e-5f);
    EXPECT_TRUE(tween.IsActive());
}

TEST(TweenLifetime, DeadOwnerEndsTheTweenWithoutWritingOrCallbacks) {
    TweenManager manager;
    auto target = std::make_shared<float>(0.0f);
    std::weak_ptr<float> weak = target;
    float* raw = target.get();
    bool called = false;
    Tween tween = manager.To<float>([raw] { return *raw; }, [raw](const float& v) { *raw = v; }, 1.0f, 1.0f)
                      .SetOwner(weak)
                      .OnKill([&] { called = true; })
                      .OnComplete([&] { called = true; });
    manager.Update(0.5f, 0.5f);
    EXPECT_GT(*target, 0.0f);
    target.reset();  // ASan reports any later write through raw
    manager.Update(0.5f, 0.5f);
    EXPECT_FALSE(tween.IsActive());
    // Losing the owner is a silent end: neither the kill nor the completion callback runs, since
    // they could refer to objects that went away with it.
    EXPECT_FALSE(called);
}

TEST(TweenLifetime, AlivePredicateEndsTheTween) {
    TweenManager manager;
    float x = 0.0f;
    bool alive = true;
    Tween tween = Linear(manager, x, 1.0f, 1.0f).SetAlive([&] { return alive; });
    manager.Update(0.25f, 0.25f);
    alive = false;
    manager.Update(0.25f, 0.25f);
    // The predicate is consulted before the value is written, so x keeps what the previous update
    // left.
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenLifetime, DeadChildIsSkippedWhileItsSequenceGoesOn) {
    TweenManager manager;
    float x = 0.0f;
    bool done = false;
    bool alive = true;
    Sequence seq = manager.CreateSequence();
    bool childCallback = false;
    seq.Append(Linear(manager, x, 1.0f, 1.0f).SetAlive([&] { return alive; }).OnComplete([&] {
           childCallback = true;
       }))
        .OnComplete([&] { done = true; });
    manager.Update(0.5f, 0.5f);
    alive = false;
    // This update goes past the sequence's 1 s end. The dead child neither writes nor reports
    // completion, but its time still counts and the sequence completes.
    manager.Update(1.0f, 1.0f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_FALSE(childCallback);
    EXPECT_TRUE(done);
}

TEST(TweenLifetime, StaleHandlesAreHarmlessAfterTheSlotIsReused) {
    TweenManagerSettings settings;
    // With room for one tween, the second must take the slot the first gave up.
    settings.capacity = 1;
    TweenManager manager(settings);
    float a = 0.0f;
    float b = 0.0f;
    Tween first = Linear(manager, a, 1.0f, 1.0f);
    first.Kill();
    first.Kill();
    Tween second = Linear(manager, b, 1.0f, 1.0f);
    // The index is the same, yet the first handle stays inactive, so a handle can't be matched to
    // its tween by index alone.
    EXPECT_EQ(first.Id().index, second.Id().index);
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Complete();
    first.SetEase(Ease::InQuad);
    EXPECT_TRUE(second.IsActive());
    manager.Update(0.5f, 0.5f);
    // Half way on a linear ease. Had the stale SetEase call reached this tween, InQuad would give
    // 0.25.
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST(TweenLifetime, CapacityGrowsPastItsBound) {
    TweenManagerSettings settings;
    settings.capacity = 2;
    TweenManager manager(settings);
    std::vector<float> values(5, 0.0f);
    // Five tweens go into a manager set up for two: capacity is a starting size, and creation must
    // not fail or drop tweens beyond it.
    for (float& v : values) Linear(manager, v, 1.0f, 1.0f);
    EXPECT_EQ(manager.ActiveCount(), 5u);
    EXPECT_GE(manager.Capacity(), 5u);
    manager.SetCapacity(1000);
    EXPECT_EQ(manager.Capacity(), 1000u);
    manager.Update(1.0f, 1.0f);
    for (float v : values) EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST(TweenLifetime, KillInOnCompleteAndCreatingTweensInCallbacksIsSafe) {
    TweenManager manager;
    float x = 0.0f;
    float y = 0.0f;
    Tween follow;
    // Declared before it is assigned so that the callback can capture the variable and kill the
    // very tween that is completing.
    Tween tween;
    tween = Linear(manager, x, 1.0f, 0.5f).OnComplete([&] {
        tween.Kill();
        // Creating a tween here adds to the manager in the middle of its update, so the update
        // must cope with its storage changing under it.
        follow = Linear(manager, y, 1.0f, 1.0f);
    });
    manager.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_TRUE(follow.IsActive());
    EXPECT_FLOAT_EQ(y, 0.0f);  // starts on the next update
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
}

TEST(TweenLifetime, KillWithCompleteJumpsToTheEnd) {
    TweenManager manager;
    float x = 0.0f;
    std::vector<std::string> events;
    Tween tween = Linear(manager, x, 3.0f, 1.0f)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); });
    // Passing true finishes the tween first, even though no update has started it: the end value
    // is written, then completion and kill are reported in that order.
    tween.Kill(true);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST(TweenLifetime, KillAllStopsEverything) {
    TweenManager manager;
    float x = 0.0f;
    int kills = 0;
    Linear(manager, x, 1.0f, 1.0f).OnKill([&] { ++kills; });
    Sequence seq = manager.CreateSequence();
    seq.Append(Linear(manager, x, 1.0f, 1.0f)).OnKill([&] { ++kills; });
    manager.KillAll();
    // One call comes from the free tween and one from the sequence; the sequence's child has no
    // kill callback.
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(manager.ActiveCount(), 0u);
    manager.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
}

TEST(TweenLifetime, ZeroDurationCompletesOnTheFirstUpdate) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, x, 2.0f, 0.0f);
    // Both the duration and the time step are zero, so the tween must finish without relying on
    // elapsed time divided by duration.
    manager.Update(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(x, 2.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenLifetime, PausedTweensHoldTheirValue) {
    TweenManager manager;
    float x = 0.0f;
    Tween tween = Linear(manager, x, 1.0f, 1.0f);
    manager.Update(0.25f, 0.25f);
    tween.Pause();
    manager.Update(0.25f, 0.25f);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    tween.Play();
    manager.Update(0.25f, 0.25f);
    // Time spent paused isn't made up: 0.75 s went by, but the tween has run for 0.5 s.
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace engine::tween

namespace engine::tween {
namespace {

// A callback owning something whose destructor touches the manager, as a view holding
// its own sequence handle does.
struct KillsOnDestroy {
    Tween tween;
    ~KillsOnDestroy() { tween.Kill(); }
};

TEST(TweenLifetime, DestroyingTheManagerWithLiveTweensIsSafe) {
    auto manager = std::make_unique<TweenManager>();
    float x = 0.0f;
    Tween tween = Linear(*manager, x, 1.0f, 1.0f);
    auto guard = std::make_shared<KillsOnDestroy>();
    guard->tween = tween;
    tween.OnComplete([guard] {});
    // The stored callback now holds the last reference, so the guard's destructor runs when the
    // manager lets go of that callback.
    guard.reset();
    manager->Update(0.5f, 0.5f);
    // Destroying the manager releases the callback, whose destructor calls Kill on a tween of the
    // manager being torn down. That call must not touch storage already gone.
    manager.reset();
    SUCCEED();
}

TEST(TweenLifetime, ReleasingACallbackThatKillsAnotherTweenIsSafe) {
    TweenManager manager;
    float x = 0.0f;
    float y = 0.0f;
    Tween other = Linear(manager, y, 1.0f, 5.0f);
    auto guard = std::make_shared<KillsOnDestroy>();
    guard->tween = other;
    Linear(manager, x, 1.0f, 0.5f).OnUpdate([guard] {});
    // From here the first tween's update callback alone keeps the guard alive.
    guard.reset();
    manager.Update(0.5f, 0.5f);  // the first tween ends; releasing its callback kills the other
    EXPECT_FALSE(other.IsActive());
    // The other tween had 4.5 s left, so its removal comes from the guard's destructor, during the
    // update that ended the first tween.
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::tween
