#pragma once

#include "services/kalden/AdUnit.h"

namespace kalden {

// An interstitial, rewarded or app-open unit: load, readiness and show through the SDK's
// full-screen calls of its kind.
class FullScreenAdUnit : public AdUnit {
public:
    FullScreenAdUnit(AdType type, platform::MediationAdKind kind, const UnitId& ids, platform::IMediationSdk& sdk,
                     AdUnitServices services, bool raisesDisplayErrors);

    void Load() override;
    bool IsReady() const override;

protected:
    void InitializeInternal() override;
    void ShowInternal(const std::string& placement) override;
    void SendAdError(const platform::MediationErrorInfo& error, const platform::MediationAdInfo& info) override;
    // The SDK reported the ad closed.
    virtual void OnHidden() { OnHiddenEvent(); }

    platform::MediationAdKind kind_;

private:
    bool raisesDisplayErrors_;
};

}  // namespace kalden
