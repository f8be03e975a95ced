#pragma once

#include "engine/events/Event.h"

namespace ui::screens {

// Navigation requests of a scene's panels; the scene's navigator answers them. The menu's
// and the match's buses add one request per destination.
class UIEventBus {
public:
    virtual ~UIEventBus() = default;

    engine::Event<> GoBackRequest;
    engine::Event<> GoToInterstitialPopupRequest;

    void GoBack() { GoBackRequest(); }
    void GoToInterstitialPopup() { GoToInterstitialPopupRequest(); }
};

}  // namespace ui::screens
