#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/tween/LerpTweenValue.h"
#include "engine/tween/RotateMode.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManagerSettings.h"
#include "engine/tween/TweenRecord.h"

namespace engine::tween {

// Owns every tween and sequence of a scope and advances them once per frame. Tweens run in
// creation order; a tween made during an update starts on the next one. Callbacks may kill
// or create tweens, including the one being run.
class TweenManager {
public:
    explicit TweenManager(TweenManagerSettings settings = {});
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tween of any value kind (float, Vec2, Vec3, Color) from its value at start to `end`.
    // Positions and scales are Vec3 tweens over the object's getter and setter.
    template <class T>
    Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        return Make(std::make_unique<LerpTweenValue<T>>(std::move(getter), std::move(setter), end), duration);
    }
    // Same, from a fixed start value instead of the value at start.
    template <class T>
    Tween FromTo(std::function<void(const T&)> setter, T from, T end, float duration) {
        return Make(std::make_unique<LerpTweenValue<T>>(nullptr, std::move(setter), end, from), duration);
    }
    // Euler angles in degrees (x, y, z).
    Tween ToEuler(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter, Vec3 endDegrees,
                  float duration, RotateMode mode = RotateMode::Shortest);
    // A tween that only waits: a plain delay, useful as a sequence step or a timer.
    Tween Delay(float duration);
    Sequence CreateSequence();

    // Called once per frame by the loop with the frame's scaled and unscaled seconds.
    void Update(float scaledDelta, float unscaledDelta);

    void KillAll(bool complete = false);
    // Raises (or lowers) the pool bound; tweens alive now are never dropped.
    void SetCapacity(std::size_t capacity);
    std::size_t Capacity() const { return capacity_; }
    // Tweens and sequences alive, those inside sequences included.
    std::size_t ActiveCount() const { return activeCount_; }

    // For the handles: the live record of an id, or null.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    bool AddToSequence(TweenId sequence, TweenId child, double at, bool prepend, bool join);
    bool AddCallback(TweenId sequence, double at, bool prepend, std::function<void()> callback);
    bool AddInterval(TweenId sequence, float seconds, bool prepend);

private:
    class BusyScope;

    Tween Make(std::unique_ptr<TweenValue> value, float duration);
    std::uint32_t Allocate();
    TweenRecord& At(std::uint32_t index) { return *records_[index]; }
    bool IsAlive(const TweenRecord& record) const;
    static double FullDuration(const TweenRecord& record);
    Ease ResolvedEase(const TweenRecord& record) const;
    float Evaluate(const TweenRecord& record, float fraction) const;

    void Advance(std::uint32_t index, double time);
    void AdvanceBackward(std::uint32_t index, double time);
    void RunCycle(std::uint32_t index, int cycle, double position);
    void MoveChildren(std::uint32_t index, double from, double to);
    void BeginCycle(std::uint32_t index);
    void Rewind(std::uint32_t index);
    void CompleteRecord(std::uint32_t index);
    void KillRecord(std::uint32_t index, bool fireOnKill);
    void MarkKilled(std::uint32_t index);
    void Release(std::uint32_t index);
    void FlushReleases();
    bool LockedSequence(TweenId sequence, TweenRecord*& out);

    TweenManagerSettings settings_;
    std::size_t capacity_;
    std::vector<std::unique_ptr<TweenRecord>> records_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> roots_;  // top-level tweens in creation order
    std::vector<std::uint32_t> pendingRelease_;
    std::size_t activeCount_ = 0;
    int busyDepth_ = 0;
    bool destroying_ = false;
};

}  // namespace engine::tween
