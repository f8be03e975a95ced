#pragma once

#include "engine/events/Event.h"

namespace core::config {

// Control scheme forced when the game runs in the developers' environment.
enum class EditorControlsMode { UseDevicePlatform = 0, Keyboard = 1, Mobile = 2 };

// Camera and touch-zoom settings. Sensitivity is the live value of the player's setting.
struct ControlsConfig {
    engine::Event<float> SensitivityChanged;
    float Sensitivity = 0.0f;
    // Multipliers of the camera's base zoom distance.
    float MinZoom = 0.5f;
    float MaxZoom = 2.0f;
    float ZoomSensitivity = 1.0f;
    float ZoomSmoothness = 0.5f;
    // Pixels of change in the distance between two fingers before a pinch zoom starts.
    float TouchZoomThreshold = 10.0f;
    // From a pinch distance change in pixels to zoom input.
    float TouchZoomMultiplier = 0.005f;
    EditorControlsMode EditorControls = EditorControlsMode::UseDevicePlatform;

    // Stores the value, then raises SensitivityChanged.
    void SetSensitivity(float value) {
        Sensitivity = value;
        if (SensitivityChanged.HandlerCount() > 0) SensitivityChanged(value);
    }
};

}  // namespace core::config
