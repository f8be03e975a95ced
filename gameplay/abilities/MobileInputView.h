#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/settings/MobileControlsMode.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/INitroUIView.h"
#include "gameplay/abilities/IRewardedAds.h"
#include "gameplay/input/IMobileInputView.h"
#include "gameplay/input/OnScreenButton.h"
#include "gameplay/input/OnScreenStickView.h"
#include "gameplay/input/SteeringWheelView.h"
#include "gameplay/input/TiltSteeringControlView.h"
#include "gameplay/input/TouchHandler.h"

namespace gameplay::abilities {

// The touch controls of a match: one canvas per scheme (assets/ui/touch_<scheme>.json), each
// with its steering, gas and brake, jump, shoot and nitro buttons, a look area and a zoom
// slider. The controls write the virtual gamepad the "Player" map reads: the left stick
// (x steer, y drive), buttonEast brake, buttonSouth jump, rightTrigger shoot, rightShoulder
// nitro, leftShoulder the nitro refill for an ad. Also the touch nitro gauge.
class MobileInputView final : public input::IMobileInputView, public INitroUIView {
public:
    struct Settings {
        float lookSensitivity = 6.0f;
        bool normalizeLook = false;
        float stickRange = 70.0f;
        float minTilt = -0.35f;
        float maxTilt = 0.35f;
        int sortOrder = 20;
    };
    static constexpr const char* kSteerPath = "<Gamepad>/leftStick/x";
    static constexpr const char* kDrivePath = "<Gamepad>/leftStick/y";

    // `ads` may be null (the refill button never shows).
    MobileInputView(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                    engine::input::InputSystem& input, std::shared_ptr<IRewardedAds> ads, Settings settings);
    MobileInputView(const MobileInputView&) = delete;
    MobileInputView& operator=(const MobileInputView&) = delete;
    ~MobileInputView() override;

    // IMobileInputView
    void Show() override;
    void SelectControlScheme(core::settings::MobileControlsMode mode) override;
    void SetJumpButtonVisible(bool visible) override { SetJumpButtonActive(visible); }
    void SetZoomSliderRange(float min, float max) override;
    void SetZoomSliderValue(float value) override;
    float ZoomSliderValue() const override;
    engine::Vec2 LookDelta() const override;
    bool IsLookTouchInProgress() const override;
    void TickTilt() override { tilt_.Tick(); }

    // INitroUIView: the current scheme's nitro button.
    void SetValues(float value, float min, float max, bool isLocked) override;
    void SetActive(bool active) override;

    void SetJumpButtonActive(bool active);
    void SetShootButtonActive(bool active);

    core::settings::MobileControlsMode CurrentMode() const { return current_; }
    bool IsShown() const { return shown_; }
    // The canvas of a scheme, for tests driving it.
    engine::world::CanvasComponent* SchemeCanvas(core::settings::MobileControlsMode mode) const;
    const input::TiltSteeringControlView& Tilt() const { return tilt_; }

private:
    struct Scheme {
        engine::scene::ObjectHandle object;
        engine::world::CanvasComponent* canvas = nullptr;
        engine::ui::Element* jump = nullptr;
        engine::ui::Element* shoot = nullptr;
        engine::ui::Element* nitro = nullptr;
        engine::ui::Element* nitroFill = nullptr;
        engine::ui::Element* adButton = nullptr;
        input::TouchHandler* look = nullptr;
        engine::ui::Slider* zoom = nullptr;
        std::array<input::OnScreenButton*, 8> buttons{};
        input::OnScreenStickView* stick = nullptr;
        input::SteeringWheelView* wheel = nullptr;
    };

    void Build(core::settings::MobileControlsMode mode, const std::string& layout);
    void ApplyButtons(Scheme& scheme);
    void ReleaseAll(Scheme& scheme);
    Scheme* Current() { return &schemes_[static_cast<std::size_t>(current_)]; }
    const Scheme* Current() const { return &schemes_[static_cast<std::size_t>(current_)]; }

    engine::scene::SceneManager* scene_;
    engine::world::WorldServices* services_;
    engine::input::InputSystem* input_;
    std::shared_ptr<IRewardedAds> ads_;
    Settings settings_;
    std::shared_ptr<input::VirtualAxis> steer_;
    std::shared_ptr<input::VirtualAxis> drive_;
    input::TiltSteeringControlView tilt_;
    std::array<Scheme, 4> schemes_{};
    core::settings::MobileControlsMode current_ = core::settings::MobileControlsMode::Buttons;
    bool shown_ = false;
    bool gaugeActive_ = true;
    bool jumpActive_ = false;
    bool shootActive_ = false;
    bool lastLocked_ = false;
};

}  // namespace gameplay::abilities
