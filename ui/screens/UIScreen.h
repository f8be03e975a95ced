#pragma once

#include <memory>

#include "core/localization/LocalizedString.h"
#include "core/menuservices/CameraAngleView.h"
#include "engine/events/Event.h"
#include "engine/ui/Widget.h"

namespace ui::screens {

// A full-screen page of the interface. A base screen shows and closes at once inside
// SetActive (BeginShowing, Shown; BeginClosing, Closed); kinds may take time and finish
// later. Screens start closed whatever their element's state.
class UIScreen : public engine::ui::Widget {
public:
    core::localization::LocalizedString ScreenTitle;
    bool EnableBannerAd = false;
    float CameraTweenDuration = 0.4f;

    engine::Event<UIScreen&> Shown;
    engine::Event<UIScreen&> Closed;
    engine::Event<UIScreen&> BeginShowing;
    engine::Event<UIScreen&> BeginClosing;

    bool Active() const { return active_; }
    bool ShowingInProcess() const { return showingInProcess_; }
    bool ClosingInProcess() const { return closingInProcess_; }

    const std::shared_ptr<core::menuservices::CameraAngleView>& CameraAngle() const { return cameraAngle_; }
    void SetCameraAngle(std::shared_ptr<core::menuservices::CameraAngleView> angle) { cameraAngle_ = std::move(angle); }

    // Starts showing (true) or closing (false); ignored when Active already says so.
    void SetActive(bool active);

protected:
    virtual void OnBeginShowing();
    virtual void OnBeginClosing();
    virtual void OnShown() {}
    virtual void OnClosed() {}
    virtual void ActivateCameraAngle();
    // A request SetActive ignored because Active already matched it.
    virtual void OnUnchangedRequest(bool /*active*/) {}

    void CompleteShowing();
    void CompleteClosing();
    void SetObjectActive(bool on);
    // Lets a kind mark the screen active before its show finishes, as the base show does.
    void SetActiveFlag(bool active) { active_ = active; }

private:
    std::shared_ptr<core::menuservices::CameraAngleView> cameraAngle_;
    bool active_ = false;
    bool showingInProcess_ = false;
    bool closingInProcess_ = false;
};

}  // namespace ui::screens
