/*
 * Shows and closes a screen by sliding its panels, or at once through the base class when there is
 * nothing to animate. Run builds one sequence per slide, and its end or its kill leads to Settle,
 * which completes the show or the close. A contrary request made during a slide is kept in
 * pending_ and carried out afterwards.
 */
#include "ui/screens/UIScreenTween.h"

#include "engine/tween/UpdateType.h"

namespace ui::screens {

UIScreenTween::UIScreenTween(engine::tween::TweenManager& tweens) : tweens_(&tweens) {}

UIScreenTween::~UIScreenTween() {
    // Expires the callbacks' weak pointers first, so a kill callback does not settle a screen that
    // is being destroyed.
    life_.reset();
    sequence_.Kill();
}

bool UIScreenTween::Animates() const {
    if (!EnableAnimation) return false;
    for (const auto& panel : tweenPanels_) {
        if (panel.Get()) return true;
    }
    return false;
}

engine::tween::Sequence UIScreenTween::NewSequence() {
    engine::tween::Sequence sequence = tweens_->CreateSequence();
    sequence.SetUpdate(engine::tween::UpdateType::Unscaled).SetEase(engine::tween::Ease::Linear);
    sequence.SetOwner(Owner().weak_from_this());
    return sequence;
}

void UIScreenTween::CompleteRunning() {
    if (sequence_.IsActive()) sequence_.Complete();
}

void UIScreenTween::OnBeginShowing() {
    if (!Animates()) {
        UIScreen::OnBeginShowing();
        return;
    }
    ActivateCameraAngle();
    Run(Slide::Showing);
}

void UIScreenTween::OnBeginClosing() {
    if (!Animates()) {
        UIScreen::OnBeginClosing();
        return;
    }
    Run(Slide::Closing);
}

void UIScreenTween::OnUnchangedRequest(bool active) {
    // Active changes only when a slide finishes, so a close request during showing looks unchanged
    // to SetActive and arrives here; the same holds for a show request during closing.
    if (running_ == Slide::Showing && !active) pending_ = Slide::Closing;
    if (running_ == Slide::Closing && active) pending_ = Slide::Showing;
}

void UIScreenTween::Run(Slide slide) {
    // Cleared before the running slide is completed, or finishing that slide would start the
    // pending one inside this call.
    pending_ = Slide::None;
    CompleteRunning();
    engine::tween::Sequence sequence = NewSequence();
    // Taken after the previous slide was completed, so any late callback of that slide carries an
    // old id and Settle ignores it.
    const std::uint64_t id = ++slideId_;
    std::weak_ptr<int> life = life_;
    if (slide == Slide::Showing) {
        sequence.AppendCallback([this, life] {
            if (!life.expired()) SetObjectActive(true);
        });
    }
    for (auto& ref : tweenPanels_) {
        UITweenPanel* panel = ref.Get();
        if (!panel) continue;
        engine::tween::Sequence part = slide == Slide::Showing ? panel->Show(-1.0f) : panel->Hide(-1.0f);
        if (part.IsActive()) sequence.Join(part);
    }
    sequence.AppendCallback([this, life, id] {
        if (!life.expired()) Settle(id, false);
    });
    // Killed before its end, or cut short with its element: settle all the same.
    sequence.OnKill([this, life, id] {
        if (!life.expired()) Settle(id, true);
    });
    running_ = slide;
    sequence_ = sequence;
}

void UIScreenTween::Settle(std::uint64_t slideId, bool cutShort) {
    // Both the last callback and the kill callback come here; the first one resets running_, so
    // the second does nothing.
    if (slideId != slideId_ || running_ == Slide::None) return;
    const Slide finished = running_;
    running_ = Slide::None;
    // The handle is dropped first: what follows may start the next slide from inside this
    // one's last callback.
    sequence_ = {};
    if (cutShort) {
        // A slide cut short leaves its panels midway, so they are put in their final position
        // before the screen reports completion.
        for (auto& ref : tweenPanels_) {
            if (UITweenPanel* panel = ref.Get()) finished == Slide::Showing ? panel->SnapOpen() : panel->SnapClosed();
        }
    }
    if (finished == Slide::Showing) {
        FinishShowing();
    } else {
        FinishClosing();
    }
}

void UIScreenTween::FinishShowing() {
    CompleteShowing();
    if (pending_ == Slide::Closing) {
        pending_ = Slide::None;
        // CompleteShowing has set Active by now, so this request counts as a change and starts the
        // close.
        SetActive(false);
    }
}

void UIScreenTween::FinishClosing() {
    SetObjectActive(false);
    CompleteClosing();
    if (pending_ == Slide::Showing) {
        pending_ = Slide::None;
        SetActive(true);
    }
}

}  // namespace ui::screens
