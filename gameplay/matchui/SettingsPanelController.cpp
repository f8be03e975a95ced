/*
 * Copies the two stored volumes into the sliders when the panel opens and sends slider moves back
 * to the settings model. The directions are kept apart: Activate() only reads the model, and the
 * slider handlers made in Subscribe() only write it. A missing slider, model or bus is skipped, so
 * the other controls keep working.
 */
#include "gameplay/matchui/SettingsPanelController.h"

namespace gameplay::matchui {

// The reference's view and that view's screen must both exist, as the base class is built from
// them before anything is checked.
SettingsPanelController::SettingsPanelController(const ISettingsPanelReference& reference,
                                                 std::shared_ptr<core::settings::SettingsModel> settings,
                                                 std::shared_ptr<ui::screens::UIEventBus> bus)
    : BasePanelController(*reference.SettingsPanelViewView()->Screen()),
      panel_(reference.SettingsPanelViewView()),
      settings_(std::move(settings)),
      bus_(std::move(bus)) {}

void SettingsPanelController::Activate(bool active) {
    BasePanelController::Activate(active);
    SettingsPanelView* panel = panel_.Get();
    if (!active || panel == nullptr || !settings_) return;
    // Set without notifying, so that showing a stored volume does not come back as a change made
    // by the user.
    if (engine::ui::Slider* music = panel->MusicSlider()) music->SetValueWithoutNotify(settings_->MusicVolumeNormalized());
    if (engine::ui::Slider* effects = panel->EffectsSlider()) {
        effects->SetValueWithoutNotify(settings_->EffectsVolumeNormalized());
    }
}

void SettingsPanelController::Subscribe(bool subscribe) {
    // The old connections are dropped for either value of the flag, so unsubscribing needs nothing
    // more and subscribing twice leaves no doubles.
    controls_.Clear();
    SettingsPanelView* panel = panel_.Get();
    if (!subscribe || panel == nullptr) return;
    if (engine::ui::Slider* music = panel->MusicSlider(); music != nullptr && settings_) {
        controls_ += music->onValueChanged.Connect([this](float v) { settings_->SetMusicVolumeNormalized(v); });
    }
    if (engine::ui::Slider* effects = panel->EffectsSlider(); effects != nullptr && settings_) {
        controls_ += effects->onValueChanged.Connect([this](float v) { settings_->SetEffectsVolumeNormalized(v); });
    }
    if (engine::ui::Button* back = panel->BackButton()) {
        controls_ += back->onClick.Connect([this] {
            if (bus_) bus_->GoBack();
        });
    }
}

}  // namespace gameplay::matchui
