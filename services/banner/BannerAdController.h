#pragma once

#include <memory>

#include "core/menuservices/InterstitialPopupModel.h"
#include "core/menuservices/InterstitialPopupsConfig.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "services/banner/BannerAdCanvasView.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIEventBus.h"

namespace services::banner {

// What both banner controllers share: the frame follows the banner's state and size, the
// remove-ads button opens the no-ads offer, every closed offer asks for one step back, and
// "no ads" takes the banner down for good. Which panels show the banner, and where, is the
// scene's rule.
class BannerAdController : public engine::di::IStartable, public engine::di::IDisposable {
public:
    BannerAdController(std::shared_ptr<ui::screens::BaseUiManager> uiManager, std::shared_ptr<BannerAdCanvasView> view,
                       std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel,
                       std::shared_ptr<ui::screens::UIEventBus> uiEventBus,
                       std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig);
    ~BannerAdController() override;

    // Updates the frame, then applies the rule to the current panel.
    void Start() override;
    void Dispose() override;

protected:
    virtual void ApplyPanelRule(ui::screens::IPanelController& panel) = 0;
    static bool PanelEnablesBanner(const ui::screens::IPanelController& panel);

    engine::ConnectionList connections_;

private:
    void UpdateFrame();

    std::shared_ptr<ui::screens::BaseUiManager> uiManager_;
    std::shared_ptr<BannerAdCanvasView> view_;
    std::shared_ptr<core::menuservices::InterstitialPopupModel> popupModel_;
    std::shared_ptr<ui::screens::UIEventBus> uiEventBus_;
    std::shared_ptr<const core::menuservices::InterstitialPopupsConfig> popupsConfig_;
};

}  // namespace services::banner
