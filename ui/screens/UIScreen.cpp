/*
 * Drives a screen through showing and closing: SetActive sets the in-process flag, raises the
 * Begin event and calls a hook, which must lead to CompleteShowing or CompleteClosing, at once or
 * later.
 */
#include "ui/screens/UIScreen.h"

#include "engine/ui/Element.h"

namespace ui::screens {

void UIScreen::SetActive(bool active) {
    if (active_ == active) {
        OnUnchangedRequest(active);
        return;
    }
    if (active) {
        showingInProcess_ = true;
        BeginShowing(*this);
        OnBeginShowing();
    } else {
        closingInProcess_ = true;
        BeginClosing(*this);
        OnBeginClosing();
    }
}

void UIScreen::OnBeginShowing() {
    SetObjectActive(true);
    active_ = true;
    ActivateCameraAngle();
    CompleteShowing();
}

void UIScreen::OnBeginClosing() {
    SetObjectActive(false);
    active_ = false;
    CompleteClosing();
}

void UIScreen::CompleteShowing() {
    active_ = true;
    showingInProcess_ = false;
    Shown(*this);
    OnShown();
}

void UIScreen::CompleteClosing() {
    // Cleared before Closed is raised, because the navigator checks InTransition from that event
    // and would otherwise keep waiting.
    closingInProcess_ = false;
    active_ = false;
    Closed(*this);
    OnClosed();
}

void UIScreen::ActivateCameraAngle() {
    if (cameraAngle_) cameraAngle_->Activate(CameraTweenDuration);
}

void UIScreen::SetObjectActive(bool on) { Owner().SetActive(on); }

}  // namespace ui::screens
