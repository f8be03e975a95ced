#pragma once

#include <functional>
#include <memory>

#include "core/currency/CurrencyModel.h"
#include "core/sdk/Language.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "engine/ui/Element.h"
#include "menu/common/MainMenuEventBus.h"
#include "ui/screens/BaseUiManager.h"

namespace menu::home {

// A plain header until the full one lands: the current panel's title, a back button on
// every panel but the first, and the balances ("Soft", "Hard", "Gears" counters, whole
// numbers with dots between thousands).
class MenuHeaderController final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    MenuHeaderController(engine::ui::Element& header, std::shared_ptr<ui::screens::BaseUiManager> router,
                         std::shared_ptr<common::MainMenuEventBus> bus, std::shared_ptr<core::currency::CurrencyModel> currency,
                         std::function<core::sdk::LanguageType()> language);

    // "12.500" for 12500.9.
    static std::string CountText(float amount);

    void Initialize() override;
    void Dispose() override { connections_.Clear(); }

private:
    void OnPanelChanged(ui::screens::IPanelController& panel);
    void SetCount(core::config::CurrencyType type, float amount);

    std::weak_ptr<engine::ui::Element> header_;
    std::shared_ptr<ui::screens::BaseUiManager> router_;
    std::shared_ptr<common::MainMenuEventBus> bus_;
    std::shared_ptr<core::currency::CurrencyModel> currency_;
    std::function<core::sdk::LanguageType()> language_;
    engine::ConnectionList connections_;
};

}  // namespace menu::home
