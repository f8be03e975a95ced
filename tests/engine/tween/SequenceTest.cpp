/*
 * Tests how a Sequence lays tweens, intervals and callbacks on one timeline and how manager
 * updates play it. A typical test chains the building calls, feeds time by hand through Update,
 * then checks the written values and the order of recorded events. Building has to come before the
 * first update, because steps offered later are refused. Further tests cover early completion,
 * killing, nesting, yoyo passes and default-constructed handles.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TweenManager.h"

namespace engine::tween {
namespace {

struct Recorder {
    std::vector<std::string> events;
    // The returned callback holds a pointer to this recorder and its own copy of the name, so the
    // recorder must stay in place for as long as the callback can still run.
    std::function<void()> Note(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

// The getter and setter both refer to the caller's variable, which must outlive the tween. Linear
// ease makes the expected values plain proportions of elapsed time.
Tween FloatTween(TweenManager& manager, float& value, float end, float duration) {
    return manager.To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, end, duration)
        .SetEase(Ease::Linear);
}

void Step(TweenManager& manager, float seconds, int frames) {
    // Scaled and unscaled time advance equally here, so the update type makes no difference to
    // tests that use this helper.
    for (int i = 0; i < frames; ++i) manager.Update(seconds, seconds);
}

TEST(Sequence, AppendJoinInsertAndIntervalsPlaceStepsInTime) {
    TweenManager manager;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    Recorder rec;
    Sequence seq = manager.CreateSequence();
    seq.Append(FloatTween(manager, a, 1.0f, 1.0f))     // 0..1
        .Join(FloatTween(manager, b, 2.0f, 2.0f))      // 0..2
        .AppendInterval(0.5f)                          // to 2.5
        .AppendCallback(rec.Note("after interval"))    // 2.5
        .Insert(0.5f, FloatTween(manager, c, 1.0f, 1.0f))  // 0.5..1.5
        .InsertCallback(1.0f, rec.Note("at one"));
    // Join starts b together with a at 0, so b's end at 2 sets the length; the interval then
    // brings it to 2.5. The inserted tween ends at 1.5 and adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Step(manager, 0.25f, 2);  // t = 0.5
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    // c starts exactly now, so it still holds its start value.
    EXPECT_NEAR(c, 0.0f, 1e-5f);
    EXPECT_TRUE(rec.events.empty());

    Step(manager, 0.25f, 2);  // t = 1
    EXPECT_NEAR(a, 1.0f, 1e-5f);
    EXPECT_NEAR(c, 0.5f, 1e-5f);
    EXPECT_EQ(rec.events, std::vector<std::string>{"at one"});

    Step(manager, 0.25f, 4);  // t = 2
    EXPECT_NEAR(b, 2.0f, 1e-5f);
    EXPECT_NEAR(c, 1.0f, 1e-5f);
    EXPECT_EQ(rec.events.size(), 1u);

    // Callbacks such as this can still be set while the sequence is running, unlike steps.
    seq.OnComplete(rec.Note("complete"));
    Step(manager, 0.25f, 2);  // t = 2.5
    // The callback placed at the very end fires before the completion callback, and the finished
    // sequence is no longer active.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"at one", "after interval", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, CallbacksFireInTimeOrderWithinOneLongFrame) {
    TweenManager manager;
    Recorder rec;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback(rec.Note("start"))
        .Append(FloatTween(manager, x, 1.0f, 1.0f).OnComplete(rec.Note("tween done")))
        .AppendCallback(rec.Note("after tween"))
        .AppendInterval(1.0f)
        .AppendCallback(rec.Note("end"))
        .PrependCallback(rec.Note("prepended"))
        .OnStepComplete(rec.Note("step"))
        .OnComplete(rec.Note("complete"))
        .OnKill(rec.Note("kill"));
    // One update of 10 s passes the whole 2 s timeline, so everything falls due in the same frame
    // and must still fire in timeline order. The prepended callback shares time 0 with "start" but
    // goes ahead of it, and the child's own completion comes before the callback placed after it.
    manager.Update(10.0f, 10.0f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"prepended", "start", "tween done", "after tween", "end", "step",
                                                    "complete", "kill"}));
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST(Sequence, ConsecutiveTweensOfOneValueStartFromThePreviousEnd) {
    TweenManager manager;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.Append(FloatTween(manager, x, 10.0f, 1.0f)).Append(FloatTween(manager, x, 20.0f, 1.0f));
    Step(manager, 0.5f, 3);
    // At 1.5 s the second tween is half way from 10 to 20. Had it read its start when it was
    // created, with x at 0, the result would be 10 instead of 15.
    EXPECT_NEAR(x, 15.0f, 1e-4f);
}

TEST(Sequence, PrependMovesEverythingLater) {
    TweenManager manager;
    Recorder rec;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    // Each prepend shifts what is already there: the tween first takes 0..1 and pushes the
    // callback to 1, then the interval moves the tween to 0.5..1.5 and the callback to 1.5.
    seq.AppendCallback(rec.Note("first"))
        .Prepend(FloatTween(manager, x, 1.0f, 1.0f))
        .PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    Step(manager, 0.5f, 2);  // t = 1: the tween is half way
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_TRUE(rec.events.empty());
    Step(manager, 0.5f, 1);
    EXPECT_EQ(rec.events, std::vector<std::string>{"first"});
}

TEST(Sequence, CompleteJumpsToTheEndFiringRemainingCallbacksInOrder) {
    TweenManager manager;
    Recorder rec;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback(rec.Note("a"))
        .Append(FloatTween(manager, x, 4.0f, 2.0f))
        .AppendCallback(rec.Note("b"))
        .AppendInterval(1.0f)
        .AppendCallback(rec.Note("c"))
        .OnComplete(rec.Note("complete"))
        .OnKill(rec.Note("kill"));
    Step(manager, 0.5f, 1);
    EXPECT_EQ(rec.events, std::vector<std::string>{"a"});
    // The jump comes at 0.5 s of 3 s. "a" has already fired and must not fire again, while "b" and
    // "c" still have to run before the completion and kill callbacks.
    seq.Complete();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a", "b", "c", "complete", "kill"}));
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FALSE(seq.IsActive());
    // The handle is stale from here on, so neither call may add an event to the five recorded
    // ones.
    seq.Complete();
    seq.Kill();
    EXPECT_EQ(rec.events.size(), 5u);
}

TEST(Sequence, CompleteBeforeTheFirstUpdateRunsEverything) {
    TweenManager manager;
    Recorder rec;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.AppendInterval(0.3f).Append(FloatTween(manager, x, 1.0f, 1.0f)).AppendCallback(rec.Note("done"));
    // No update has run, so the tween has not started yet; completing must start it and write its
    // end value as well as fire the callback.
    seq.Complete();
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(rec.events, std::vector<std::string>{"done"});
}

TEST(Sequence, KillInsideACallbackStopsTheRest) {
    TweenManager manager;
    Recorder rec;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback(rec.Note("first"))
        .AppendCallback([&] {
            rec.events.push_back("killer");
            // The sequence is killed from within its own playback, and twice, yet the kill
            // callback runs once. The steps after this one, the tween included, are dropped, which
            // is why x stays at 0.
            seq.Kill();
            seq.Kill();
        })
        .AppendCallback(rec.Note("never"))
        .Append(FloatTween(manager, x, 1.0f, 1.0f))
        .OnKill(rec.Note("kill"))
        .OnComplete(rec.Note("never complete"));
    Step(manager, 0.1f, 3);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"first", "killer", "kill"}));
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST(Sequence, StepsCannotBeAddedAfterItStarted) {
    TweenManager manager;
    float x = 0.0f;
    Sequence seq = manager.CreateSequence();
    seq.AppendInterval(1.0f);
    manager.Update(0.1f, 0.1f);
    Tween late = FloatTween(manager, x, 1.0f, 1.0f);
    // The sequence has already been updated, so the append is refused: the duration stays at 1 and
    // the tween is not taken over.
    seq.Append(late);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    manager.Update(0.5f, 0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);  // it runs on its own
}

TEST(Sequence, SequenceOfNothingCompletesOnItsFirstUpdate) {
    TweenManager manager;
    Recorder rec;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback(rec.Note("cb")).OnComplete(rec.Note("complete"));
    // The duration is zero, so even an update of zero seconds reaches the end and has to fire both
    // callbacks.
    manager.Update(0.0f, 0.0f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"cb", "complete"}));
}

TEST(Sequence, KillingTheSequenceKillsItsChildren) {
    TweenManager manager;
    float x = 0.0f;
    Tween child = FloatTween(manager, x, 1.0f, 1.0f);
    Sequence seq = manager.CreateSequence();
    seq.Append(child);
    // Once appended, the child can't be killed through its own handle; it ends when the sequence
    // does.
    child.Kill();  // children follow their sequence
    EXPECT_TRUE(child.IsActive());
    seq.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine::tween

namespace engine::tween {
namespace {

TEST(Sequence, NestedSequencesRunInsideTheirParent) {
    TweenManager manager;
    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> events;
    Sequence inner = manager.CreateSequence();
    inner.Append(manager.To<float>([&] { return y; }, [&](const float& v) { y = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("inner end"); });
    Sequence outer = manager.CreateSequence();
    outer.Append(manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear))
        .Append(inner)
        .AppendCallback([&] { events.push_back("outer end"); })
        .SetUpdate(UpdateType::Unscaled);
    // The inner sequence counts as one step of its full length: 1 s for x plus 1 s for inner.
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    // Scaled time stands still, so progress shows that the outer sequence's unscaled setting
    // drives the nested one too. At 1.5 s x is finished and inner is 0.5 s into its own timeline.
    manager.Update(0.0f, 1.5f);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    manager.Update(0.0f, 0.5f);
    // Both callbacks fall due at 2 s, and the inner one must come first because it belongs to an
    // earlier step of the parent.
    EXPECT_EQ(events, (std::vector<std::string>{"inner end", "outer end"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST(Sequence, YoyoSequenceFiresItsCallbacksOncePerPass) {
    TweenManager manager;
    int atStart = 0;
    int atMiddle = 0;
    int atEnd = 0;
    Sequence seq = manager.CreateSequence();
    seq.AppendCallback([&] { ++atStart; })
        .AppendInterval(1.0f)
        .AppendCallback([&] { ++atMiddle; })
        .AppendInterval(1.0f)
        .AppendCallback([&] { ++atEnd; })
        .SetLoops(2, LoopType::Yoyo);
    manager.Update(2.0f, 2.0f);  // forward pass
    EXPECT_EQ(atStart, 1);
    EXPECT_EQ(atMiddle, 1);
    EXPECT_EQ(atEnd, 1);
    manager.Update(2.0f, 2.0f);  // backward pass
    EXPECT_EQ(atStart, 2);
    EXPECT_EQ(atMiddle, 2);
    // The end callback sits on the turning point and has fired on the way forward, so the backward
    // pass doesn't repeat it. The middle and start callbacks are crossed again and reach 2.
    EXPECT_EQ(atEnd, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, OnUpdateFiresEveryFrameUntilTheEnd) {
    TweenManager manager;
    float x = 0.0f;
    int updates = 0;
    manager.To<float>([&] { return x; }, [&](const float& v) { x = v; }, 1.0f, 1.0f).OnUpdate([&] { ++updates; });
    for (int i = 0; i < 6; ++i) manager.Update(0.25f, 0.25f);
    // The 1 s tween takes four updates of 0.25 s, the finishing one included; the two extra frames
    // add nothing.
    EXPECT_EQ(updates, 4);
}

TEST(Sequence, DefaultHandlesDoNothing) {
    Tween none;
    Sequence empty;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.Complete();
    // Neither handle belongs to a manager, so the chain must pass through without storing a step,
    // and the duration stays at 0.
    empty.Append(none).AppendCallback([] {}).AppendInterval(1.0f);
    EXPECT_FLOAT_EQ(empty.Duration(), 0.0f);
}

}  // namespace
}  // namespace engine::tween
