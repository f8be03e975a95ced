/*
 * Places the camera on an orbit around a focus point that trails the target. UpdateCamera moves
 * the focus point, takes new angles from manual input or else from the direction of movement,
 * steps back along the view direction, and pulls the camera in when a box cast hits something. The
 * focus point, its damped follower and the time of the last manual rotation persist between frames
 * and link these steps. New settings are validated before they replace the current ones.
 */
#include "gameplay/camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/loop/Clock.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/FieldReader.h"
#include "engine/world/PhysicsScene.h"

namespace gameplay::camera {

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Critically damped spring of a point toward a target, without a speed limit.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    // The floor keeps omega finite for a smooth time of 0; the point then all but jumps to the
    // target.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x and stays between 0 and 1 for positive x, so a long frame cannot make the
    // spring blow up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * exp;
    Vec3 output = target + (change + temp) * exp;
    // Never past the target.
    if (engine::Dot(target - current, output - target) > 0.0f) {
        output = target;
        // Leftover velocity would carry the next step beyond the target.
        velocity = Vec3::Zero();
    }
    return output;
}

// Heading of a horizontal direction (x, z) in degrees, 0 along +z, 90 along +x.
float HeadingOf(Vec2 direction) {
    // acos only covers 0 to 180, so the sign of x picks the other half: (-1, 0) gives 90 and then
    // 270. The clamp keeps a rounded length just above 1 from yielding NaN.
    const float angle = std::acos(std::clamp(direction.y, -1.0f, 1.0f)) * engine::kRadToDeg;
    return direction.x < 0.0f ? 360.0f - angle : angle;
}

std::uint32_t ReadMask(const nlohmann::json& value, const engine::world::PhysicsScene* physics) {
    // A plain number is the whole mask; -1 wraps to all 32 bits set.
    if (value.is_number_unsigned() || value.is_number_integer()) return static_cast<std::uint32_t>(value.get<std::int64_t>());
    if (!value.is_array()) throw std::runtime_error("obstructionMask: a mask number or a list of layers");
    std::uint32_t mask = 0;
    for (const nlohmann::json& layer : value) {
        int index = -1;
        if (layer.is_number_integer()) index = layer.get<int>();
        else if (layer.is_string() && physics) index = physics->NameToLayer(layer.get<std::string>());
        // The index stays -1 for a wrong type, or for a name when there is no physics scene, so
        // this one check rejects those as well. Layers 0 and 3 together give mask 9.
        if (index < 0 || index > 31) throw std::runtime_error("obstructionMask: unknown layer " + layer.dump());
        mask |= 1u << index;
    }
    return mask;
}

}  // namespace

// Bad values throw, except two that are repaired at the end: a maximum angle below the minimum,
// and a default angle outside the range.
void OrbitCameraSettings::Validate() {
    auto require = [](bool ok, const char* field, const char* range) {
        if (!ok) throw std::invalid_argument(std::string("OrbitCamera.") + field + " must be " + range);
    };
    require(std::isfinite(Distance) && Distance >= 0.0f, "distance", ">= 0");
    require(std::isfinite(FocusRadius) && FocusRadius >= 0.0f, "focusRadius", ">= 0");
    // NaN fails both comparisons, so the fields with two bounds need no separate finite test.
    require(FocusCentering >= 0.0f && FocusCentering <= 1.0f, "focusCentering", "in [0, 1]");
    require(std::isfinite(RotationSpeed), "rotationSpeed", "finite");
    require(MinVerticalAngle >= -89.0f && MinVerticalAngle <= 89.0f, "minVerticalAngle", "in [-89, 89]");
    require(MaxVerticalAngle >= -89.0f && MaxVerticalAngle <= 89.0f, "maxVerticalAngle", "in [-89, 89]");
    require(std::isfinite(DefaultVerticalAngle), "defaultVerticalAngle", "finite");
    require(std::isfinite(AlignDelay) && AlignDelay >= 0.0f, "alignDelay", ">= 0");
    require(std::isfinite(AlignRotationSpeed) && AlignRotationSpeed >= 0.0f, "alignRotationSpeed", ">= 0");
    require(std::isfinite(InterpolationSmoothTime) && InterpolationSmoothTime >= 0.0f, "interpolationSmoothTime",
            ">= 0");
    // The maximum has to be lifted first, since std::clamp is undefined when its low bound exceeds
    // the high one. Minimum 40, maximum 10 and default 20 end as 40, 40 and 40.
    if (MaxVerticalAngle < MinVerticalAngle) MaxVerticalAngle = MinVerticalAngle;
    DefaultVerticalAngle = std::clamp(DefaultVerticalAngle, MinVerticalAngle, MaxVerticalAngle);
}

void OrbitCamera::ReadFields(const nlohmann::json& fields) {
    // Fields go into a fresh object, so nothing of an earlier configuration carries over and a
    // throw on the way leaves settings_ as it was.
    OrbitCameraSettings settings;
    const engine::world::FieldReader reader(fields);
    reader.Read("distance", settings.Distance);
    reader.Read("focusRadius", settings.FocusRadius);
    reader.Read("focusCentering", settings.FocusCentering);
    reader.Read("rotationSpeed", settings.RotationSpeed);
    reader.Read("minVerticalAngle", settings.MinVerticalAngle);
    reader.Read("maxVerticalAngle", settings.MaxVerticalAngle);
    reader.Read("defaultVerticalAngle", settings.DefaultVerticalAngle);
    reader.Read("alignDelay", settings.AlignDelay);
    reader.Read("alignRotationSpeed", settings.AlignRotationSpeed);
    reader.Read("interpolationSmoothTime", settings.InterpolationSmoothTime);
    reader.Read("useVerticalAlign", settings.UseVerticalAlign);
    if (reader.Has("obstructionMask")) settings.ObstructionMask = ReadMask(fields.at("obstructionMask"), physics_);
    SetSettings(settings);
}

void OrbitCamera::SetSettings(const OrbitCameraSettings& settings) {
    OrbitCameraSettings checked = settings;
    // Validate may throw or adjust values, so it works on the copy.
    checked.Validate();
    settings_ = checked;
}

void OrbitCamera::Awake() {
    camera_ = {};
    // A camera on this object wins; otherwise the first one found under the scene's roots supplies
    // the lens values for the obstruction box.
    if (auto* own = GetComponent<engine::world::CameraComponent>()) {
        camera_ = own->HandleAs<engine::world::CameraComponent>();
    } else {
        for (engine::scene::GameObject* root : Scene().RootObjects()) {
            if (auto* found = root->GetComponentInChildren<engine::world::CameraComponent>()) {
                camera_ = found->HandleAs<engine::world::CameraComponent>();
                break;
            }
        }
    }
    // Angles still at zero take the default pitch; a rotation set before Awake is kept.
    if (orbitAngles_.x * orbitAngles_.x + orbitAngles_.y * orbitAngles_.y < 1e-10f) {
        orbitAngles_ = {settings_.DefaultVerticalAngle, 0.0f};
        GetTransform().SetRotation(Quat::Euler(orbitAngles_.x, orbitAngles_.y, 0.0f));
    }
}

void OrbitCamera::InitializeRotation(float pitch, float yaw) {
    // The angles are taken as given; ConstrainAngles sees them only at the next manual or
    // automatic rotation.
    orbitAngles_ = {pitch, yaw};
    GetTransform().SetRotation(Quat::Euler(pitch, yaw, 0.0f));
    // Shifting the stamp adds the hold to AlignDelay before automatic alignment may turn the view.
    lastManualRotationTime_ = clock_->FrameTime() + kInitialHoldSeconds;
}

void OrbitCamera::SetTarget(engine::scene::ObjectHandle target) {
    target_ = std::move(target);
    // The focus jumps to the new target instead of sweeping over from the old one. A dead or empty
    // handle leaves it in place.
    if (engine::scene::GameObject* object = target_.Get()) focusPoint_ = object->GetTransform().Position();
}

void OrbitCamera::SetDistanceMultiplier(float value) {
    // A NaN would put the camera nowhere: keep the last good value.
    if (std::isnan(value)) return;
    // Infinities need no test of their own, as the clamp brings them to a bound.
    distanceMultiplier_ = std::clamp(value, Epsilon, MaxDistance);
}

float OrbitCamera::NearPlane() const {
    const engine::world::CameraComponent* camera = camera_.Get();
    // Without a live camera this value, and the 60 degrees and 16:9 in CameraHalfExtends, still
    // give the cast box a size.
    return camera ? camera->NearClipPlane() : 0.3f;
}

Vec3 OrbitCamera::CameraHalfExtends() const {
    const engine::world::CameraComponent* camera = camera_.Get();
    const float fieldOfView = camera ? camera->FieldOfView() : 60.0f;
    const float aspect = camera ? camera->View().Aspect() : 16.0f / 9.0f;
    // The box has the size of the near-plane rectangle: a near plane of 0.3 at 60 degrees gives a
    // half height of 0.173, and at 16:9 a half width of 0.308.
    const float halfHeight = NearPlane() * std::tan(0.5f * fieldOfView * engine::kDegToRad);
    return {halfHeight * aspect, halfHeight, kCastHalfDepth};
}

void OrbitCamera::UpdateCamera() {
    engine::scene::GameObject* target = target_.Get();
    if (!target) return;
    engine::scene::Transform& self = GetTransform();
    const engine::scene::Transform& targetTransform = target->GetTransform();
    // While locked, the camera copies the target's pose, and neither the focus point nor the orbit
    // angles advance; after unlocking they go on from their old values.
    if (Lock) {
        self.SetPositionAndRotation(targetTransform.Position(), targetTransform.Rotation());
        return;
    }
    const float deltaTime = clock_->DeltaTime();
    const Vec3 targetPoint = targetTransform.Position();
    // This has to precede the rotation step, because AutomaticRotation reads the movement from the
    // two focus points updated here.
    UpdateFocusPoint(targetPoint, deltaTime);

    Quat lookRotation = self.Rotation();
    // Manual input short-circuits the automatic alignment for this frame. If neither turns the
    // view, the present rotation stays.
    if (ManualRotation() || AutomaticRotation(targetTransform, deltaTime)) {
        ConstrainAngles();
        lookRotation = Quat::Euler(orbitAngles_.x, orbitAngles_.y, 0.0f);
    }
    const Vec3 lookDirection = lookRotation * Vec3::Forward();
    Vec3 lookPosition = focusPoint_ - lookDirection * (settings_.Distance * distanceMultiplier_);
    lookPosition = Unobstructed(targetPoint, lookPosition, lookRotation);
    self.SetPositionAndRotation(lookPosition, lookRotation);
}

void OrbitCamera::UpdateFocusPoint(const Vec3& targetPoint, float deltaTime) {
    // Despite its name this is a damped follower, not last frame's focus. It moves before
    // focusPoint_ does, and the gap between them is the smoothed movement that AutomaticRotation
    // reads.
    previousFocusPoint_ = SmoothDamp(previousFocusPoint_, focusPoint_, interpolationVelocity_,
                                     settings_.InterpolationSmoothTime, deltaTime);
    if (settings_.FocusRadius <= 0.0f) {
        focusPoint_ = targetPoint;
        return;
    }
    const float distance = engine::Distance(targetPoint, focusPoint_);
    float t = 1.0f;
    // t is the share of the gap that remains. A centering of 0.5 leaves half after one second and
    // 0.986 after a 0.02 s frame; the power makes the pull independent of the frame rate.
    if (distance > 0.01f && settings_.FocusCentering > 0.0f) t = std::pow(1.0f - settings_.FocusCentering, deltaTime);
    // The radius is a hard limit: a gap of 4 with radius 1 caps t at 0.25, which puts the focus 1
    // away from the target.
    if (distance > settings_.FocusRadius) t = std::min(t, settings_.FocusRadius / distance);
    t = engine::Clamp01(t);
    focusPoint_ = targetPoint + (focusPoint_ - targetPoint) * t;
}

bool OrbitCamera::ManualRotation() {
    // Tiny input counts as none and leaves the time stamp alone, so it does not hold back
    // automatic alignment.
    if (std::fabs(InputX) <= Epsilon && std::fabs(InputY) <= Epsilon) return false;
    // The driver has already scaled the input by the frame time where it should.
    orbitAngles_.x += InputY * settings_.RotationSpeed;
    orbitAngles_.y += InputX * settings_.RotationSpeed;
    lastManualRotationTime_ = clock_->FrameTime();
    return true;
}

bool OrbitCamera::AutomaticRotation(const engine::scene::Transform& target, float deltaTime) {
    if (LockAlignment) return false;
    // After InitializeRotation the stamp can lie in the future; the difference is then negative
    // and below any valid delay.
    if (clock_->FrameTime() - lastManualRotationTime_ < settings_.AlignDelay) return false;
    const Vec2 movement{focusPoint_.x - previousFocusPoint_.x, focusPoint_.z - previousFocusPoint_.z};
    const float movementSquared = movement.x * movement.x + movement.y * movement.y;
    // A gap under 0.01 gives no reliable direction, and the test also keeps the root below from
    // being zero.
    if (movementSquared < 0.0001f) return false;

    const Vec2 direction = movement * (1.0f / std::sqrt(movementSquared));
    const Vec3 forward = target.Forward();
    Vec2 flatForward{forward.x, forward.z};
    const float flatLength = std::sqrt(flatForward.x * flatForward.x + flatForward.y * flatForward.y);
    if (flatLength > 0.0f) flatForward = flatForward * (1.0f / flatLength);
    // The side is -1 while the target moves against its own forward, that is, in reverse.
    const float side = direction.x * flatForward.x + direction.y * flatForward.y >= 0.0f ? 1.0f : -1.0f;

    float headingAngle = HeadingOf(direction * side);
    // The half turn undoes the flip by side, so the view follows the actual movement: facing +z
    // and reversing along -z gives 0, then 180.
    if (side < 0.0f) headingAngle = std::fmod(headingAngle + 180.0f, 360.0f);
    // Yaw and pitch share this step; 90 degrees per second over 0.02 s allows 1.8 degrees.
    const float maxStep = settings_.AlignRotationSpeed * deltaTime;
    orbitAngles_.y = engine::MoveTowardsAngle(orbitAngles_.y, headingAngle, maxStep);

    if (settings_.UseVerticalAlign) {
        // Driving uphill flattens the view; reversing uphill steepens it.
        const float slope = -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * engine::kRadToDeg;
        // With a default of 20 on a 10 degree climb the slope is -10, so the pitch goal is 10
        // driving forward and 30 in reverse, before the limits.
        const float pitch = std::clamp(settings_.DefaultVerticalAngle + side * slope, settings_.MinVerticalAngle,
                                       settings_.MaxVerticalAngle);
        orbitAngles_.x = engine::MoveTowardsAngle(orbitAngles_.x, pitch, maxStep);
    }
    return true;
}

void OrbitCamera::ConstrainAngles() {
    orbitAngles_.x = std::clamp(orbitAngles_.x, settings_.MinVerticalAngle, settings_.MaxVerticalAngle);
    // One correction is enough as long as a frame turns the yaw by less than a full circle: -10
    // becomes 350.
    if (orbitAngles_.y < 0.0f) orbitAngles_.y += 360.0f;
    else if (orbitAngles_.y >= 360.0f) orbitAngles_.y -= 360.0f;
}

Vec3 OrbitCamera::Unobstructed(const Vec3& targetPoint, const Vec3& lookPosition, const Quat& lookRotation) const {
    if (!physics_) return lookPosition;
    const Vec3 forward = lookRotation * Vec3::Forward();
    const float nearPlane = NearPlane();
    // The sweep ends at the centre of the near plane rather than at the camera, because that
    // rectangle is where the view starts to cut into geometry.
    const Vec3 rectPosition = lookPosition + forward * nearPlane;
    const Vec3 castLine = rectPosition - targetPoint;
    const float castDistance = castLine.Length();
    // A zero length would divide by zero below; the negated form also stops NaN.
    if (!(castDistance > 0.0f)) return lookPosition;
    const Vec3 castDirection = castLine * (1.0f / castDistance);
    // Triggers (fall zones, pickups) are not walls.
    const std::optional<engine::world::RaycastHit> hit =
        physics_->BoxCast(targetPoint, CameraHalfExtends(), lookRotation, castDirection, castDistance,
                          settings_.ObstructionMask, engine::world::QueryTriggers::Ignore);
    if (!hit) return lookPosition;
    // The hit distance places the near plane, so the camera itself goes back by nearPlane. The
    // cast starts at the target, not the trailing focus point, which keeps the target itself in
    // view.
    return targetPoint + castDirection * hit->distance - forward * nearPlane;
}

}  // namespace gameplay::camera
