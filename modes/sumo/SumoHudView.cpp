/*
 * Applies the HUD calls to canvas elements that are looked up by name on each call, so no element
 * pointer is kept between calls. A missing canvas, element or fill image turns the call into a
 * no-op, and a scene can leave out parts of this HUD.
 */
#include "modes/sumo/SumoHudView.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/world/CanvasComponent.h"

namespace modes::sumo {

void SumoHudView::ReadFields(const nlohmann::json& fields) {
    // Each member serves as its own fallback, so an absent key keeps the header's name.
    texts_ = fields.value("texts", texts_);
    goToSafeZone_ = fields.value("goToSafeZone", goToSafeZone_);
    stayInSafeZone_ = fields.value("stayInSafeZone", stayInSafeZone_);
    progressBar_ = fields.value("progressBar", progressBar_);
}

engine::ui::Element* SumoHudView::Find(const std::string& name) const {
    auto* canvas = GetComponent<engine::world::CanvasComponent>();
    return canvas != nullptr ? canvas->GetCanvas().FindByName(name) : nullptr;
}

void SumoHudView::SetActive(engine::ui::Element* element, bool active) {
    if (element != nullptr) element->SetActive(active);
}

void SumoHudView::Start() {
    SetTextsActive(false);
    SetProgressBarActive(false);
}

void SumoHudView::SetTextsActive(bool active) { SetActive(Find(texts_), active); }

// Switches between the two prompts, of which one is on at a time; whether either is seen also
// depends on the container, set by SetTextsActive.
void SumoHudView::ShowPrompt(bool goToSafeZone) {
    SetActive(Find(goToSafeZone_), goToSafeZone);
    SetActive(Find(stayInSafeZone_), !goToSafeZone);
}

void SumoHudView::SetProgressBarActive(bool active) { SetActive(Find(progressBar_), active); }

void SumoHudView::SetProgress(float normalized) {
    // Stored before the lookup, so Progress() is right even when the scene has no bar.
    progress_ = std::clamp(normalized, 0.0f, 1.0f);
    engine::ui::Element* bar = Find(progressBar_);
    engine::ui::Element* fill = bar != nullptr ? bar->FindByName("Fill") : nullptr;
    auto* image = fill != nullptr ? fill->GetWidget<engine::ui::Image>() : nullptr;
    if (image == nullptr) return;
    // Set with each update, so the amount fills sideways whatever method the scene gave the image.
    image->SetFillMethod(engine::ui::FillMethod::Horizontal);
    image->SetFillAmount(progress_);
}

}  // namespace modes::sumo
