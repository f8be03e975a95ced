#pragma once

#include <memory>

#include "core/Data.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"
#include "progression/ads/AdPurchaseModel.h"

namespace progression::ads {

// Keeps the ad counters in the save store: "ad_purchase_ids" lists every key joined with ","
// and "watched_ads_<key>" holds each count. Loads them when built (the global scope builds
// it eagerly) and flushes on every change. The list read from an empty store holds one empty
// key, so every list written afterwards starts with a comma; stored saves rely on that form.
class AdPurchaseSavingController : public engine::di::IDisposable {
public:
    static constexpr const char* kIdsKey = "ad_purchase_ids";
    static constexpr const char* kCountKeyPrefix = "watched_ads_";

    AdPurchaseSavingController(std::shared_ptr<AdPurchaseModel> model, std::shared_ptr<core::Data> data);
    void Dispose() override { connections_.Clear(); }

private:
    void Load();
    std::string JoinedKeys() const;

    std::shared_ptr<AdPurchaseModel> model_;
    std::shared_ptr<core::Data> data_;
    engine::ConnectionList connections_;
};

}  // namespace progression::ads
