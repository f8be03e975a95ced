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
    if (aheadNear && aheadFar && left && right) return 0.0f;
    edgeAhead = !aheadNear;
    if (left && !right) return -1.0f;
    if (right && !left) return 1.0f;
    if (!aheadFar) return 1.0f;  // an edge straight ahead with both sides alike: pick a side
    return 0.0f;
}

PilotControls ReasonablePilot::Decide(const PilotView& view, double deltaSeconds) {
    PilotControls controls{};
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
    const float approach = view.safeSpots.empty() ? 0.8f : 2.0f;  // a named safe spot is hurried to
    const float wanted = pushing ? kPushSpeed : std::min(kCruiseSpeed, 1.0f + toTarget.Length() * approach);
    controls.throttle = std::clamp((wanted - view.speed) * 0.4f, -0.5f, 1.0f);
    // A close target behind: back up towards it rather than drive a wide circle.
    if (std::abs(angle) > kReverseAngle && toTarget.Length() < kReverseDistance) {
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
    if (edgeAhead) controls.throttle = view.speed > 2.0f ? -1.0f : 0.3f;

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
