/*
 * Runs CurrencyModel against an in-memory preference store and checks both the balances it ends
 * with and the events it raises. The fixture turns each change, failure and success event into a
 * line of text in one shared log, so a test can compare the order across the three events as well
 * as their amounts. The model is created lazily, which lets a test store balances first and have
 * them in place when the model is constructed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/CurrencyModel.h"

namespace core::currency {
namespace {

class CurrencyFixture : public testing::Test {
protected:
    CurrencyFixture() : data_(std::make_shared<Data>(engine::store::PreferenceStore::OpenInMemory())) {}

    // The first call builds the model and later calls return the same one, so a balance meant to
    // be loaded has to be written to data_ before it. The listeners are connected after
    // construction, so the log starts with what the finished model raises.
    CurrencyModel& Model() {
        if (!model_) {
            model_ = std::make_unique<CurrencyModel>(std::make_shared<config::CurrencyConfigList>(), data_);
            connections_.Add(model_->CurrencyAmountChanged.Connect(
                [this](CurrencyType type, float amount) { log_.push_back("changed " + Name(type) + " " + Number(amount)); }));
            connections_.Add(model_->PurchaseFailed.Connect(
                [this](CurrencyType type, float amount) { log_.push_back("failed " + Name(type) + " " + Number(amount)); }));
            connections_.Add(model_->PurchaseSuccess.Connect(
                [this](CurrencyType type, float amount) { log_.push_back("success " + Name(type) + " " + Number(amount)); }));
        }
        return *model_;
    }
    static std::string Name(CurrencyType type) { return std::string(config::ToName(type)); }
    // %g drops trailing zeros, so 100.0f is logged as "100" and 100.5f as "100.5"; expected log
    // lines have to be written that way.
    static std::string Number(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        return buffer;
    }

    std::shared_ptr<Data> data_;
    std::unique_ptr<CurrencyModel> model_;
    std::vector<std::string> log_;
    // Declared last and so destroyed first, while the model and the log used by the handlers still
    // exist.
    engine::ConnectionList connections_;
};

TEST_F(CurrencyFixture, LoadsEverySavedBalanceWithoutEvents) {
    data_->SetFloat("Currency_SoftCurrency", 150.5f);
    data_->SetFloat("Currency_Gears", 3.0f);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 150.5f);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::Gears), 3.0f);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::HardCurrency), 0.0f);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(CurrencyModel::SaveKey(CurrencyType::SoftCurrency), "Currency_SoftCurrency");
}

// An infinite balance would cover any price, so it has to load as zero. Spending 10 then fails
// like any unaffordable price and is logged with the asked amount.
TEST_F(CurrencyFixture, SavedInfiniteBalanceLoadsAsZeroSoSpendingFails) {
    data_->SetFloat("Currency_SoftCurrency", std::numeric_limits<float>::infinity());
    data_->SetFloat("Currency_Gears", -std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 0.0f);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::Gears), 0.0f);
    EXPECT_FALSE(Model().TrySpendCurrency(CurrencyType::SoftCurrency, 10.0f));
    EXPECT_EQ(log_, (std::vector<std::string>{"failed SoftCurrency 10"}));
}

// 3e38 + 3e38 is above the largest float, about 3.4e38, and would become infinity. The whole grant
// is dropped, not clamped, and no event follows although the last argument asks for one.
TEST_F(CurrencyFixture, GrantThatWouldOverflowTheBalanceIsRefusedAndKeepsIt) {
    data_->SetFloat("Currency_SoftCurrency", 3e38f);
    Model().AddCurrency(CurrencyType::SoftCurrency, 3e38f, true);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 3e38f);
    EXPECT_TRUE(log_.empty());
}

// The comparison includes equality: 100.5 against 100 fails and takes nothing, then 100 against
// 100 leaves 0. The change event comes before the success event and carries the new balance, while
// success carries the price.
TEST_F(CurrencyFixture, SpendingExactlyTheBalanceSucceedsAndMoreFailsWithTheAskedAmount) {
    data_->SetFloat("Currency_SoftCurrency", 100.0f);
    EXPECT_FALSE(Model().TrySpendCurrency(CurrencyType::SoftCurrency, 100.5f));
    EXPECT_TRUE(Model().TrySpendCurrency(CurrencyType::SoftCurrency, 100.0f));
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 0.0f);
    EXPECT_EQ(log_, (std::vector<std::string>{"failed SoftCurrency 100.5", "changed SoftCurrency 0", "success SoftCurrency 100"}));
}

// Two grants leave one log line: the zero grant is announced with the unchanged balance, while
// passing false keeps the grant of 5 quiet but still adds it.
TEST_F(CurrencyFixture, GrantOfZeroStillRaisesAndSilentGrantRaisesNothing) {
    Model().AddCurrency(CurrencyType::HardCurrency, 0.0f, true);
    Model().AddCurrency(CurrencyType::HardCurrency, 5.0f, false);
    EXPECT_EQ(log_, std::vector<std::string>{"changed HardCurrency 0"});
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::HardCurrency), 5.0f);
}

// After the first call the balance and the reward both stand at 50. Passing the current reward
// back in adds another 50 to each, so both reach 100.
TEST_F(CurrencyFixture, RewardDoublingGrantsTwiceAndDoublesReward) {
    Model().AddRewardCurrency(CurrencyType::SoftCurrency, 50.0f, true);
    Model().AddRewardCurrency(CurrencyType::SoftCurrency, Model().Reward(), false);
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 100.0f);
    EXPECT_FLOAT_EQ(Model().Reward(), 100.0f);
}

class RefusedAmounts : public CurrencyFixture, public testing::WithParamInterface<float> {};

// The balance and the reward start at 40 and 7 so that a reset to zero would show. A refused
// amount differs from an unaffordable one: TrySpendCurrency returns false without raising the
// failure event.
TEST_P(RefusedAmounts, GrantAndSpendChangeNothingAndRaiseNothing) {
    data_->SetFloat("Currency_SoftCurrency", 40.0f);
    Model().SetReward(7.0f);
    Model().AddCurrency(CurrencyType::SoftCurrency, GetParam(), true);
    Model().AddRewardCurrency(CurrencyType::SoftCurrency, GetParam(), true);
    EXPECT_FALSE(Model().TrySpendCurrency(CurrencyType::SoftCurrency, GetParam()));
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::SoftCurrency), 40.0f);
    EXPECT_FLOAT_EQ(Model().Reward(), 7.0f);
    EXPECT_TRUE(log_.empty());
}

// NaN compares false with everything, so a plain "less than zero" check would let it through, and
// positive infinity would pass it too. -0.001 tests just below zero, which is itself an accepted
// grant.
INSTANTIATE_TEST_SUITE_P(NegativeOrNotFinite, RefusedAmounts,
                         testing::Values(-1.0f, -0.001f, std::numeric_limits<float>::quiet_NaN(),
                                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()));

// Asking for exactly the balance is enough. The two failing calls use 11 and 12 so the log shows
// which one raised the event, and the final balance of 10 shows that checking spends nothing.
TEST_F(CurrencyFixture, CheckEnoughRaisesFailureOnlyWhenAsked) {
    data_->SetFloat("Currency_Gears", 10.0f);
    EXPECT_TRUE(Model().CheckEnoughCurrency(CurrencyType::Gears, 10.0f, true));
    EXPECT_FALSE(Model().CheckEnoughCurrency(CurrencyType::Gears, 11.0f, false));
    EXPECT_FALSE(Model().CheckEnoughCurrency(CurrencyType::Gears, 12.0f, true));
    EXPECT_EQ(log_, std::vector<std::string>{"failed Gears 12"});
    EXPECT_FLOAT_EQ(Model().GetCurrencyAmount(CurrencyType::Gears), 10.0f);
}

// Types with a zero balance are announced too, None and Ad included, and comparing the whole log
// fixes the order.
TEST_F(CurrencyFixture, NotifyRaisesEveryTypeInDeclarationOrder) {
    Model().NotifyCurrencyCount();
    EXPECT_EQ(log_, (std::vector<std::string>{"changed None 0", "changed SoftCurrency 0", "changed HardCurrency 0",
                                              "changed Yan 0", "changed Gears 0", "changed Ad 0"}));
}

}  // namespace
}  // namespace core::currency
