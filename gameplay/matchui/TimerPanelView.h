#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "gameplay/matchui/UiLookup.h"
#include "ui/views/ProgressBarViews.h"

namespace gameplay::matchui {

// The HUD's timer bar, for the modes that run on a clock (round time, time left). Its
// element holds a "Fill" image (horizontal fill) and a "TimeText" label. Hidden until a
// mode feeds it.
class TimerPanelView final : public engine::ui::Widget, public ui::views::IProgressBarView {
public:
    // Finds the fill and label under the element and hides the panel.
    void Bind();

    void SetVisible(bool visible);
    bool Visible() const;
    // 0..1 of the bar; the label stays as it is.
    void SetNormalizedProgress(float progress) override;
    // Shows the panel with the bar at remaining / max (empty when max is not positive) and
    // the remaining whole seconds, rounded up, as "mm:ss".
    void SetTime(float remainingSeconds, float maxSeconds);
    // The label alone: the whole seconds, rounded up (0 for less), as "mm:ss".
    void SetTimeText(float seconds);
    float Progress() const;

private:
    engine::ui::WidgetRef<engine::ui::Image> fill_;
    engine::ui::WidgetRef<engine::ui::Text> text_;
};

}  // namespace gameplay::matchui
