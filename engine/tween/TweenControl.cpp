/*
 * Implements the chained settings as direct writes into the manager's record, looked up again by
 * id on each call. Nothing is cached between calls, so a handle whose tween has ended finds no
 * record and leaves everything alone. Kill and Complete go through the manager instead, because
 * they fire callbacks and release slots.
 */
#include "engine/tween/TweenControl.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

template <class Self>
TweenRecord* TweenControl<Self>::Record() const {
    return manager_ ? manager_->Find(id_) : nullptr;
}

template <class Self>
bool TweenControl<Self>::IsActive() const {
    return Record() != nullptr;
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    const TweenRecord* record = Record();
    return record && !record->paused;
}

template <class Self>
double TweenControl<Self>::Elapsed() const {
    const TweenRecord* record = Record();
    return record ? record->time : 0.0;
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* record = Record()) {
        record->ease = ease;
        record->overshoot = overshoot;
        // A curve takes precedence over the named ease during evaluation, so a leftover one would
        // hide the ease set here.
        record->curve = nullptr;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetEase(EaseCurve curve) {
    // The named ease stays in the record and applies again if an empty curve is passed.
    if (TweenRecord* record = Record()) record->curve = std::move(curve);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    if (TweenRecord* record = Record()) {
        // Zero becomes 1 and any negative count becomes -1, so -5 means endless.
        record->loops = loops < 0 ? -1 : std::max(1, loops);
        // A child needs a finite length for its sequence to place it, so endless becomes one cycle
        // once it has a parent.
        if (record->loops < 0 && record->parent != kNoTweenIndex) record->loops = 1;
        record->loopType = type;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    TweenRecord* record = Record();
    // The record counts as started once its delay has run out, so the delay can still change while
    // the tween is waiting.
    if (record && !record->started) record->delay = std::max(0.0f, seconds);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(UpdateType type) {
    if (TweenRecord* record = Record()) record->updateType = type;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetOwner(std::weak_ptr<const void> owner) {
    if (TweenRecord* record = Record()) {
        // An empty weak_ptr already reports itself as expired, so the flag is what tells a tween
        // without an owner from one whose owner is gone.
        record->owner = std::move(owner);
        record->hasOwner = true;
    }
    return Me();
}

template <class Self>
Self& TweenControl<Self>::SetAlive(std::function<bool()> alive) {
    if (TweenRecord* record = Record()) record->alive = std::move(alive);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnKill(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onKill = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onUpdate = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::OnStepComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record()) record->onStepComplete = std::move(callback);
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Pause() {
    // The manager's update checks this flag on top-level records; a child follows the clock of its
    // sequence.
    if (TweenRecord* record = Record()) record->paused = true;
    return Me();
}

template <class Self>
Self& TweenControl<Self>::Play() {
    if (TweenRecord* record = Record()) record->paused = false;
    return Me();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    if (manager_) manager_->Kill(id_, complete);
}

template <class Self>
void TweenControl<Self>::Complete() {
    if (manager_) manager_->Complete(id_);
}

// The member bodies live in this source file, so both handle types are instantiated here for other
// sources to link against. A new handle type needs its own line.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

}  // namespace engine::tween
