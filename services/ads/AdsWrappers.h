#pragma once

#include <memory>

#include "services/ads/AdsWrapperContext.h"

namespace services::ads {

// Binds and resets the three wrappers and the "no ads" state together.
struct AdsWrappers {
    static void Bind(const std::shared_ptr<const AdsWrapperContext>& context);
    static void InitializeRemoteConfigData();
    static void Reset();
};

}  // namespace services::ads
