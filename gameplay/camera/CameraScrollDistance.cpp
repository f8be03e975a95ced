/*
 * Each frame, steps the distance multiplier of the OrbitCamera on the same object toward one of
 * two bounds, chosen by the sign of Scroll.
 */
#include "gameplay/camera/CameraScrollDistance.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/loop/Clock.h"
#include "engine/math/MathUtil.h"
#include "engine/world/FieldReader.h"
#include "gameplay/camera/OrbitCamera.h"

namespace gameplay::camera {

void CameraScrollDistance::ReadFields(const nlohmann::json& fields) {
    const engine::world::FieldReader reader(fields);
    reader.Read("minMultiplier", MinMultiplier, OrbitCamera::Epsilon);
    reader.Read("maxMultiplier", MaxMultiplier, OrbitCamera::Epsilon);
    reader.Read("changeSpeed", ChangeSpeed, 0.0f);
    if (MaxMultiplier < MinMultiplier) throw std::runtime_error("maxMultiplier must not be below minMultiplier");
}

void CameraScrollDistance::Update() {
    // Only the sign counts, not the size: a Scroll of 0.01 zooms as fast as 1.
    if (Scroll == 0.0f) return;
    OrbitCamera* orbit = GetComponent<OrbitCamera>();
    if (!orbit) return;
    // At a change speed of 1, a 0.02 s frame takes a multiplier of 1 to 1.02 on the way to 2.
    const float goal = Scroll < 0.0f ? MinMultiplier : MaxMultiplier;
    // The camera clamps to its own bounds.
    orbit->SetDistanceMultiplier(
        engine::MoveTowards(orbit->DistanceMultiplier(), goal, ChangeSpeed * clock_->DeltaTime()));
}

}  // namespace gameplay::camera
