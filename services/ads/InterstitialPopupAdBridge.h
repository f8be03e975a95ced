#pragma once

#include <memory>

#include "core/menuservices/InterstitialPopupModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace services::ads {

// Tells the offer-popup model that an interstitial started, so a scene switch waiting on the
// ad goes on (the popup model lets the switch continue from there).
class InterstitialPopupAdBridge : public engine::di::IDisposable {
public:
    explicit InterstitialPopupAdBridge(std::shared_ptr<core::menuservices::InterstitialPopupModel> popups);
    ~InterstitialPopupAdBridge() override { Dispose(); }
    void Dispose() override { started_.Disconnect(); }

private:
    std::shared_ptr<core::menuservices::InterstitialPopupModel> popups_;
    engine::Connection started_;
};

}  // namespace services::ads
