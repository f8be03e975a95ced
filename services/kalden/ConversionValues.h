#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/IAttributionSdk.h"

namespace kalden {

// One row of a conversion-value table: the value for amounts up to UsdRange dollars.
struct ConversationValuePair {
    int Index = 0;
    float UsdRange = 0.0f;
};

// Turns revenue totals into the attribution service's postback conversion values. Totals,
// the install time and the last value sent are kept through Save; values only rise, and
// none is sent from 24 h to 48 h after the first use. No code of the game feeds it yet: a
// caller passes revenue in US dollars.
class ConversionValues {
public:
    static constexpr float SEND_INTERVAL_HOURS = 24.0f;
    static constexpr const char* CONVERSATION_VALUE_SAVE_KEY = "Postback_Conversion_Value";
    static constexpr const char* INSTALL_TIME = "TJ_InstallTime";
    static constexpr const char* TOTAL_ADS_REVENUE = "TJ_TotalAdsRevenue";
    static constexpr const char* TOTAL_IAP_REVENUE = "TJ_TotalIapRevenue";
    static constexpr const char* TOTAL_SUB_REVENUE = "TJ_TotalSubRevenue";

    // Whole Unix seconds, UTC.
    using UtcNow = std::function<std::int64_t()>;

    explicit ConversionValues(std::shared_ptr<platform::IAttributionSdk> sdk, UtcNow now = {});

    static std::span<const ConversationValuePair> ADImpression();
    static std::span<const ConversationValuePair> IapRevenue();
    static std::span<const ConversationValuePair> Subscription();
    // The first row whose UsdRange is at least the amount; the first row when none is.
    static int ValueFor(std::span<const ConversationValuePair> table, float amount);
    // "high" above 0.5, "low" at 0.2 or below, "medium" between.
    static const char* CoarseGrade(float amount);

    // Revenue that is not a finite number is ignored (it would spoil the stored total).
    void SendAdConversionValue(float revenue);
    void SendIapConversionValue(float revenue);
    void SendSubscriptionConversionValue(float revenue);

    static int LoadConversionValue();
    static void SaveConversationValue(int value);

private:
    static float GetAndSaveTotalRevenue(float revenue, const char* key);
    void TrySendConversionValue(int value, std::optional<std::string> coarse);
    void SendConversionValue(int value, const std::optional<std::string>& coarse);

    std::shared_ptr<platform::IAttributionSdk> sdk_;
    UtcNow now_;
};

}  // namespace kalden
