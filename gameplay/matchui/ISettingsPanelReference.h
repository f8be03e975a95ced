#pragma once

namespace gameplay::matchui {

class SettingsPanelView;

// Hands the scene's settings panel view to the settings panel controller.
class ISettingsPanelReference {
public:
    virtual ~ISettingsPanelReference() = default;
    virtual SettingsPanelView* SettingsPanelViewView() const = 0;
};

}  // namespace gameplay::matchui
