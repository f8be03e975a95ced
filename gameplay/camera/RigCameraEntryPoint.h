/*
 * Hands the orbit camera controller to the entry point's controller manager on construction, and
 * adds no logic of its own.
 */
#pragma once

#include <memory>

#include "core/scopes/BaseEntryPoint.h"
#include "gameplay/camera/OrbitCameraController.h"

namespace gameplay::camera {

class RigCameraEntryPoint : public core::scopes::BaseEntryPoint {
public:
    explicit RigCameraEntryPoint(std::shared_ptr<OrbitCameraController> orbitCameraController) {
        controllerManager_.AddController(std::move(orbitCameraController));
    }
};

}  // namespace gameplay::camera
