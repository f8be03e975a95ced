#pragma once

#include <memory>

#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Element.h"
#include "engine/world/CanvasComponent.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/INitroUIView.h"
#include "gameplay/abilities/IShootingHud.h"
#include "gameplay/abilities/MobileInputView.h"
#include "gameplay/input/IMobileInputView.h"

namespace gameplay::abilities {

// The abilities' part of the match interface, on its own canvas (assets/ui/abilities_hud.json):
// the tank's crosshair and the desktop nitro bar, plus the touch controls when the player
// uses them. The input controller picks keyboard or touch through IInputHudView; the nitro
// gauge follows that choice.
class AbilitiesHudView final : public input::IInputHudView, public INitroUIView, public IShootingHud {
public:
    static constexpr const char* kLayout = "abilities_hud";

    // `touch` may be null (no touch controls in this scene).
    AbilitiesHudView(engine::scene::SceneManager& scene, engine::world::WorldServices& services,
                     std::shared_ptr<MobileInputView> touch, float minFill = 0.0f, float maxFill = 1.0f);
    AbilitiesHudView(const AbilitiesHudView&) = delete;
    AbilitiesHudView& operator=(const AbilitiesHudView&) = delete;
    ~AbilitiesHudView() override;

    // IInputHudView
    void ShowKeyboardHud() override;
    input::IMobileInputView* MobileInput() override;

    // INitroUIView
    void SetValues(float value, float min, float max, bool isLocked) override;
    void SetActive(bool active) override;

    // IShootingHud
    void ActivateCrosshair(bool active) override;
    void SetShootButtonActive(bool active) override;

    bool UsesTouch() const { return usesTouch_; }
    bool CrosshairShown() const { return crosshair_ != nullptr && crosshair_->ActiveSelf(); }
    bool GaugeShown() const { return gauge_ != nullptr && gauge_->ActiveSelf(); }
    float GaugeFill() const;
    MobileInputView* Touch() const { return touch_.get(); }
    engine::world::CanvasComponent* Canvas() const { return canvas_; }

private:
    void UpdateGaugeVisibility();

    std::shared_ptr<MobileInputView> touch_;
    engine::scene::ObjectHandle object_;
    engine::world::CanvasComponent* canvas_ = nullptr;
    engine::ui::Element* crosshair_ = nullptr;
    engine::ui::Element* gauge_ = nullptr;
    engine::ui::Element* bar_ = nullptr;
    float minFill_;
    float maxFill_;
    bool usesTouch_ = false;
    bool gaugeActive_ = true;
};

}  // namespace gameplay::abilities
