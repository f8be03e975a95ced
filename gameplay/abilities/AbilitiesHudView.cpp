/*
 * Builds a canvas object with a crosshair and a nitro gauge in the scene and drives it together
 * with the optional touch controls. The gauge shows only while it is active and touch is not in
 * use, and nitro values go to whichever display is in use. Elements missing from the layout stay
 * null, and the methods that use them check for that.
 */
#include "gameplay/abilities/AbilitiesHudView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace gameplay::abilities {

AbilitiesHudView::AbilitiesHudView(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                                   std::shared_ptr<MobileInputView> touch, float minFill, float maxFill)
    : touch_(std::move(touch)), minFill_(minFill), maxFill_(maxFill) {
    engine::scene::GameObject& object = scene.CreateObject("AbilitiesHud");
    auto& canvas = object.AddComponent<engine::world::CanvasComponent>(services);
    canvas.ReadFields(nlohmann::json{{"sortOrder", 10}, {"referenceResolution", {1280, 720}}});
    canvas.LoadLayout(kLayout);
    object_ = object.Handle();
    canvas_ = &canvas;
    crosshair_ = canvas.GetCanvas().FindByName("Crosshair");
    gauge_ = canvas.GetCanvas().FindByName("NitroGauge");
    bar_ = gauge_ != nullptr ? gauge_->FindByName("Bar") : nullptr;
    if (crosshair_ != nullptr) crosshair_->SetActive(false);
    UpdateGaugeVisibility();
}

// The scene may have destroyed the object first; the handle then yields null and there is nothing
// left to destroy.
AbilitiesHudView::~AbilitiesHudView() {
    if (engine::scene::GameObject* object = object_.Get()) object->Scene().Destroy(*object);
}

void AbilitiesHudView::ShowKeyboardHud() {
    usesTouch_ = false;
    UpdateGaugeVisibility();
}

// Asking for the touch input also switches the HUD to touch and hides the desktop gauge. Without
// touch controls it returns null and leaves the mode alone.
input::IMobileInputView* AbilitiesHudView::MobileInput() {
    if (!touch_) return nullptr;
    usesTouch_ = true;
    UpdateGaugeVisibility();
    return touch_.get();
}

void AbilitiesHudView::UpdateGaugeVisibility() {
    if (gauge_ != nullptr) gauge_->SetActive(gaugeActive_ && !usesTouch_);
}

void AbilitiesHudView::SetValues(float value, float min, float max, bool isLocked) {
    if (usesTouch_ && touch_) {
        touch_->SetValues(value, min, max, isLocked);
        return;
    }
    if (bar_ == nullptr) return;
    auto* image = bar_->GetWidget<engine::ui::Image>();
    if (image == nullptr) return;
    // Maps the value's share of its range onto the fill limits: 30 in 0..120 is 0.25, and with
    // limits 0.1 and 0.9 the fill is 0.1 + 0.25 * 0.8 = 0.3. An empty range counts as share 0,
    // which avoids dividing by zero.
    const float share = max > min ? (value - min) / (max - min) : 0.0f;
    image->SetFillAmount(std::clamp(minFill_ + share * (maxFill_ - minFill_), 0.0f, 1.0f));
    // A locked tank shows in amber until it is full again.
    image->SetColor(isLocked ? engine::Color{0.95f, 0.65f, 0.15f, 1.0f} : engine::Color{0.19f, 0.78f, 0.94f, 1.0f});
}

// Returns -1 when there is no bar image, a value outside the 0..1 that SetValues writes.
float AbilitiesHudView::GaugeFill() const {
    const auto* image = bar_ != nullptr ? bar_->GetWidget<engine::ui::Image>() : nullptr;
    return image != nullptr ? image->FillAmount() : -1.0f;
}

void AbilitiesHudView::SetActive(bool active) {
    gaugeActive_ = active;
    UpdateGaugeVisibility();
    if (touch_) touch_->SetActive(active);
}

void AbilitiesHudView::ActivateCrosshair(bool active) {
    if (crosshair_ != nullptr) crosshair_->SetActive(active);
}

void AbilitiesHudView::SetShootButtonActive(bool active) {
    if (touch_) touch_->SetShootButtonActive(active);
}

}  // namespace gameplay::abilities
