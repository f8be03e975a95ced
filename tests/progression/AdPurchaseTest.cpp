/*
 * Counts watched ads per item in a model while a saver built on the same model mirrors the counts
 * into the store, as one comma-separated key list and one integer per item. Building a second pair
 * over the same data plays the part of a restart. The tests read the raw store keys as well as the
 * model, so the key format is fixed here too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/cars/CarSlot.h"
#include "progression/ads/AdPurchaseButton.h"
#include "progression/ads/AdPurchaseModel.h"
#include "progression/ads/AdPurchaseSavingController.h"

namespace {

using progression::ads::AdPurchaseModel;
using progression::ads::AdPurchaseSavingController;

// One run of the game: the model and its saver over the shared store.
struct GameRun {
    explicit GameRun(std::shared_ptr<core::Data> data)
        : model(std::make_shared<AdPurchaseModel>(std::make_shared<core::config::CurrencyConfigList>())),
          saver(model, std::move(data)) {}
    // Must stay declared before the saver: members are initialised in declaration order, and the
    // saver's constructor takes this model.
    std::shared_ptr<AdPurchaseModel> model;
    AdPurchaseSavingController saver;
};

class AdPurchaseTest : public ::testing::Test {
protected:
    std::shared_ptr<core::Data> data_ = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());
};

TEST_F(AdPurchaseTest, TheFirstAdWritesTheKeyListWithItsLeadingEmptyKeyAndTheCount) {
    GameRun run(data_);
    std::vector<std::string> order;
    // Reads the store while the signal is being sent. The fallback of -1 would show a key that is
    // not written yet, so the recorded 0 proves the write came first.
    auto added = run.model->AdCounterAdded.Connect([&](const std::string& key) {
        order.push_back("added " + key + " " + std::to_string(data_->GetInt("watched_ads_" + key, -1)));
    });
    run.model->FinishAdForItem("car_rocket");
    EXPECT_EQ(order, std::vector<std::string>{"added car_rocket 0"}) << "the counter is written at 0 first";
    EXPECT_EQ(data_->GetString("ad_purchase_ids"), ",car_rocket");
    EXPECT_EQ(data_->GetInt("watched_ads_car_rocket", -1), 1);
    EXPECT_EQ(run.model->GetAdsWatchedForItem("car_rocket"), 1);
    EXPECT_EQ(run.model->GetAdsWatchedForItem("other"), 0);
}

TEST_F(AdPurchaseTest, AnItemPricedThreeAdsIsBoughtByTheThirdAdAcrossARestartAndItsKeyIsGone) {
    constexpr int kPrice = 3;
    {
        // The inner scope destroys the model and its saver, so the next run can learn the count of
        // 2 only from the store.
        GameRun run(data_);
        run.model->FinishAdForItem("sumo");
        run.model->FinishAdForItem("sumo");
        EXPECT_LT(run.model->GetAdsWatchedForItem("sumo"), kPrice);
    }
    GameRun restarted(data_);
    EXPECT_EQ(restarted.model->GetAdsWatchedForItem("sumo"), 2);
    restarted.model->FinishAdForItem("sumo");
    ASSERT_LE(kPrice, restarted.model->GetAdsWatchedForItem("sumo"));
    // The third ad brings the count to 3 and leaves it there; it takes this explicit reset to
    // remove the counter and its key.
    restarted.model->ResetAdsForItem("sumo");
    EXPECT_FALSE(data_->HasKey("watched_ads_sumo"));
    EXPECT_FALSE(data_->HasKey("ad_purchase_ids")) << "only the empty key is left, so the list goes";
    EXPECT_EQ(GameRun(data_).model->GetAdsWatchedForItem("sumo"), 0);
}

TEST_F(AdPurchaseTest, ResettingAKeyWithoutCounterStillReportsAndRewritesTheList) {
    GameRun run(data_);
    run.model->FinishAdForItem("a");
    run.model->FinishAdForItem("b");
    int removed = 0;
    auto connection = run.model->AdCounterRemoved.Connect([&](const std::string&) { ++removed; });
    // Spoils the stored list behind the model's back, so the correct list afterwards can only come
    // from a rewrite.
    data_->SetString("ad_purchase_ids", "stale");
    run.model->ResetAdsForItem("nothing");
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(data_->GetString("ad_purchase_ids"), ",a,b");
}

TEST_F(AdPurchaseTest, ASlotsCountersGoByTheirExactKeysAndSpareASlotWhoseIdItBegins) {
    GameRun run(data_);
    gameplay::cars::CarSlot first("slot_1");
    gameplay::cars::CarSlot tenth("slot_10");
    run.model->FinishAdForItem(first, "Wheel_2");
    run.model->FinishAdForItem(tenth, "Wheel_2");
    run.model->FinishAdForItem("slot_1_unrelated");
    // The cleared keys are slot id plus part id, such as slot_1Wheel_2. Matching by the prefix
    // slot_1 would also wipe slot_10Wheel_2 and slot_1_unrelated. Spoiler_1 has no counter, which
    // is allowed.
    run.model->ResetAllAdsForSlot(first, {"Wheel_2", "Spoiler_1"});
    EXPECT_EQ(run.model->GetAdsWatchedForItem(first, "Wheel_2"), 0);
    EXPECT_EQ(run.model->GetAdsWatchedForItem(tenth, "Wheel_2"), 1);
    EXPECT_EQ(run.model->GetAdsWatchedForItem("slot_1_unrelated"), 1);
    EXPECT_EQ(data_->GetInt("watched_ads_slot_10Wheel_2", -1), 1);
}

TEST_F(AdPurchaseTest, DailyRewardCountersUseTheDayKey) {
    GameRun run(data_);
    // The integer overload turns day 4 into the item key reward_day_4.
    run.model->FinishAdForItem(4);
    EXPECT_EQ(data_->GetInt("watched_ads_reward_day_4", -1), 1);
    EXPECT_EQ(run.model->GetAdsWatchedForItem(4), 1);
}

TEST(AdPurchaseButtonTest, CooldownReadsAsMinutesAndSeconds) {
    EXPECT_EQ(progression::ads::AdPurchaseButton::MinutesSeconds(90.0f), "01:30");
    // Part of a second is dropped, and negative time shows as zero.
    EXPECT_EQ(progression::ads::AdPurchaseButton::MinutesSeconds(0.4f), "00:00");
    EXPECT_EQ(progression::ads::AdPurchaseButton::MinutesSeconds(-5.0f), "00:00");
}

}  // namespace
