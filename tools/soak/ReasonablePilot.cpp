#include "tools/soak/ReasonablePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools::soak {
namespace {

using engine::Vec3;

// Closer than this the pilot rams the nearest car, m.
constexpr float kPushDistance = 7.0f;
// Inside this share of a safe area's radius counts as safe.
constexpr float kSafeFraction = 0.6f;
// Speeds it holds, m/s: cruising, and ramming.
constexpr float kCruiseSpeed = 7.0f;
constexpr float kPushSpeed = 11.0f;
// Ground probes look this far ahead: at least the minimum, else the distance of this many
// seconds at the current speed.
constexpr float kMinProbe = 2.5f;
constexpr float kProbeSeconds = 0.7f;
constexpr float kSideProbeAngle = 0.6f;  // radians either side
// A target farther round than this and nearer than the distance is reached backwards.
constexpr float kReverseAngle = 2.0f;  // radians
constexpr float kReverseDistance = 10.0f;
// Slower than this with the throttle on for kStuckSeconds counts as stuck.
constexpr float kStuckSpeed = 0.6f;
constexpr double kStuckSeconds = 1.5;
constexpr double kReverseSeconds = 1.0;
// On a floor that gives way: the circle it drives round the arena's middle, m, how close a
// threat overhead may come before it drives away, m, and how far beyond an edge ahead it
// looks for ground to jump to, m (one missing tile and a bit).
constexpr float kOrbitRadius = 10.0f;
constexpr float kOrbitLead = 6.0f;
constexpr float kThreatDistance = 18.0f;
constexpr float kFleeDistance = 15.0f;
constexpr float kJumpReach = 9.0f;
// Flying a craft that drops bombs: the bomb's fuse after it lands, s (learnt by watching
// a few drops), and how close over the aim point a drop is worth it, m.
constexpr float kBombFuseSeconds = 1.5f;
constexpr float kDropTolerance = 2.5f;
constexpr float kGravity = 9.81f;

// Closer than this a moving hazard coming at the car is dodged, m.
constexpr float kDodgeDistance = 8.0f;
// A hazard reaching the car within this many seconds (plus the margin) is jumped.
constexpr float kJumpSeconds = 0.45f;
constexpr float kJumpMargin = 1.2f;
// The bomb floats over its holder: within this of a car, that car holds it, m.
constexpr float kHolderDistance = 2.5f;
// On a safe spot closer than this, the pilot holds still, m.
constexpr float kHoldDistance = 1.0f;

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

Vec3 FlatNormalized(const Vec3& v) {
    const Vec3 flat = Flat(v);
    const float length = flat.Length();
    return length > 1e-5f ? flat / length : Vec3{};
}

Vec3 Rotated(const Vec3& forward, const Vec3& right, float angle) {
    return forward * std::cos(angle) + right * std::sin(angle);
}

}  // namespace

Vec3 ReasonablePilot::ChooseTarget(const PilotView& view, bool& pushing) const {
    pushing = false;
    // A named safe ground: the nearest spot of it.
    if (!view.safeSpots.empty()) {
        Vec3 best = view.safeSpots.front();
        for (const Vec3& spot : view.safeSpots) {
            if ((Flat(spot) - Flat(view.position)).Length() < (Flat(best) - Flat(view.position)).Length()) best = spot;
        }
        return best;
    }
    // A bomb: its holder rams the nearest car; everyone else keeps away from the holder.
    if (view.bomb && !view.opponents.empty()) {
        Vec3 holder = view.position;
        float holderDistance = (Flat(*view.bomb) - Flat(view.position)).Length();
        for (const Vec3& other : view.opponents) {
            const float distance = (Flat(*view.bomb) - Flat(other)).Length();
            if (distance < holderDistance) {
                holderDistance = distance;
                holder = other;
            }
        }
        if (holderDistance > kHolderDistance * 2.0f) holder = *view.bomb;
        if ((Flat(holder) - Flat(view.position)).Length() < 0.01f) {
            pushing = true;
            Vec3 nearest = view.opponents.front();
            for (const Vec3& other : view.opponents) {
                if ((Flat(other) - Flat(view.position)).Length() < (Flat(nearest) - Flat(view.position)).Length()) nearest = other;
            }
            return nearest;
        }
        const Vec3 away = FlatNormalized(view.position - holder);
        return (view.position + away * 12.0f) * 0.7f + *arenaMiddle_ * 0.3f;
    }
    const auto fromSafeCentre = [&](const Vec3& p) { return (Flat(p) - Flat(*view.safeCentre)).Length(); };
    // Outside the safe part of a safe area, getting back in comes first.
    if (view.safeCentre && fromSafeCentre(view.position) > view.safeRadius * kSafeFraction) return *view.safeCentre;
    if (view.opponents.empty()) return view.safeCentre ? *view.safeCentre : view.position + *startHeading_ * 30.0f;
    Vec3 middle{};
    float nearest = std::numeric_limits<float>::max();
    Vec3 nearestPosition{};
    for (const Vec3& other : view.opponents) {
        middle += other;
        const float distance = (Flat(other) - Flat(view.position)).Length();
        if (distance < nearest) {
            nearest = distance;
            nearestPosition = other;
        }
    }
    middle /= static_cast<float>(view.opponents.size());
    if (Fleeing(view)) return Flee(view);
    // Where the floor gives way, ramming a car mostly takes both into the same hole.
    if (view.fallingFloor) return Roam(view);
    // In a safe area, only a car inside it is worth pushing (out), and only from well inside.
    const bool worthPushing = !view.safeCentre || (fromSafeCentre(nearestPosition) < view.safeRadius &&
                                                   fromSafeCentre(view.position) < view.safeRadius * 0.5f);
    if (nearest < kPushDistance && worthPushing) {
        pushing = true;
        return nearestPosition;
    }
    return view.safeCentre ? *view.safeCentre : (middle + *arenaMiddle_) * 0.5f;
}

float ReasonablePilot::EdgeSteer(const PilotView& view, bool& edgeAhead) const {
    edgeAhead = false;
    if (!view.groundAt) return 0.0f;
    const float near = std::max(kMinProbe, view.speed * kProbeSeconds);
    const float far = near * 1.8f;
    const auto probe = [&](float angle, float distance) {
        return view.groundAt(view.position + Rotated(view.forward, view.right, angle) * distance);
    };
    const bool aheadNear = probe(0.0f, near);
    const bool aheadFar = probe(0.0f, far);
    const bool left = probe(-kSideProbeAngle, far);
    const bool right = probe(kSideProbeAngle, far);
    // On a floor full of holes only a hole straight ahead is worth turning for.
    if (aheadNear && aheadFar && (view.fallingFloor || (left && right))) return 0.0f;
    edgeAhead = !aheadNear;
    if (left && !right) return -1.0f;
    if (right && !left) return 1.0f;
    if (!aheadFar) return 1.0f;  // an edge straight ahead with both sides alike: pick a side
    return 0.0f;
}

bool ReasonablePilot::Fleeing(const PilotView& view) const {
    return view.threat && (Flat(view.position) - Flat(*view.threat)).Length() < kThreatDistance;
}

Vec3 ReasonablePilot::Flee(const PilotView& view) const {
    const Vec3 here = Flat(view.position);
    Vec3 away = here - Flat(*view.threat);
    if (away.SqrLength() < 1e-4f) away = view.forward;
    // Away from the threat, but not into the arena's rim.
    return (here + away.Normalized() * kFleeDistance) * 0.6f + Flat(*arenaMiddle_) * 0.4f;
}

Vec3 ReasonablePilot::Roam(const PilotView& view) const {
    const Vec3 middle = Flat(*arenaMiddle_);
    const Vec3 here = Flat(view.position);
    // Round the middle, anticlockwise seen from above, so it never stands on one spot.
    Vec3 out = here - middle;
    if (out.SqrLength() < 1.0f) return view.position + view.forward * kOrbitLead;
    out = out.Normalized();
    const Vec3 along{-out.z, 0.0f, out.x};
    return middle + out * kOrbitRadius + along * kOrbitLead;
}

PilotControls ReasonablePilot::Hunt(const PilotView& view) {
    PilotControls controls{};
    if (view.opponents.empty()) return controls;
    // Aims where a car will be when a bomb dropped now goes off: its fall, then its fuse.
    Vec3 aim{};
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < view.opponents.size(); ++i) {
        const Vec3& car = view.opponents[i];
        const float drop = std::max(view.position.y - car.y, 0.0f);
        const float lead = std::sqrt(2.0f * drop / kGravity) + kBombFuseSeconds;
        const Vec3 velocity = i < view.opponentVelocities.size() ? Flat(view.opponentVelocities[i]) : Vec3{};
        const Vec3 there = Flat(car) + velocity * lead;
        const float distance = (there - Flat(view.position)).Length();
        if (distance < best) {
            best = distance;
            aim = there;
        }
    }
    const Vec3 to = aim - Flat(view.position);
    const float distance = to.Length();
    if (distance > 0.01f) {
        const float gain = std::min(1.0f, distance / 4.0f);
        controls.steer = to.x / distance * gain;
        controls.throttle = to.z / distance * gain;
    }
    // A press is a button going down: over the aim point it presses every other frame.
    triggerDown_ = distance < kDropTolerance && !triggerDown_;
    controls.shoot = triggerDown_;
    return controls;
}

PilotControls ReasonablePilot::Decide(const PilotView& view, double deltaSeconds) {
    PilotControls controls{};
    if (view.flying) return Hunt(view);
    if (!view.hasCar) return controls;
    if (!startHeading_) startHeading_ = view.forward;
    if (!arenaMiddle_) {
        Vec3 sum = view.position;
        for (const Vec3& other : view.opponents) sum += other;
        arenaMiddle_ = sum / static_cast<float>(view.opponents.size() + 1);
    }

    bool pushing = false;
    const Vec3 toTarget = Flat(ChooseTarget(view, pushing) - view.position);
    const float angle = std::atan2(engine::Dot(toTarget, view.right), engine::Dot(toTarget, view.forward));
    controls.steer = std::clamp(angle * 2.0f, -1.0f, 1.0f);
    // Slows down when it nears where it is going, unless it is ramming a car.
    // On a floor that gives way it never slows down to stand at its target; a named safe
    // spot is hurried to.
    const float approach = view.safeSpots.empty() ? 0.8f : 2.0f;
    const float wanted = pushing             ? kPushSpeed
                         : Fleeing(view)     ? kPushSpeed
                         : view.fallingFloor ? kCruiseSpeed
                                             : std::min(kCruiseSpeed, 1.0f + toTarget.Length() * approach);
    controls.throttle = std::clamp((wanted - view.speed) * 0.4f, -0.5f, 1.0f);
    // A close target behind: back up towards it rather than drive a wide circle (not on a
    // floor with holes: it cannot see them behind).
    if (!view.fallingFloor && std::abs(angle) > kReverseAngle && toTarget.Length() < kReverseDistance) {
        controls.throttle = -0.8f;
        controls.steer = -controls.steer;
    }

    // On the named safe ground: stay put.
    if (!view.safeSpots.empty() && toTarget.Length() < kHoldDistance) {
        controls.throttle = 0.0f;
        controls.handbrake = true;
    }
    // Moving hazards: jump one about to reach the car, steer off the path of one coming.
    for (const PilotView::Hazard& hazard : view.hazards) {
        const Vec3 gap = Flat(view.position - hazard.closest);
        const float distance = gap.Length();
        const float closing = engine::Dot(Flat(hazard.velocity), FlatNormalized(gap));
        if (closing <= 0.5f) continue;
        if (distance < closing * kJumpSeconds + kJumpMargin + view.speed * 0.2f) controls.jump = true;
        if (hazard.compact && distance < kDodgeDistance) {
            const Vec3 heading = FlatNormalized(hazard.velocity);
            Vec3 side{heading.z, 0.0f, -heading.x};
            if (engine::Dot(side, gap) < 0.0f) side = side * -1.0f;
            const Vec3 dodge = Flat(side);
            const float dodgeAngle =
                std::atan2(engine::Dot(dodge, view.right), engine::Dot(dodge, view.forward));
            controls.steer = std::clamp(dodgeAngle * 2.0f, -1.0f, 1.0f);
            controls.throttle = std::abs(dodgeAngle) > kReverseAngle ? -1.0f : 1.0f;
            if (controls.throttle < 0.0f) controls.steer = -controls.steer;
        }
    }

    bool edgeAhead = false;
    // Heading for named safe ground, the way there is the floor as it stands (tile seams
    // read as edges to the probes).
    const float away = view.safeSpots.empty() ? EdgeSteer(view, edgeAhead) : 0.0f;
    if (away != 0.0f) controls.steer = away;
    if (edgeAhead && view.fallingFloor) {
        // A hole: jump it when there is floor beyond, else turn off without stopping on
        // tiles that are about to go.
        const float near = std::max(kMinProbe, view.speed * kProbeSeconds);
        controls.jump = view.groundAt && view.groundAt(view.position + view.forward * (near + kJumpReach));
        controls.throttle = view.speed > kCruiseSpeed + 1.0f ? -0.5f : 0.5f;
    } else if (edgeAhead) {
        controls.throttle = view.speed > 2.0f ? -1.0f : 0.3f;
    }

    if (reverseSecondsLeft_ > 0.0) {
        reverseSecondsLeft_ -= deltaSeconds;
        controls.throttle = -1.0f;
        controls.steer = -controls.steer;
        return controls;
    }
    slowSeconds_ = view.speed < kStuckSpeed && controls.throttle > 0.0f ? slowSeconds_ + deltaSeconds : 0.0;
    if (slowSeconds_ > kStuckSeconds && view.seconds > 5.0) {
        slowSeconds_ = 0.0;
        reverseSecondsLeft_ = kReverseSeconds;
    }
    return controls;
}

}  // namespace tools::soak
