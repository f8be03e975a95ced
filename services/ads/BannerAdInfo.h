#pragma once

#include "engine/events/Connection.h"
#include "services/ads/BannerAd.h"
#include "ui/safearea/IBannerAdInfo.h"

namespace services::ads {

// The game's banner as the user interface reads it (the safe area and the banner frames).
class BannerAdInfo final : public ui::safearea::IBannerAdInfo {
public:
    BannerAdInfo() : updated_(BannerAd::UpdatedBanner.Connect([this] { relay_(); })) {}

    ui::safearea::BannerAdState State() const override {
        return static_cast<ui::safearea::BannerAdState>(static_cast<int>(BannerAd::State()));
    }
    engine::Vec2 BannerSize() const override {
        const BannerRectangle& size = BannerAd::BannerSize();
        return {size.width, size.height};
    }
    engine::Event<>& UpdatedBanner() override { return relay_; }

private:
    engine::Event<> relay_;
    engine::Connection updated_;
};

}  // namespace services::ads
