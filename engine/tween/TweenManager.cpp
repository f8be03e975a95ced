/*
 * Runs tweens and sequences out of a pool of reusable records. Update walks the top-level records
 * and passes each one's new time to Advance, which splits it into cycles; RunCycle then writes a
 * value or moves a sequence's playhead, and MoveChildren calls Advance again for the children.
 * Callbacks can re-enter at many points, so killing just marks a record, and its slot is released
 * when the outermost call ends. Code that has fired a callback therefore checks the killed flag
 * before going on. Steps must be added before a sequence starts, which keeps its item list fixed
 * while it is being walked.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/tween/EulerTweenValue.h"

namespace engine::tween {

// Releases of killed slots wait until the outermost manager call returns, so a callback
// that kills its own tween (or creates new ones) never sees its record reused under it.
class TweenManager::BusyScope {
public:
    // Scopes nest, for instance when a callback inside Update calls Kill; the inner one just
    // lowers the count and leaves the releasing to the outer one.
    explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busyDepth_; }
    ~BusyScope() {
        if (--manager_.busyDepth_ == 0) manager_.FlushReleases();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    TweenManager& manager_;
};

namespace {

// Calls a one-shot callback from a local copy, so the callback may replace or clear the
// tween's callbacks while it runs.
void FireOnce(std::function<void()>& callback) {
    if (!callback) return;
    auto local = std::move(callback);
    callback = nullptr;
    local();
}

// Calls a callback that fires again later (updates, steps, sequence callbacks). It runs from
// a moved-out local, so it may kill its tween or replace itself; moving a std::function
// never allocates.
void Fire(std::function<void()>& callback) {
    if (!callback) return;
    auto local = std::move(callback);
    callback = nullptr;
    local();
    // A callback set during the call is kept; otherwise the one that just ran goes back for the
    // next time.
    if (!callback) callback = std::move(local);
}

}  // namespace

TweenManager::TweenManager(TweenManagerSettings settings) : settings_(settings), capacity_(0) {
    SetCapacity(settings_.capacity);
}

// Callbacks destroyed here may hold handles whose destructors or calls reach back in;
// they then find no tween.
TweenManager::~TweenManager() {
    // The flag makes Find return null, and the raised depth keeps any scope opened by a destructor
    // from flushing while the records are being cleared.
    destroying_ = true;
    ++busyDepth_;
    records_.clear();
}

void TweenManager::SetCapacity(std::size_t capacity) {
    capacity_ = std::max<std::size_t>(capacity, 1);
    while (records_.size() < capacity_) {
        records_.push_back(std::make_unique<TweenRecord>());
        freeSlots_.push_back(static_cast<std::uint32_t>(records_.size() - 1));
    }
    // Slots are taken from the back, so descending order hands out the lowest index first: a fresh
    // pool of 4 holds 3, 2, 1, 0 and gives out 0.
    std::sort(freeSlots_.begin(), freeSlots_.end(), std::greater<>());
    roots_.reserve(capacity_);
    pendingRelease_.reserve(capacity_);
}

std::uint32_t TweenManager::Allocate() {
    if (freeSlots_.empty()) {
        if (activeCount_ >= capacity_) {
            const std::size_t raised = capacity_ * 2;
            spdlog::warn("Tween capacity of {} reached; raising it to {}", capacity_, raised);
            capacity_ = raised;
            roots_.reserve(capacity_);
            pendingRelease_.reserve(capacity_);
        }
        // Records are held by pointer, so references to them stay valid when this vector grows,
        // even if a callback creates a tween in the middle of an advance.
        records_.push_back(std::make_unique<TweenRecord>());
        freeSlots_.push_back(static_cast<std::uint32_t>(records_.size() - 1));
    }
    const std::uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    TweenRecord& record = At(index);
    // The generation survives the reset, because it is what tells the new tween's id from ids of
    // earlier users of the slot.
    const std::uint32_t generation = record.generation;
    record = TweenRecord{};
    record.generation = generation;
    record.inUse = true;
    ++activeCount_;
    return index;
}

Tween TweenManager::Make(std::unique_ptr<TweenValue> value, float duration) {
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.value = std::move(value);
    record.duration = std::max(0.0f, duration);
    roots_.push_back(index);
    return Tween(this, {index, record.generation});
}

Tween TweenManager::ToEuler(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                            Vec3 endDegrees, float duration, RotateMode mode) {
    return Make(std::make_unique<EulerTweenValue>(std::move(getter), std::move(setter), endDegrees, mode), duration);
}

Tween TweenManager::Delay(float duration) { return Make(nullptr, duration); }

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Allocate();
    TweenRecord& record = At(index);
    record.isSequence = true;
    roots_.push_back(index);
    return Sequence(this, {index, record.generation});
}

TweenRecord* TweenManager::Find(TweenId id) {
    // The index is checked before the record is touched. A killed record is refused even before
    // its slot is released, so handles go dead at once.
    if (destroying_ || id.IsNone() || id.index >= records_.size()) return nullptr;
    TweenRecord& record = At(id.index);
    if (!record.inUse || record.killed || record.generation != id.generation) return nullptr;
    return &record;
}

const TweenRecord* TweenManager::Find(TweenId id) const {
    return const_cast<TweenManager*>(this)->Find(id);
}

bool TweenManager::IsAlive(const TweenRecord& record) const {
    if (record.hasOwner && record.owner.expired()) return false;
    if (record.alive && !record.alive()) return false;
    return true;
}

double TweenManager::FullDuration(const TweenRecord& record) {
    if (record.Endless()) return std::numeric_limits<double>::infinity();
    // The delay is counted once, not per cycle: delay 0.5, duration 2 and 3 loops give 6.5
    // seconds.
    return static_cast<double>(record.delay) + static_cast<double>(record.duration) * record.loops;
}

Ease TweenManager::ResolvedEase(const TweenRecord& record) const {
    if (record.ease != Ease::Unset) return record.ease;
    // A sequence without an ease of its own runs its timeline linearly; the default ease from the
    // settings is for single tweens, including those inside it.
    return record.isSequence ? Ease::Linear : settings_.defaultEase;
}

float TweenManager::Evaluate(const TweenRecord& record, float fraction) const {
    if (record.curve) return record.curve(std::clamp(fraction, 0.0f, 1.0f));
    return EvaluateEase(ResolvedEase(record), fraction, record.overshoot);
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (destroying_) return;
    BusyScope busy(*this);
    // The count is taken up front so that tweens created by callbacks wait for the next update.
    // Access is by index because such a creation may reallocate the list.
    const std::size_t count = roots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = roots_[i];
        TweenRecord& record = At(index);
        if (!record.inUse || record.killed || record.parent != kNoTweenIndex || record.paused) continue;
        if (!IsAlive(record)) {
            KillRecord(index, false);
            continue;
        }
        const float delta = record.updateType == UpdateType::Scaled ? scaledDelta : unscaledDelta;
        Advance(index, record.time + std::max(0.0f, delta));
        // Completion is followed by a kill that fires OnKill, whereas the dead-target case above
        // ends without callbacks.
        if (record.completed && !record.killed) KillRecord(index, true);
    }
    // Children are dropped here too, since their sequence now drives them. Erasing this way keeps
    // the rest in creation order.
    std::erase_if(roots_, [this](std::uint32_t index) {
        const TweenRecord& record = At(index);
        return !record.inUse || record.killed || record.parent != kNoTweenIndex;
    });
}

void TweenManager::Advance(std::uint32_t index, double time) {
    TweenRecord& record = At(index);
    const double full = FullDuration(record);
    time = std::clamp(time, 0.0, full);
    if (record.started && time == record.time) return;
    if (record.started && time < record.time) {
        AdvanceBackward(index, time);
        return;
    }
    record.time = time;
    if (time < record.delay) return;
    if (!record.started) {
        // Starting happens after the delay, so the start value is the one the target has at that
        // moment. The cursor begins at -1 because steps must lie after it to fire, and a callback
        // at 0 would otherwise be missed.
        record.started = true;
        record.cyclesDone = 0;
        record.cyclePos = 0.0;
        record.cursor = -1.0;
        if (record.value && IsAlive(record)) record.value->Capture();
    }

    const double position = time - record.delay;
    const double cycleLength = record.duration;
    const bool ended = !record.Endless() && time >= full;

    if (cycleLength <= 0.0 && record.Endless()) {
        // An endless tween of no length finishes one cycle per update.
        RunCycle(index, record.cyclesDone, 0.0);
        if (record.killed) return;
        ++record.cyclesDone;
        Fire(record.onStepComplete);
        if (record.killed) return;
        BeginCycle(index);
        Fire(record.onUpdate);
        return;
    }

    int targetCycle;
    double targetPos;
    // The exact end belongs to the last cycle. With duration 2 and 3 loops, position 6 would
    // divide into cycle 3, which does not exist, so cycle 2 at position 2 is used.
    if (ended) {
        targetCycle = record.loops - 1;
        targetPos = cycleLength;
    } else {
        const double cycle = std::floor(position / cycleLength);
        targetCycle = static_cast<int>(std::min(cycle, static_cast<double>(std::numeric_limits<int>::max() - 1)));
        targetPos = position - cycle * cycleLength;
    }

    // A large step plays through the cycles it skips. With duration 2, position 5 means cycle 2 at
    // 1, so cycles 0 and 1 are first run to their ends, each firing OnStepComplete.
    while (record.cyclesDone < targetCycle) {
        RunCycle(index, record.cyclesDone, cycleLength);
        if (record.killed) return;
        ++record.cyclesDone;
        record.cyclePos = 0.0;
        Fire(record.onStepComplete);
        if (record.killed) return;
        BeginCycle(index);
        if (record.killed) return;
    }
    RunCycle(index, targetCycle, targetPos);
    if (record.killed) return;
    record.cyclePos = targetPos;
    Fire(record.onUpdate);
    if (record.killed || !ended || record.completed) return;
    // Set before the callbacks so that the tween already counts as completed while they run.
    // OnComplete is used up by firing, while OnStepComplete stays for another pass.
    record.completed = true;
    record.cyclesDone = record.loops;
    Fire(record.onStepComplete);
    if (record.killed) return;
    FireOnce(record.onComplete);
}

// Only children of yoyo sequences (and rewinds) move back: values follow, callbacks of the
// children themselves do not fire again.
void TweenManager::AdvanceBackward(std::uint32_t index, double time) {
    TweenRecord& record = At(index);
    record.time = time;
    // Cleared so that moving forward again can reach completion once more.
    record.completed = false;
    const double cycleLength = record.duration;
    // A time inside the delay gives position 0, which puts the start value back.
    double position = std::max(0.0, time - record.delay);
    int cycle = 0;
    if (cycleLength > 0.0) {
        cycle = static_cast<int>(std::floor(position / cycleLength));
        if (!record.Endless()) cycle = std::min(cycle, record.loops - 1);
        position -= cycle * cycleLength;
    }
    record.cyclesDone = cycle;
    RunCycle(index, cycle, position);
    record.cyclePos = position;
}

void TweenManager::RunCycle(std::uint32_t index, int cycle, double position) {
    TweenRecord& record = At(index);
    const double cycleLength = record.duration;
    const bool backwards = record.loopType == LoopType::Yoyo && (cycle % 2) == 1;
    if (!record.isSequence) {
        if (!record.value || !IsAlive(record)) return;
        float fraction = cycleLength > 0.0 ? static_cast<float>(position / cycleLength) : 1.0f;
        // The fraction is mirrored before easing, so the way back retraces the same eased path. A
        // tween of zero length has fraction 1, or 0 on a backwards cycle.
        if (backwards) fraction = 1.0f - fraction;
        const int cycles = record.loopType == LoopType::Incremental ? cycle : 0;
        record.value->Apply(Evaluate(record, fraction), cycles);
        return;
    }
    // In a backwards cycle the playhead runs from the end: length 4 at position 1 gives 3.
    double local = backwards ? cycleLength - position : position;
    // Easing a sequence bends its playhead, not its children's values, and a curve that dips moves
    // the children back. The linear case skips this and keeps the position in double precision.
    if (cycleLength > 0.0 && (record.curve || ResolvedEase(record) != Ease::Linear)) {
        local = static_cast<double>(Evaluate(record, static_cast<float>(local / cycleLength))) * cycleLength;
    }
    MoveChildren(index, record.cursor, local);
    if (!record.killed) record.cursor = local;
}

void TweenManager::MoveChildren(std::uint32_t index, double from, double to) {
    TweenRecord& sequence = At(index);
    const std::size_t count = sequence.items.size();
    if (to >= from) {
        for (std::size_t i = 0; i < count; ++i) {
            SequenceItem& item = sequence.items[i];
            if (item.child == kNoTweenIndex) {
                // The start of the range is excluded and its end included, so a callback at 3
                // fires on a move from 2 to 3 and not again from 3 to 4.
                if (item.start > from && item.start <= to) Fire(item.callback);
            } else if (IsAlive(At(item.child))) {
                // A child whose target is gone is skipped, callbacks included.
                const double end = item.start + FullDuration(At(item.child));
                // Children that ended within the move are included so that they land on their end.
                // A child from 1 to 3 on a move from 2.5 to 5 is asked for time 4, which Advance
                // clamps to 2.
                if (item.start <= to && end >= from) Advance(item.child, to - item.start);
            }
            if (sequence.killed) return;
        }
        return;
    }
    // Going back, later steps are undone first, so where two children write the same target the
    // earlier one has the last word.
    for (std::size_t i = count; i-- > 0;) {
        SequenceItem& item = sequence.items[i];
        if (item.child == kNoTweenIndex) {
            if (item.start >= to && item.start < from) Fire(item.callback);
        } else if (IsAlive(At(item.child))) {
            const double end = item.start + FullDuration(At(item.child));
            // A move to before the child's start is held at 0: a child starting at 2 goes to its
            // time 0 when the playhead moves from 3 to 1.
            if (item.start <= from && end >= to) Advance(item.child, std::max(0.0, to - item.start));
        }
        if (sequence.killed) return;
    }
}

// Yoyo cycles carry on from where the last one ended; the others start over.
void TweenManager::BeginCycle(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (!record.isSequence || record.loopType == LoopType::Yoyo) return;
    // The reverse order leaves a target shared by several children at the start value of the
    // earliest. A single tween needs none of this, as its next cycle computes the value from the
    // position.
    for (std::size_t i = record.items.size(); i-- > 0;) {
        if (record.items[i].child != kNoTweenIndex) Rewind(record.items[i].child);
    }
    record.cursor = -1.0;
}

void TweenManager::Rewind(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (record.isSequence) {
        for (std::size_t i = record.items.size(); i-- > 0;) {
            if (record.items[i].child != kNoTweenIndex) Rewind(record.items[i].child);
        }
        record.cursor = -1.0;
    } else if (record.started && record.value && IsAlive(record)) {
        record.value->Apply(Evaluate(record, 0.0f), 0);
    }
    record.time = 0.0;
    record.cyclesDone = 0;
    record.cyclePos = 0.0;
    record.completed = false;
}

void TweenManager::Kill(TweenId id, bool complete) {
    TweenRecord* record = Find(id);
    // A child is left to its sequence, so the call is ignored for it.
    if (!record || record->parent != kNoTweenIndex) return;
    BusyScope busy(*this);
    if (complete) {
        CompleteRecord(id.index);
    } else {
        KillRecord(id.index, true);
    }
}

void TweenManager::Complete(TweenId id) {
    TweenRecord* record = Find(id);
    if (!record || record->parent != kNoTweenIndex) return;
    BusyScope busy(*this);
    CompleteRecord(id.index);
}

void TweenManager::CompleteRecord(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (!IsAlive(record)) {
        KillRecord(index, false);
        return;
    }
    if (record.Endless()) {
        // Stops just short of the cycle's end, because the exact end already counts as the next
        // cycle. With delay 1, duration 2 and 3 cycles done, the end is 9 and the advance stays in
        // cycle 3; the exact end value is applied below.
        const double cycleEnd = record.delay + record.duration * (record.cyclesDone + 1.0);
        if (record.duration > 0.0f) Advance(index, std::max(record.time, cycleEnd - 1e-9));
        if (record.killed) return;
        record.completed = true;
        if (record.value && IsAlive(record)) {
            // A yoyo cycle with an odd number runs backwards and so ends at fraction 0.
            const bool backwards = record.loopType == LoopType::Yoyo && (record.cyclesDone % 2) == 1;
            const int cycles = record.loopType == LoopType::Incremental ? record.cyclesDone : 0;
            record.value->Apply(Evaluate(record, backwards ? 0.0f : 1.0f), cycles);
        } else if (record.isSequence) {
            RunCycle(index, record.cyclesDone, record.duration);
        }
        if (record.killed) return;
        Fire(record.onStepComplete);
        if (record.killed) return;
        FireOnce(record.onComplete);
    } else {
        Advance(index, FullDuration(record));
    }
    if (!record.killed) KillRecord(index, true);
}

void TweenManager::KillRecord(std::uint32_t index, bool fireOnKill) {
    TweenRecord& record = At(index);
    if (record.killed || !record.inUse) return;
    // Marking comes before OnKill, so a callback that kills the same tween again finds nothing and
    // cannot recurse.
    MarkKilled(index);
    if (fireOnKill) FireOnce(record.onKill);
    BusyScope busy(*this);
    pendingRelease_.push_back(index);
}

// Goes down through nested sequences and queues each child for release, without firing the
// children's own OnKill. The caller queues the record it passed in.
void TweenManager::MarkKilled(std::uint32_t index) {
    TweenRecord& record = At(index);
    record.killed = true;
    for (const SequenceItem& item : record.items) {
        if (item.child == kNoTweenIndex) continue;
        if (!At(item.child).killed) {
            MarkKilled(item.child);
            pendingRelease_.push_back(item.child);
        }
    }
}

void TweenManager::Release(std::uint32_t index) {
    TweenRecord& record = At(index);
    if (!record.inUse) return;
    // The old callbacks and value are destroyed only after the slot is consistent again,
    // since their destructors may call back into the manager.
    TweenRecord old = std::move(record);
    const std::uint32_t next = old.generation + 1;
    record = TweenRecord{};
    // Generation 0 means no tween, so a counter that wraps from 4294967295 to 0 goes on to 1.
    record.generation = next == 0 ? 1 : next;
    freeSlots_.push_back(index);
    --activeCount_;
}

void TweenManager::FlushReleases() {
    // The raised depth keeps a kill made by a destructor from starting a second flush; its slots
    // join the queue and this loop takes them as well.
    ++busyDepth_;
    while (!pendingRelease_.empty()) {
        const std::uint32_t index = pendingRelease_.back();
        pendingRelease_.pop_back();
        Release(index);
    }
    --busyDepth_;
    std::erase_if(roots_, [this](std::uint32_t index) { return !At(index).inUse; });
}

void TweenManager::KillAll(bool complete) {
    if (destroying_) return;
    BusyScope busy(*this);
    // Works on a copy, so tweens created by the callbacks are not in it and live on.
    const std::vector<std::uint32_t> roots = roots_;
    for (std::uint32_t index : roots) {
        TweenRecord& record = At(index);
        if (!record.inUse || record.killed || record.parent != kNoTweenIndex) continue;
        if (complete) {
            CompleteRecord(index);
        } else {
            KillRecord(index, true);
        }
    }
}

// True means the caller must stop: the id is dead, is not a sequence, or has started, and only the
// last case logs. On false, the out pointer is a sequence still open for steps.
bool TweenManager::LockedSequence(TweenId sequence, TweenRecord*& out) {
    out = Find(sequence);
    if (!out || !out->isSequence) return true;
    if (out->started) {
        spdlog::warn("Tween sequence already started; steps can only be added before its first update");
        return true;
    }
    return false;
}

bool TweenManager::AddToSequence(TweenId sequence, TweenId child, double at, bool prepend, bool join) {
    TweenRecord* owner = nullptr;
    if (LockedSequence(sequence, owner)) return false;
    TweenRecord* added = Find(child);
    if (!added || child == sequence || added->parent != kNoTweenIndex || added->started) {
        spdlog::warn("Tween not added to the sequence: it is gone, started, already nested or the sequence itself");
        return false;
    }
    // This has to come before the length is taken, which would otherwise be infinite.
    if (added->Endless()) {
        spdlog::warn("Endless loops inside a sequence play one cycle");
        added->loops = 1;
    }
    added->parent = sequence.index;
    const double length = FullDuration(*added);
    if (prepend) {
        // With steps at 0 and 2 and a new child of length 1.5, the old ones move to 1.5 and 3.5,
        // and the child takes 0.
        for (SequenceItem& item : owner->items) item.start += length;
        owner->duration += static_cast<float>(length);
        owner->items.insert(owner->items.begin(), SequenceItem{0.0, child.index, {}});
        owner->lastInsertAt = 0.0;
        return true;
    }
    if (join) at = owner->lastInsertAt;
    at = std::max(0.0, at);
    // Items stay sorted by start. The upper bound puts a new step after those with the same start,
    // so equal starts run in the order they were added.
    const auto place = std::upper_bound(owner->items.begin(), owner->items.end(), at,
                                        [](double start, const SequenceItem& item) { return start < item.start; });
    owner->items.insert(place, SequenceItem{at, child.index, {}});
    owner->lastInsertAt = at;
    // The sequence grows only if the step ends past its current end: with length 3, a 1-second
    // step at 1 changes nothing, while one at 2.5 makes it 3.5.
    owner->duration = std::max(owner->duration, static_cast<float>(at + length));
    return true;
}

bool TweenManager::AddCallback(TweenId sequence, double at, bool prepend, std::function<void()> callback) {
    TweenRecord* owner = nullptr;
    if (LockedSequence(sequence, owner)) return false;
    if (prepend) {
        // A callback takes no time, so nothing shifts. Of several prepended callbacks, the last
        // one added runs first. Join ignores callbacks, as they leave the last insert position
        // alone.
        owner->items.insert(owner->items.begin(), SequenceItem{0.0, kNoTweenIndex, std::move(callback)});
        return true;
    }
    at = std::max(0.0, at);
    const auto place = std::upper_bound(owner->items.begin(), owner->items.end(), at,
                                        [](double start, const SequenceItem& item) { return start < item.start; });
    owner->items.insert(place, SequenceItem{at, kNoTweenIndex, std::move(callback)});
    // A callback placed past the end stretches the sequence to reach it.
    owner->duration = std::max(owner->duration, static_cast<float>(at));
    return true;
}

bool TweenManager::AddInterval(TweenId sequence, float seconds, bool prepend) {
    TweenRecord* owner = nullptr;
    if (LockedSequence(sequence, owner)) return false;
    seconds = std::max(0.0f, seconds);
    // An interval is not stored as an item, just as added length. In front, it also shifts the
    // last insert position so that a later Join still lines up with its step.
    if (prepend) {
        for (SequenceItem& item : owner->items) item.start += seconds;
        owner->lastInsertAt += seconds;
    }
    owner->duration += seconds;
    return true;
}

}  // namespace engine::tween
