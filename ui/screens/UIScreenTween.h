#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Element.h"
#include "ui/screens/UIScreen.h"
#include "ui/screens/UITweenPanel.h"

namespace ui::screens {

// A screen whose panels slide in and out together on unscaled time. Active turns true
// only when the show has ended and false only when the close has ended.
//
// A request for the other state while a slide runs is kept and carried out when the slide
// ends, so a close that arrives during the show still ends in Closed and the navigator
// waiting for it is never stuck. A slide that ends without completing (killed, its element
// gone, cleared with the scene) still settles the screen as if it had completed.
class UIScreenTween final : public UIScreen {
public:
    explicit UIScreenTween(engine::tween::TweenManager& tweens);
    ~UIScreenTween() override;

    bool EnableAnimation = true;

    void AddTweenPanel(UITweenPanel* panel) { tweenPanels_.emplace_back(panel); }
    std::size_t TweenPanelCount() const { return tweenPanels_.size(); }
    const engine::tween::Sequence& RunningSequence() const { return sequence_; }

protected:
    void OnBeginShowing() override;
    void OnBeginClosing() override;
    void OnUnchangedRequest(bool active) override;

private:
    enum class Slide { None, Showing, Closing };

    bool Animates() const;
    engine::tween::Sequence NewSequence();
    // Completes a live slide at once (it jumps to its end and runs its callbacks).
    void CompleteRunning();
    void Run(Slide slide);
    void FinishShowing();
    void FinishClosing();
    void Settle(std::uint64_t slideId, bool cutShort);

    engine::tween::TweenManager* tweens_;
    std::vector<engine::ui::WidgetRef<UITweenPanel>> tweenPanels_;
    engine::tween::Sequence sequence_;
    Slide running_ = Slide::None;
    std::uint64_t slideId_ = 0;
    // The state asked for while a slide of the other kind ran.
    Slide pending_ = Slide::None;
    // Lets slide callbacks notice the screen is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ui::screens
