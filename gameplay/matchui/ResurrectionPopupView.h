#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/UiLookup.h"
#include "ui/screens/UIScreen.h"

namespace gameplay::matchui {

// The revive offer, on the same element as its screen: a countdown of three steps
// ("TimerText"), the ad button ("AdButton") and the decline button ("DeclineButton"),
// which shows only after a delay.
class ResurrectionPopupView final : public engine::ui::Widget {
public:
    static constexpr int COUNTDOWN_STEPS = 3;

    engine::Event<> AdButtonClicked;
    engine::Event<> DeclineButtonClicked;

    void Bind();
    ui::screens::UIScreen* Screen() const { return Owner().GetWidget<ui::screens::UIScreen>(); }

    // The popup opens with the decline button hidden.
    void ResetForOpen();
    void SetTime(float remainingTime, float maxTime);
    void ShowDeclineButton();
    // The number the countdown shows: ceil(clamp(remaining / max, 0, 1) * 3), 0 when max is 0.
    static int CountdownStep(float remainingTime, float maxTime);

    engine::ui::Button* AdButton() const { return adButton_.Get(); }
    engine::ui::Button* DeclineButton() const { return declineButton_.Get(); }
    bool DeclineButtonShown() const;
    int ShownStep() const { return shownStep_; }

private:
    engine::ui::WidgetRef<engine::ui::Button> adButton_, declineButton_;
    engine::ui::WidgetRef<engine::ui::Text> timerText_;
    engine::ConnectionList buttons_;
    int shownStep_ = -1;
};

}  // namespace gameplay::matchui
