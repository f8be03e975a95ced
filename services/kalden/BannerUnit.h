#pragma once

#include <array>

#include "services/kalden/AdUnit.h"

namespace kalden {

// The banner unit. Loaded once, it stays loaded; the SDK refreshes it unless auto refresh is
// off, when it loads only on request.
class BannerUnit final : public AdUnit {
public:
    BannerUnit(const UnitId& ids, platform::IMediationSdk& sdk, AdUnitServices services, const AppLovinSettings& settings);

    engine::Event<> OnLoaded;
    int AdViewPosition;
    int Width;

    void Load() override;
    bool IsReady() const override { return isLoaded_; }
    bool TryHide(std::function<void()> onHidden) override;

protected:
    void InitializeInternal() override;
    void ShowInternal(const std::string& placement) override;

private:
    std::array<float, 4> backgroundColor_;
    bool disableAutoRefresh_;
    bool isAdaptive_;
    bool isLoaded_ = false;
};

}  // namespace kalden
