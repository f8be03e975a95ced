#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace ui::views {
class InfoPanelView;
}

namespace modes::colortiles {

// The Colour tiles part of the match HUD, on the object carrying its Canvas: the element
// named by "colorPanel" (a background image with a "ColorName" text under it) becomes the
// colour panel that names the safe colour. Hidden until a colour is named.
class ColorTilesHudView final : public engine::scene::Component {
public:
    void ReadFields(const nlohmann::json& fields);

    // The panel, made on first use from the loaded canvas; null when the layout lacks it.
    ui::views::InfoPanelView* ColorPanel();

private:
    std::string colorPanel_ = "ColorPanel";
};

}  // namespace modes::colortiles
