#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/events/Connection.h"
#include "engine/scene/Component.h"
#include "gameplay/match/IHintPanel.h"

namespace engine::ui {
class Element;
}

namespace gameplay::match {

// The controls hint on the match canvas (the Canvas on this object): the element named by
// "panel" with its "KeyboardHintPanel", "MobileHintPanel" and "CloseButton" children. Hidden
// until the start gate shows it.
class HintPanelView : public engine::scene::Component, public IHintPanel {
public:
    void ReadFields(const nlohmann::json& fields);

    engine::Event<>& CloseClicked() override { return closeClicked_; }
    void ActivateKeyboard() override { Show(true); }
    void ActivateMobile() override { Show(false); }
    void Deactivate() override;
    bool IsShown() const { return shown_; }

protected:
    void Start() override;

private:
    engine::ui::Element* Panel() const;
    void Show(bool keyboard);
    void HookButton();

    std::string panelName_ = "HintPanel";
    engine::Event<> closeClicked_;
    engine::Connection buttonClick_;
    bool shown_ = false;
};

}  // namespace gameplay::match
