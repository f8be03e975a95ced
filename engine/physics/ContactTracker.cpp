/*
 * Collects the contact points of one physics step, groups them into collider pairs and compares
 * those with the pairs of the step before to produce events. A step runs as BeginStep, one Add per
 * contact point, then EndStep, which sorts, merges and emits. Both pair lists are kept in the same
 * id order, which lets a single parallel walk find what began, continued or ended. Collision
 * events hold spans into the point buffers, so they must be read before the next EndStep rebuilds
 * them.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

namespace engine::physics {

namespace {

// Lexicographic order: (2,5) comes before (2,7), which comes before (3,4). The sort and the merge
// must both use it.
bool PairLess(ColliderId a1, ColliderId b1, ColliderId a2, ColliderId b2) {
    return std::make_tuple(a1.Key(), b1.Key()) < std::make_tuple(a2.Key(), b2.Key());
}

}  // namespace

void ContactTracker::BeginStep() {
    raw_.clear();
}

void ContactTracker::Add(const RawContact& contact) { raw_.push_back(contact); }

void ContactTracker::BuildCurrentPairs() {
    // Indices are sorted instead of the contacts themselves, which are larger and stay where they
    // are.
    order_.resize(raw_.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    // Ties keep the order Bullet found the points in, which is itself deterministic.
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t l, std::uint32_t r) {
        const RawContact& x = raw_[l];
        const RawContact& y = raw_[r];
        if (x.a != y.a || x.b != y.b) return PairLess(x.a, x.b, y.a, y.b);
        // std::sort is not stable, so the index settles ties explicitly.
        return l < r;
    });

    current_.clear();
    pointsA_.clear();
    pointsB_.clear();
    // Each pass consumes one run of contacts with equal ids; the inner loop leaves j at the start
    // of the next run. Ids, owners and trigger flags come from the run's first contact.
    for (std::uint32_t i = 0; i < order_.size();) {
        const RawContact& head = raw_[order_[i]];
        Pair pair;
        pair.a = head.a;
        pair.b = head.b;
        pair.bodyA = head.bodyA;
        pair.bodyB = head.bodyB;
        pair.ownerA = head.ownerA;
        pair.ownerB = head.ownerB;
        pair.trigger = head.trigger;
        pair.aIsTrigger = head.aIsTrigger;
        pair.firstPoint = static_cast<std::uint32_t>(pointsA_.size());
        Vec3 velocitySum;
        std::uint32_t j = i;
        for (; j < order_.size(); ++j) {
            const RawContact& c = raw_[order_[j]];
            if (c.a != head.a || c.b != head.b) break;
            // Trigger pairs record no points, so their count stays 0 and the average below is
            // skipped instead of dividing by zero.
            if (!pair.trigger) {
                pointsA_.push_back({c.point, c.normalOnA, c.separation});
                pointsB_.push_back({c.point, -c.normalOnA, c.separation});
                // Impulses add up over the points, while velocities are averaged: impulses 3 and 2
                // along (0,1,0) give (0,5,0), but velocities of -2 and -4 along y give -3.
                pair.impulseOnA += c.normalOnA * c.impulse;
                velocitySum += c.velocityA - c.velocityB;
            }
        }
        pair.pointCount = static_cast<std::uint32_t>(pointsA_.size()) - pair.firstPoint;
        if (pair.pointCount > 0) pair.relativeVelocity = velocitySum / static_cast<float>(pair.pointCount);
        current_.push_back(pair);
        i = j;
    }
}

void ContactTracker::EndStep() {
    BuildCurrentPairs();
    collisionEvents_.clear();
    triggerEvents_.clear();

    std::size_t p = 0;
    std::size_t c = 0;
    // Previous pairs (1,2), (1,3) against current pairs (1,3), (2,4) yield exit, stay, enter in
    // that order. The end-of-list tests come first so that neither list is read past its end.
    while (p < previous_.size() || c < current_.size()) {
        if (c == current_.size() ||
            (p < previous_.size() && PairLess(previous_[p].a, previous_[p].b, current_[c].a, current_[c].b))) {
            // No points here: firstPoint of an old pair refers to buffers that BuildCurrentPairs
            // has already refilled.
            Emit(previous_[p], ContactPhase::Exit, false);
            ++p;
        } else if (p == previous_.size() ||
                   PairLess(current_[c].a, current_[c].b, previous_[p].a, previous_[p].b)) {
            Emit(current_[c], ContactPhase::Enter, true);
            ++c;
        } else {
            Emit(current_[c], ContactPhase::Stay, true);
            ++p;
            ++c;
        }
    }
    // This step's pairs become the baseline for the next one, and PairCount reads them from there.
    std::swap(previous_, current_);
}

void ContactTracker::Emit(const Pair& pair, ContactPhase phase, bool withPoints) {
    if (pair.trigger) {
        triggerEvents_.push_back({phase, pair.bodyA, pair.a, pair.ownerA, pair.aIsTrigger, pair.bodyB, pair.b,
                                  pair.ownerB});
        triggerEvents_.push_back({phase, pair.bodyB, pair.b, pair.ownerB, !pair.aIsTrigger, pair.bodyA, pair.a,
                                  pair.ownerA});
        return;
    }
    CollisionEvent a;
    a.phase = phase;
    a.body = pair.bodyA;
    a.collider = pair.a;
    a.owner = pair.ownerA;
    a.otherBody = pair.bodyB;
    a.otherCollider = pair.b;
    a.otherOwner = pair.ownerB;
    CollisionEvent b;
    b.phase = phase;
    b.body = pair.bodyB;
    b.collider = pair.b;
    b.owner = pair.ownerB;
    b.otherBody = pair.bodyA;
    b.otherCollider = pair.a;
    b.otherOwner = pair.ownerA;
    if (withPoints) {
        a.relativeVelocity = pair.relativeVelocity;
        b.relativeVelocity = -pair.relativeVelocity;
        a.impulse = pair.impulseOnA;
        b.impulse = -pair.impulseOnA;
        // Taking pointers is possible only because both buffers are complete by now and no longer
        // grow during this step.
        a.points = std::span<const ContactPoint>(pointsA_.data() + pair.firstPoint, pair.pointCount);
        b.points = std::span<const ContactPoint>(pointsB_.data() + pair.firstPoint, pair.pointCount);
    }
    collisionEvents_.push_back(a);
    collisionEvents_.push_back(b);
}

void ContactTracker::Forget(ColliderId collider) {
    // erase_if keeps the remaining order, which the merge relies on. Events already emitted for
    // this collider are left in place.
    std::erase_if(previous_, [&](const Pair& pair) { return pair.a == collider || pair.b == collider; });
}

void ContactTracker::Clear() {
    raw_.clear();
    previous_.clear();
    current_.clear();
    collisionEvents_.clear();
    triggerEvents_.clear();
}

}  // namespace engine::physics
