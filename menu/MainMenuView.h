#pragma once

#include <memory>

#include "core/sceneswitch/IUiInputReceiver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "ui/screens/UIScreen.h"

namespace menu {

// The menu's layout as the installer hands it out: the header and one screen per panel,
// found by name under the layout's root ("Header", "Screens/Home", "Screens/GameModes",
// "Screens/CarStore", "Screens/Quests" with its "List"). It is also the scene's UI input:
// switching it off stops the canvas from taking pointer events (while a full-screen ad shows).
class MainMenuView final : public core::sceneswitch::IUiInputReceiver {
public:
    static constexpr const char* kLayout = "menu_main";

    explicit MainMenuView(std::shared_ptr<engine::ui::Element> root) : root_(std::move(root)) {}

    // Null for a part the layout lacks.
    ui::screens::UIScreen* Screen(std::string_view name) const;
    engine::ui::Element* HeaderView() const { return root_->Find("Header"); }
    engine::ui::Element* QuestList() const { return root_->Find("Screens/Quests/List"); }
    engine::ui::Element& Root() const { return *root_; }

    void SetInputEnabled(bool enabled) override;

private:
    std::shared_ptr<engine::ui::Element> root_;
};

}  // namespace menu
