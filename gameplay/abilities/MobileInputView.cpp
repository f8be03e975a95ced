/*
 * Builds the touch canvases for the control modes up front, hides them, and from then on switches
 * between them by activating one. Widgets turn touches into values on virtual gamepad controls,
 * while look, zoom and tilt are read back or ticked by the caller. Calls about buttons and the
 * nitro gauge act through Current(), which indexes schemes_ by current_. The wanted button
 * visibility is kept in flags outside the schemes, so SelectControlScheme can bring a newly chosen
 * canvas up to date. Nothing appears until Show.
 */
#include "gameplay/abilities/MobileInputView.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace gameplay::abilities {

using core::settings::MobileControlsMode;

namespace {

// Turns a path into a control and throws std::invalid_argument with the parser's message when it
// can't. The constructor and Build call it, so a bad path stops the view from being constructed.
engine::input::Control ControlOf(const char* path) {
    std::string error;
    const auto control = engine::input::ParseControlPath(path, &error);
    if (!control) throw std::invalid_argument(std::string("touch control path ") + path + ": " + error);
    return *control;
}

// Indexed by the number of the mode, so the order must follow the values of MobileControlsMode.
constexpr const char* kLayouts[] = {"touch_buttons", "touch_joystick", "touch_wheel", "touch_tilt"};

}  // namespace

// steer_ and drive_ are shared by the steering and pedal buttons of the schemes, and tilt_ writes
// the same steering path as steer_.
MobileInputView::MobileInputView(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                                 engine::input::InputSystem& input, std::shared_ptr<IRewardedAds> ads, Settings settings)
    : scene_(&scene),
      services_(&services),
      input_(&input),
      ads_(std::move(ads)),
      settings_(settings),
      steer_(std::make_shared<input::VirtualAxis>(input, kSteerPath)),
      drive_(std::make_shared<input::VirtualAxis>(input, kDrivePath)),
      tilt_(input, ControlOf(kSteerPath), settings.minTilt, settings.maxTilt) {
    // The last mode is included. Its number must stay below 4, the size of both kLayouts and
    // schemes_, so a new mode needs an entry in each.
    for (int mode = 0; mode <= core::settings::kLastMobileControlsMode; ++mode)
        Build(static_cast<MobileControlsMode>(mode), kLayouts[mode]);
}

MobileInputView::~MobileInputView() {
    for (Scheme& scheme : schemes_) {
        // Get() is checked because the scene may have dropped the object before this view goes
        // away.
        if (engine::scene::GameObject* object = scheme.object.Get()) object->Scene().Destroy(*object);
    }
}

// Creates one canvas and caches pointers to the elements its layout has. An element the layout
// lacks leaves a null pointer, which is why later uses test for null.
void MobileInputView::Build(MobileControlsMode mode, const std::string& layout) {
    Scheme& scheme = schemes_[static_cast<std::size_t>(mode)];
    engine::scene::GameObject& object = scene_->CreateObject(std::string("Touch_") + layout);
    auto& canvas = object.AddComponent<engine::world::CanvasComponent>(*services_);
    canvas.ReadFields(nlohmann::json{{"sortOrder", settings_.sortOrder}, {"referenceResolution", {1280, 720}}});
    canvas.LoadLayout(layout);
    scheme.object = object.Handle();
    scheme.canvas = &canvas;
    engine::ui::Canvas& ui = canvas.GetCanvas();
    auto find = [&ui](const char* name) { return ui.FindByName(name); };
    scheme.jump = find("JumpButton");
    scheme.shoot = find("ShootButton");
    scheme.nitro = find("NitroButton");
    // Searched for inside the nitro button, so another element named Fill elsewhere in the layout
    // isn't picked up.
    scheme.nitroFill = scheme.nitro != nullptr ? scheme.nitro->FindByName("Fill") : nullptr;
    scheme.adButton = find("AdButton");
    if (engine::ui::Element* look = find("LookArea"))
        scheme.look = &look->AddWidget<input::TouchHandler>(settings_.lookSensitivity, settings_.normalizeLook);
    if (engine::ui::Element* zoom = find("ZoomSlider")) scheme.zoom = zoom->GetWidget<engine::ui::Slider>();
    // Counts the slots filled so far. A button missing from the layout takes no slot, so a
    // position in the array doesn't tell which button it holds.
    std::size_t next = 0;
    auto button = [&](const char* name, auto&&... args) {
        engine::ui::Element* element = find(name);
        if (element == nullptr || next >= scheme.buttons.size()) return;
        scheme.buttons[next++] = &element->AddWidget<input::OnScreenButton>(std::forward<decltype(args)>(args)...);
    };
    // Shares of the two axes: 0 and 1 steer left and right, 0 and 1 drive gas and reverse.
    button("SteerLeftButton", steer_, 0, -1.0f);
    button("SteerRightButton", steer_, 1, 1.0f);
    button("GasButton", drive_, 0, 1.0f);
    button("ReverseButton", drive_, 1, -1.0f);
    // From here on a button presses a gamepad control of its own instead of adding a share to an
    // axis.
    button("BrakeButton", *input_, ControlOf("<Gamepad>/buttonEast"));
    button("JumpButton", *input_, ControlOf("<Gamepad>/buttonSouth"));
    button("ShootButton", *input_, ControlOf("<Gamepad>/rightTrigger"));
    button("NitroButton", *input_, ControlOf("<Gamepad>/rightShoulder"));
    if (scheme.adButton != nullptr && next < scheme.buttons.size())
        scheme.buttons[next++] = &scheme.adButton->AddWidget<input::OnScreenButton>(*input_, ControlOf("<Gamepad>/leftShoulder"));
    if (engine::ui::Element* area = find("StickArea")) {
        engine::ui::Element* base = area->FindByName("StickBase");
        engine::ui::Element* knob = base != nullptr ? base->FindByName("Knob") : nullptr;
        // The stick needs both parts, and the knob must lie inside the base; otherwise the scheme
        // has no stick.
        if (base != nullptr && knob != nullptr)
            scheme.stick = &area->AddWidget<input::OnScreenStickView>(*input_, ControlOf("<Gamepad>/leftStick"), *base,
                                                                       *knob, settings_.stickRange);
    }
    if (engine::ui::Element* wheel = find("Wheel"))
        scheme.wheel = &wheel->AddWidget<input::SteeringWheelView>(input_, ControlOf(kSteerPath));
    // Hidden to agree with lastLocked_ starting as false: SetValues touches this button only when
    // the lock changes.
    if (scheme.adButton != nullptr) scheme.adButton->SetActive(false);
    object.SetActive(false);
}

// The flag must be set first, because SelectControlScheme activates a canvas only when shown_ is
// true.
void MobileInputView::Show() {
    shown_ = true;
    SelectControlScheme(current_);
}

// May also be called before Show: the mode is remembered and the canvases stay hidden.
void MobileInputView::SelectControlScheme(MobileControlsMode mode) {
    // Read before current_ changes, since it comes from the current scheme's slider; it is written
    // back below so the zoom survives the switch.
    const float zoom = ZoomSliderValue();
    for (std::size_t i = 0; i < schemes_.size(); ++i) {
        Scheme& scheme = schemes_[i];
        const bool current = static_cast<int>(i) == static_cast<int>(mode);
        // A control held during the switch would otherwise keep its value on the virtual gamepad,
        // with no finger left to let it go.
        if (!current) ReleaseAll(scheme);
        if (engine::scene::GameObject* object = scheme.object.Get()) object->SetActive(current && shown_);
    }
    current_ = mode;
    // On a desktop the tilt keys stand in for the accelerometer while Tilt is chosen.
    engine::input::TiltKeys keys;
    keys.enabled = mode == MobileControlsMode::Tilt;
    input_->SetTiltKeys(keys);
    SetZoomSliderValue(zoom);
    // Needs the new current_. The jump and shoot setters update only the current scheme, so this
    // one may have missed changes.
    ApplyButtons(*Current());
}

// Buttons are released unconditionally, the stick and wheel only when their value isn't zero, so
// an idle one doesn't disturb the stick control that the schemes share.
void MobileInputView::ReleaseAll(Scheme& scheme) {
    for (input::OnScreenButton* button : scheme.buttons) {
        if (button != nullptr) button->Release();
    }
    if (scheme.stick != nullptr && (scheme.stick->Value().x != 0.0f || scheme.stick->Value().y != 0.0f))
        scheme.stick->Release();
    if (scheme.wheel != nullptr && scheme.wheel->SentValue() != 0.0f) scheme.wheel->EndDrag();
}

void MobileInputView::ApplyButtons(Scheme& scheme) {
    if (scheme.jump != nullptr) scheme.jump->SetActive(jumpActive_);
    if (scheme.shoot != nullptr) scheme.shoot->SetActive(shootActive_);
    if (scheme.nitro != nullptr) scheme.nitro->SetActive(gaugeActive_);
}

// Stores the wish and applies it to the current scheme; the others pick it up when they are
// selected.
void MobileInputView::SetJumpButtonActive(bool active) {
    jumpActive_ = active;
    ApplyButtons(*Current());
}

void MobileInputView::SetShootButtonActive(bool active) {
    shootActive_ = active;
    ApplyButtons(*Current());
}

void MobileInputView::SetZoomSliderRange(float min, float max) {
    for (Scheme& scheme : schemes_) {
        if (scheme.zoom != nullptr) scheme.zoom->SetRange(min, max);
    }
}

// Written to the sliders of all schemes to keep them in step, without raising their change
// notification.
void MobileInputView::SetZoomSliderValue(float value) {
    for (Scheme& scheme : schemes_) {
        if (scheme.zoom != nullptr) scheme.zoom->SetValueWithoutNotify(value);
    }
}

// A scheme with no slider reports 1.
float MobileInputView::ZoomSliderValue() const {
    const Scheme* scheme = Current();
    return scheme->zoom != nullptr ? scheme->zoom->Value() : 1.0f;
}

engine::Vec2 MobileInputView::LookDelta() const {
    const Scheme* scheme = Current();
    return scheme->look != nullptr ? scheme->look->Delta() : engine::Vec2{};
}

bool MobileInputView::IsLookTouchInProgress() const {
    const Scheme* scheme = Current();
    return scheme->look != nullptr && scheme->look->IsTouchInProgress();
}

// Draws the gauge on the current scheme only.
void MobileInputView::SetValues(float value, float min, float max, bool isLocked) {
    Scheme& scheme = *Current();
    if (scheme.nitroFill != nullptr) {
        // The fill is the value's share of the range: 30 between 0 and 120 gives 0.25. An empty or
        // reversed range gives 0, which avoids dividing by zero.
        if (auto* image = scheme.nitroFill->GetWidget<engine::ui::Image>())
            image->SetFillAmount(max > min ? std::clamp((value - min) / (max - min), 0.0f, 1.0f) : 0.0f);
    }
    // Acts on a change of the lock only, so repeated calls with the same state don't query the ads
    // again.
    if (isLocked != lastLocked_) {
        // The refill for an ad is offered only while the tank is locked and an ad can show.
        const bool offer = isLocked && ads_ && ads_->IsReady();
        if (scheme.adButton != nullptr) scheme.adButton->SetActive(offer);
        lastLocked_ = isLocked;
    }
}

// Unlike the jump and shoot setters this reaches the schemes at once; the flag is kept because
// ApplyButtons sets the nitro button again on a switch.
void MobileInputView::SetActive(bool active) {
    gaugeActive_ = active;
    for (Scheme& scheme : schemes_) {
        if (scheme.nitro != nullptr) scheme.nitro->SetActive(active);
    }
}

engine::world::CanvasComponent* MobileInputView::SchemeCanvas(MobileControlsMode mode) const {
    return schemes_[static_cast<std::size_t>(mode)].canvas;
}

}  // namespace gameplay::abilities
