#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"

namespace ui::safearea {

// The banner ad's state, numbered as the ad wrappers number it.
enum class BannerAdState { None = 0, ShowingInProgress = 1, Shown = 2, HidingInProgress = 3, Hidden = 4 };

// What the interface needs of the banner ad: its state, its size in pixels and the event
// raised after it was shown and its size refreshed. The ads code provides the real one.
class IBannerAdInfo {
public:
    virtual ~IBannerAdInfo() = default;
    virtual BannerAdState State() const = 0;
    virtual engine::Vec2 BannerSize() const = 0;
    virtual engine::Event<>& UpdatedBanner() = 0;
};

// A banner whose state is set by hand: no banner until told (tests, the gallery, runs
// without the ads code).
class ManualBannerAdInfo final : public IBannerAdInfo {
public:
    BannerAdState State() const override { return state_; }
    engine::Vec2 BannerSize() const override { return size_; }
    engine::Event<>& UpdatedBanner() override { return updated_; }

    // Shows the banner at that size and raises UpdatedBanner.
    void Show(engine::Vec2 sizePixels) {
        state_ = BannerAdState::Shown;
        size_ = sizePixels;
        updated_();
    }
    void Hide() { state_ = BannerAdState::Hidden; }

private:
    BannerAdState state_ = BannerAdState::None;
    engine::Vec2 size_;
    engine::Event<> updated_;
};

}  // namespace ui::safearea
