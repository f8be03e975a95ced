#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "modes/sumo/ISumoHudView.h"

namespace engine::ui {
class Element;
}

namespace modes::sumo {

// The Sumo part of the match HUD, on the object carrying its Canvas: the elements named by
// "texts" (the prompts' container), "goToSafeZone" and "stayInSafeZone" (the prompts, under
// the container) and "progressBar" (a bar whose child "Fill" is a horizontally filled
// image). All hidden until the rules show them.
class SumoHudView final : public engine::scene::Component, public ISumoHudView {
public:
    void ReadFields(const nlohmann::json& fields);

    void SetTextsActive(bool active) override;
    void ShowPrompt(bool goToSafeZone) override;
    void SetProgressBarActive(bool active) override;
    void SetProgress(float normalized) override;

    float Progress() const { return progress_; }

protected:
    void Start() override;

private:
    engine::ui::Element* Find(const std::string& name) const;
    static void SetActive(engine::ui::Element* element, bool active);

    std::string texts_ = "TextsContainer";
    std::string goToSafeZone_ = "GoToSafeZoneText";
    std::string stayInSafeZone_ = "StayInSafeZoneText";
    std::string progressBar_ = "RoundProgressBar";
    float progress_ = 0.0f;
};

}  // namespace modes::sumo
