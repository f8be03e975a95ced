#include "tools/soak/ReasonablePilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools::soak {
namespace {

using engine::Vec3;

// Closer than this the pilot goes for the nearest car instead of the group's middle, m.
constexpr float kPushDistance = 14.0f;
// Ground probes ahead of the car, m.
constexpr float kNearProbe = 3.0f;
constexpr float kFarProbe = 6.5f;
constexpr float kSideProbeAngle = 0.6f;  // radians either side
// Slower than this with the throttle on for kStuckSeconds counts as stuck.
constexpr float kStuckSpeed = 0.6f;
constexpr double kStuckSeconds = 1.5;
constexpr double kReverseSeconds = 1.0;

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

Vec3 Rotated(const Vec3& forward, const Vec3& right, float angle) {
    return forward * std::cos(angle) + right * std::sin(angle);
}

}  // namespace

Vec3 ReasonablePilot::ChooseTarget(const PilotView& view) const {
    if (view.opponents.empty()) return view.position + *startHeading_ * 30.0f;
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
    return nearest < kPushDistance ? nearestPosition : middle;
}

float ReasonablePilot::EdgeSteer(const PilotView& view, bool& edgeAhead) const {
    edgeAhead = false;
    if (!view.groundAt) return 0.0f;
    const auto probe = [&](float angle, float distance) {
        return view.groundAt(view.position + Rotated(view.forward, view.right, angle) * distance);
    };
    const bool aheadNear = probe(0.0f, kNearProbe);
    const bool aheadFar = probe(0.0f, kFarProbe);
    const bool left = probe(-kSideProbeAngle, kFarProbe);
    const bool right = probe(kSideProbeAngle, kFarProbe);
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

    const Vec3 toTarget = Flat(ChooseTarget(view) - view.position);
    const float angle = std::atan2(engine::Dot(toTarget, view.right), engine::Dot(toTarget, view.forward));
    controls.steer = std::clamp(angle * 2.0f, -1.0f, 1.0f);
    controls.throttle = 1.0f;

    bool edgeAhead = false;
    const float away = EdgeSteer(view, edgeAhead);
    if (away != 0.0f) controls.steer = away;
    if (edgeAhead) controls.throttle = view.speed > 4.0f ? -1.0f : 0.3f;

    if (reverseSecondsLeft_ > 0.0) {
        reverseSecondsLeft_ -= deltaSeconds;
        controls.throttle = -1.0f;
        controls.steer = -controls.steer;
        return controls;
    }
    slowSeconds_ = view.speed < kStuckSpeed ? slowSeconds_ + deltaSeconds : 0.0;
    if (slowSeconds_ > kStuckSeconds && view.seconds > 5.0) {
        slowSeconds_ = 0.0;
        reverseSecondsLeft_ = kReverseSeconds;
    }
    return controls;
}

}  // namespace tools::soak
