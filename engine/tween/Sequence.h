#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControl.h"

namespace engine::tween {

// Handle to a timeline of tweens, intervals and callbacks. Steps can be added until the
// sequence first updates; a tween added to a sequence is then driven only by it (its own
// update type is ignored and endless loops become one cycle).
class Sequence : public TweenControl<Sequence> {
public:
    using TweenControl::TweenControl;

    // After everything added so far.
    Sequence& Append(const Tween& tween) { return Add(tween.Id(), Placement::Append, 0.0); }
    Sequence& Append(const Sequence& sequence) { return Add(sequence.Id(), Placement::Append, 0.0); }
    // At the start of the previous Append, Join or Insert.
    Sequence& Join(const Tween& tween) { return Add(tween.Id(), Placement::Join, 0.0); }
    Sequence& Join(const Sequence& sequence) { return Add(sequence.Id(), Placement::Join, 0.0); }
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, const Tween& tween) { return Add(tween.Id(), Placement::Insert, seconds); }
    Sequence& Insert(float seconds, const Sequence& sequence) {
        return Add(sequence.Id(), Placement::Insert, seconds);
    }
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween) { return Add(tween.Id(), Placement::Prepend, 0.0); }
    Sequence& Prepend(const Sequence& sequence) { return Add(sequence.Id(), Placement::Prepend, 0.0); }

    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);

    // Seconds of one cycle of the sequence as built so far.
    float Duration() const;

private:
    enum class Placement { Append, Join, Insert, Prepend };
    Sequence& Add(TweenId child, Placement placement, double seconds);
};

}  // namespace engine::tween
