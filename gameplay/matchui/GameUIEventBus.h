#pragma once

#include "engine/events/Event.h"
#include "ui/screens/UIEventBus.h"

namespace gameplay::matchui {

// The match interface's navigation requests: the shared ones and the settings panel.
class GameUIEventBus : public ui::screens::UIEventBus {
public:
    engine::Event<> GoToSettingsRequest;

    void GoToSettings() { GoToSettingsRequest(); }
};

}  // namespace gameplay::matchui
