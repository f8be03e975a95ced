#pragma once

#include "core/gametime/IPauseInput.h"
#include "engine/events/Event.h"
#include "engine/math/Vec2.h"
#include "gameplay/input/IInputProvider.h"
#include "vehicle/car/VehicleInput.h"

namespace gameplay::input {

// One car's input: the values its driver wrote this frame and the one-shot input events.
// The player's input controller fills it from the action map; a bot fills its own from its
// steering. The gated setters are the only way to write the gated values, so a switched-off
// gate (the tutorial's stages) holds whatever writes.
class InputProviderModel : public IInputProvider, public core::gametime::IPauseInput {
public:
    // True once a mobile input controller owns the model; the camera reads look and zoom
    // as touch input then.
    bool IsMobileInput = false;
    // A finger is on the look area.
    bool IsLookTouchInProgress = false;
    // First and second finger, screen pixels.
    engine::Vec2 PrimaryTouchPosition{};
    engine::Vec2 PrimaryTouchPreviousPosition{};
    engine::Vec2 PrimaryTouchDelta{};
    engine::Vec2 SecondaryTouchPosition{};
    engine::Vec2 SecondaryTouchPreviousPosition{};
    engine::Vec2 SecondaryTouchDelta{};
    // Gates, all open at construction.
    bool EnableMove = true;
    bool EnableSteer = true;
    bool EnableZoom = true;
    bool EnableLook = true;

    engine::Event<>& ShootInput() override { return shootInput_; }
    // The pause key was pressed this frame.
    engine::Event<>& PauseInput() { return pauseInput_; }
    engine::Event<>& JumpInput() { return jumpInput_; }
    engine::Event<>& PointerClick() { return pointerClick_; }
    // The key that asks for a nitro refill for an ad was released.
    engine::Event<>& OnNitroAdInput() { return nitroAdInput_; }
    engine::Event<>& PausePressed() override { return pauseInput_; }

    // -1 full left .. +1 full right.
    float SteerInput() const override { return steerInput_; }
    // -1 full reverse .. +1 full throttle.
    float AccelerationInput() const override { return accelerationInput_; }
    // 0 or 1 for the player; any positive value brakes.
    float HandbrakeInput() const override { return handbrakeInput_; }
    float ZoomInput() const override { return zoomInput_; }
    // Nitro requested this frame.
    bool BoostInput() const { return boostInput_; }
    // Camera look movement this frame.
    engine::Vec2 LookDelta() const { return lookDelta_; }

    void SetSteerInput(float value) { steerInput_ = EnableSteer ? value : 0.0f; }
    void SetAccelerationInput(float value) { accelerationInput_ = EnableMove ? value : 0.0f; }
    void SetHandbrakeInput(float value) { handbrakeInput_ = value; }
    void SetZoomInput(float value) { zoomInput_ = EnableZoom ? value : 0.0f; }
    void SetBoostInput(bool value) { boostInput_ = value && EnableMove; }
    void SetLookDelta(engine::Vec2 value) { lookDelta_ = EnableLook ? value : engine::Vec2{}; }

    void TriggerShootInput() { shootInput_(); }
    void TriggerPauseInput() { pauseInput_(); }
    void TriggerJumpInput() { jumpInput_(); }
    void TriggerPointerClick() { pointerClick_(); }
    void TriggerNitroAdInput() { nitroAdInput_(); }

    // What the car copies into its vehicle each frame.
    vehicle::VehicleInput GetVehicleInput() const;

private:
    float steerInput_ = 0.0f;
    float accelerationInput_ = 0.0f;
    float handbrakeInput_ = 0.0f;
    float zoomInput_ = 0.0f;
    bool boostInput_ = false;
    engine::Vec2 lookDelta_{};
    engine::Event<> shootInput_;
    engine::Event<> pauseInput_;
    engine::Event<> jumpInput_;
    engine::Event<> pointerClick_;
    engine::Event<> nitroAdInput_;
};

}  // namespace gameplay::input
