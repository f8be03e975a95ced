/*
 * Keeps one balance per currency type, read from the save data at construction and changed
 * afterwards by grants and spends. A new balance is stored before its event is raised, so a
 * listener that queries the model sees the new value. Grants and spends test for finite amounts
 * before any arithmetic, because NaN makes every ordering comparison false and would slip past the
 * range checks.
 */
#include "core/currency/CurrencyModel.h"

#include <cmath>

#include <spdlog/spdlog.h>

namespace core::currency {

CurrencyModel::CurrencyModel(std::shared_ptr<const config::CurrencyConfigList> currencies, std::shared_ptr<Data> data)
    : currencies_(std::move(currencies)) {
    for (CurrencyType type : config::kAllCurrencyTypes) {
        // Without a data object every balance starts at 0.
        float balance = data ? data->GetFloat(SaveKey(type), 0.0f) : 0.0f;
        // An infinite saved balance would pay for everything and never change again.
        if (!std::isfinite(balance)) {
            spdlog::warn("Saved {} = {} is not a finite balance; using 0", SaveKey(type), balance);
            balance = 0.0f;
        }
        // This index is not checked: the values in kAllCurrencyTypes must all lie below its size,
        // which is also the size of the array.
        balances_[Index(type)] = balance;
    }
}

std::string CurrencyModel::SaveKey(CurrencyType type) { return "Currency_" + std::string(config::ToName(type)); }

std::size_t CurrencyModel::Index(CurrencyType type) { return static_cast<std::size_t>(type); }

// One comparison covers both ends, since a negative enum value becomes a huge number when cast to
// size_t.
bool CurrencyModel::IsKnown(CurrencyType type) const { return Index(type) < balances_.size(); }

float CurrencyModel::GetCurrencyAmount(CurrencyType type) const { return IsKnown(type) ? balances_[Index(type)] : 0.0f; }

void CurrencyModel::AddCurrency(CurrencyType type, float amount, bool notify) {
    if (!std::isfinite(amount)) {
        spdlog::error("Currency grant of {} {} refused: the amount is not a finite number", amount, config::ToName(type));
        return;
    }
    if (amount < 0.0f) {
        spdlog::error("Please use the TryGetCurrency method to subtract currency.");
        return;
    }
    if (!IsKnown(type)) {
        spdlog::error("Currency grant refused: {} is not a currency type", static_cast<int>(type));
        return;
    }
    // Two finite floats can still add up to infinity, so the sum is tested before it replaces the
    // balance.
    const float sum = balances_[Index(type)] + amount;
    if (!std::isfinite(sum)) {
        spdlog::error("Currency grant of {} {} refused: the balance would no longer be a finite number", amount,
                      config::ToName(type));
        return;
    }
    balances_[Index(type)] = sum;
    if (notify) CurrencyAmountChanged(type, balances_[Index(type)]);
}

void CurrencyModel::AddRewardCurrency(CurrencyType type, float amount, bool overwrite) {
    // Updated before the grant, so listeners of the balance event already see the new Reward. With
    // a Reward of 50, an amount of 20 gives 70, or 20 with overwrite; a negative or non-finite
    // amount leaves it alone.
    if (std::isfinite(amount) && amount >= 0.0f) reward_ = overwrite ? amount : reward_ + amount;
    AddCurrency(type, amount, true);
}

bool CurrencyModel::TrySpendCurrency(CurrencyType type, float amount) {
    if (!std::isfinite(amount) || amount < 0.0f || !IsKnown(type)) {
        spdlog::error("Spending {} {} refused: the amount must be a finite number of 0 or more", amount, config::ToName(type));
        return false;
    }
    float& balance = balances_[Index(type)];
    // Spending the exact balance is allowed: 100 out of 100 leaves 0.
    if (amount > balance) {
        PurchaseFailed(type, amount);
        return false;
    }
    balance -= amount;
    CurrencyAmountChanged(type, balance);
    PurchaseSuccess(type, amount);
    return true;
}

bool CurrencyModel::CheckEnoughCurrency(CurrencyType type, float amount, bool failPopup) {
    // An unknown type counts as a balance of 0 here, so it fails for any positive amount.
    if (GetCurrencyAmount(type) >= amount) return true;
    if (failPopup) PurchaseFailed(type, amount);
    return false;
}

void CurrencyModel::NotifyCurrencyCount() {
    for (CurrencyType type : config::kAllCurrencyTypes) CurrencyAmountChanged(type, balances_[Index(type)]);
}

std::shared_ptr<const config::CurrencyConfig> CurrencyModel::GetCurrencyConfig(CurrencyType type) const {
    return currencies_ ? currencies_->GetCurrencyConfig(type) : nullptr;
}

}  // namespace core::currency
