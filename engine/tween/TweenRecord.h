#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenValue.h"
#include "engine/tween/UpdateType.h"

namespace engine::tween {

inline constexpr std::uint32_t kNoTweenIndex = std::numeric_limits<std::uint32_t>::max();

// One step of a sequence: a child tween or a callback, at `start` seconds into the sequence.
struct SequenceItem {
    double start = 0.0;
    std::uint32_t child = kNoTweenIndex;
    std::function<void()> callback;
};

// The state of one tween or sequence in the manager's pool. Only TweenManager and the
// handles touch it.
struct TweenRecord {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool isSequence = false;
    std::uint32_t parent = kNoTweenIndex;  // owning sequence, if any

    std::unique_ptr<TweenValue> value;  // none for delays and sequences

    float duration = 0.0f;  // seconds of one cycle
    float delay = 0.0f;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = kDefaultOvershoot;
    EaseCurve curve;
    UpdateType updateType = UpdateType::Scaled;
    bool paused = false;

    bool hasOwner = false;
    std::weak_ptr<const void> owner;
    std::function<bool()> alive;

    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;

    double time = 0.0;      // seconds since the tween began, delay included
    int cyclesDone = 0;     // index of the cycle in progress
    double cyclePos = 0.0;  // seconds into that cycle
    bool started = false;
    bool completed = false;

    std::vector<SequenceItem> items;  // sorted by start, insertion order kept for equal starts
    double lastInsertAt = 0.0;
    double cursor = -1.0;  // sequence time the children were last moved to; -1 before the first move

    bool Endless() const { return loops < 0; }
};

}  // namespace engine::tween
