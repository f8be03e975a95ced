#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class Clock;
}

namespace gameplay::camera {

class OrbitCamera;

// Zooms the OrbitCamera on the same object from a scroll value its driver sets (a sample
// keyboard driver outside the match; the match zooms through its controller). Each frame a
// negative Scroll moves the distance multiplier toward the minimum, a positive one toward
// the maximum, by at most the change speed per second of scaled time; zero leaves it.
// Designer fields: "minMultiplier", "maxMultiplier", "changeSpeed".
class CameraScrollDistance : public engine::scene::Component {
public:
    explicit CameraScrollDistance(const engine::Clock& clock) : clock_(&clock) {}
    CameraScrollDistance(const CameraScrollDistance&) = default;
    std::unique_ptr<engine::scene::Component> Clone() const override {
        return std::make_unique<CameraScrollDistance>(*this);
    }

    void ReadFields(const nlohmann::json& fields);

    float Scroll = 0.0f;
    float MinMultiplier = 0.5f;
    float MaxMultiplier = 2.0f;
    float ChangeSpeed = 1.0f;  // multiplier units per second

protected:
    void Update() override;

private:
    const engine::Clock* clock_;
};

}  // namespace gameplay::camera
