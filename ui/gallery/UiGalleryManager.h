#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/ui/Element.h"
#include "ui/safearea/IBannerAdInfo.h"
#include "ui/screens/BaseUiManager.h"
#include "ui/screens/UIEventBus.h"

namespace ui::gallery {

// The developer gallery's navigator: a chain of panels (home, widgets, prices, popup, safe
// area) walked with Next and Back, the live state as text, and a control that injects a
// safe area and a shown banner. Everything is found by name in the "ui_gallery" layout.
class UiGalleryManager final : public screens::BaseUiManager, public engine::di::ITickable {
public:
    static constexpr const char* kPanelNames[] = {"Home", "Widgets", "Prices", "Popup", "SafeArea"};

    // The panels found in the layout, in chain order; a missing one is logged and left out.
    static std::vector<PanelPtr> FindPanels(engine::ui::Element& layoutRoot);

    UiGalleryManager(engine::ui::Element& layoutRoot, std::shared_ptr<screens::UIEventBus> bus,
                     std::shared_ptr<safearea::ManualBannerAdInfo> banner);
    UiGalleryManager(engine::ui::Element& layoutRoot, std::vector<PanelPtr> panels,
                     std::shared_ptr<screens::UIEventBus> bus, std::shared_ptr<safearea::ManualBannerAdInfo> banner);

    void Tick() override;
    void Next();
    void ToggleInjectedInsets();
    bool InsetsInjected() const { return injected_; }
    // "Panel: Prices | History: 2 | ...", as the state label shows it.
    std::string StateText() const;

protected:
    void Subscribe(bool subscribe) override;

private:
    engine::ui::Element* Find(const char* path) const;
    std::string PanelName(const screens::IPanelController& panel) const;
    void OnCurrentPanelChanged(screens::IPanelController& panel);
    void FillPrices();
    void ShowPopup();

    std::weak_ptr<engine::ui::Element> root_;
    std::vector<PanelPtr> chain_;
    std::shared_ptr<screens::UIEventBus> bus_;
    std::shared_ptr<safearea::ManualBannerAdInfo> banner_;
    engine::ConnectionList subscriptions_;
    engine::Connection panelChanged_;
    bool injected_ = false;
    std::string lastState_;
};

}  // namespace ui::gallery
