#pragma once

#include <memory>
#include <optional>

#include "engine/events/Connection.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "ui/safearea/IBannerAdInfo.h"
#include "ui/safearea/SafeAreaSide.h"
#include "ui/views/BaseUiView.h"

namespace ui::safearea {

// Moves each enabled edge of its rectangle onto the screen's safe area (Fit) or the screen
// edge (Stretch), plus the side's offset, and lowers the top edge while a banner ad shows.
// It re-fits when enabled, when the banner reports a new size, and in the late pass of any
// frame in which the safe area, the screen size or the banner state changed.
class FlexibleSafeArea final : public views::BaseUiView {
public:
    FlexibleSafeArea();
    ~FlexibleSafeArea() override;

    // Null: no banner.
    void SetBanner(std::shared_ptr<IBannerAdInfo> banner);

    FlexibleSafeArea& SetSide(SafeAreaSideType side, SafeAreaEdgeMode mode, float offset, bool isEnabled);
    FlexibleSafeArea& EnableSide(SafeAreaSideType side, bool isEnabled);
    FlexibleSafeArea& SetMode(SafeAreaSideType side, SafeAreaEdgeMode mode);
    FlexibleSafeArea& SetOffset(SafeAreaSideType side, float offset);
    FlexibleSafeArea& SetSides(SafeAreaSideType sides, SafeAreaEdgeMode mode, float offset, bool isEnabled);
    FlexibleSafeArea& SetAllSides(SafeAreaEdgeMode mode, float offset, bool isEnabled);
    FlexibleSafeArea& SetHorizontal(SafeAreaEdgeMode mode, float offset, bool isEnabled);
    FlexibleSafeArea& SetVertical(SafeAreaEdgeMode mode, float offset, bool isEnabled);
    FlexibleSafeArea& SetOffsets(std::optional<float> top, std::optional<float> bottom, std::optional<float> left,
                                 std::optional<float> right);
    FlexibleSafeArea& Reset();
    FlexibleSafeArea& DisableAll();
    FlexibleSafeArea& SetFitted(float offset);
    FlexibleSafeArea& EnableAllStretch(float offset);
    FlexibleSafeArea& ForceUpdate();

    // Each throws std::out_of_range naming "side" for anything but a single side.
    const SafeAreaSide& GetSideConfiguration(SafeAreaSideType side) const;
    bool IsSideEnabled(SafeAreaSideType side) const { return GetSideConfiguration(side).Enabled; }
    SafeAreaEdgeMode GetSideMode(SafeAreaSideType side) const { return GetSideConfiguration(side).EdgeMode; }
    float GetSideOffset(SafeAreaSideType side) const { return GetSideConfiguration(side).Offset; }

    // The every-frame check: re-fits when one of its three inputs changed.
    void LateUpdate();
    void Update(float deltaSeconds) override;
    void Fit();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    SafeAreaSide& Side(SafeAreaSideType side);
    BannerAdState BannerState() const;

    SafeAreaSide top_;
    SafeAreaSide bottom_;
    SafeAreaSide left_;
    SafeAreaSide right_;
    std::shared_ptr<IBannerAdInfo> banner_;
    engine::Connection bannerUpdated_;
    bool fitted_ = false;
    engine::ui::Rect lastSafeArea_;
    engine::Vec2 lastScreenSize_;
    BannerAdState lastBannerState_ = BannerAdState::None;
};

}  // namespace ui::safearea
