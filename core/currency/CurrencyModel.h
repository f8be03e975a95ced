#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/Data.h"
#include "core/config/CurrencyConfigList.h"
#include "core/config/PriceConfig.h"
#include "engine/events/Event.h"

namespace core::currency {

using config::CurrencyType;

// The player's balances, one float per currency type, for the whole run. Grants and spends
// of a negative or non-finite amount are refused with an error and change nothing. The model
// only reads "Currency_<TypeName>"; the save controller writes it on CurrencyAmountChanged.
class CurrencyModel {
public:
    CurrencyModel(std::shared_ptr<const config::CurrencyConfigList> currencies, std::shared_ptr<Data> data);

    // The new balance (or a refresh).
    engine::Event<CurrencyType, float> CurrencyAmountChanged;
    // The asked amount, not the shortfall.
    engine::Event<CurrencyType, float> PurchaseFailed;
    engine::Event<CurrencyType, float> PurchaseSuccess;

    // "Currency_SoftCurrency" for the soft currency.
    static std::string SaveKey(CurrencyType type);

    float GetCurrencyAmount(CurrencyType type) const;
    // With `notify` false the balance changes silently until a later event for it.
    void AddCurrency(CurrencyType type, float amount, bool notify);
    // Sets (overwrite) or grows Reward by `amount`, then grants it with notify.
    void AddRewardCurrency(CurrencyType type, float amount, bool overwrite);
    bool TrySpendCurrency(CurrencyType type, float amount);
    bool TrySpendCurrency(const config::PriceConfig& price) { return TrySpendCurrency(price.CurrencyType(), price.Price); }
    // Raises PurchaseFailed when there is too little and `failPopup` is set; subtracts nothing.
    bool CheckEnoughCurrency(CurrencyType type, float amount, bool failPopup);
    // CurrencyAmountChanged for every type, in declaration order.
    void NotifyCurrencyCount();
    std::shared_ptr<const config::CurrencyConfig> GetCurrencyConfig(CurrencyType type) const;

    // Currency earned by the last match.
    float Reward() const { return reward_; }
    void SetReward(float reward) { reward_ = reward; }

private:
    static std::size_t Index(CurrencyType type);
    bool IsKnown(CurrencyType type) const;

    std::shared_ptr<const config::CurrencyConfigList> currencies_;
    std::array<float, config::kAllCurrencyTypes.size()> balances_{};
    float reward_ = 0.0f;
};

}  // namespace core::currency
