/*
 * Checks that a claimed reward ends up with the part of the game that owns it: cars in a garage
 * slot or the inventory, lootboxes in the inventory, money in the balance, and the ad removal in
 * its service. Tests claim through the rewards model, and the controller, which listens to that
 * model, does the handing out. The fixture wires both to real collaborators except for the garage,
 * which is a fake that writes down what it was given. Unlock reports and spin requests are
 * recorded through connections. The text built for analytics from a purchase is checked on its own
 * at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rewards/RewardsController.h"

namespace core::rewards {
namespace {

class FakeGarage : public ICarRewardReceiver {
public:
    // Cars are matched by ID and not by pointer, so two config objects with the same ID count as
    // the same car.
    bool HoldsCar(const config::CarConfig& car) const override {
        for (const auto& held : cars) {
            if (held->ID == car.ID) return true;
        }
        return false;
    }
    void CreateSpecialSlotForCar(std::shared_ptr<const config::CarConfig> car, bool wasPurchased) override {
        // The purchase flag is folded into the recorded text, so one comparison checks the car,
        // the flag and the order.
        slots.push_back(car->ID + (wasPurchased ? " bought" : " given"));
        cars.push_back(std::move(car));
    }
    std::vector<std::shared_ptr<const config::CarConfig>> cars;
    std::vector<std::string> slots;
};

std::shared_ptr<config::CarConfig> MakeCar(const std::string& id) {
    auto car = std::make_shared<config::CarConfig>();
    car->ID = id;
    return car;
}

class RewardsFixture : public ::testing::Test {
protected:
    RewardsFixture() {
        currencies_->Currencies.push_back(soft_);
        // The position in this list is the index the inventory stores: car_x is 0, car_owned is 1
        // and car_new is 2.
        carSelection_->CarsDisplayOrder = {MakeCar("car_x"), owned_, newCar_};
        // The garage holds this car from the start, which makes any later grant of it a duplicate.
        garage_->cars.push_back(owned_);
        controller_ = std::make_unique<RewardsController>(
            rewards_, std::make_shared<currency::CurrencyModel>(currencies_, data_), garage_,
            std::make_shared<menuservices::CarStoreModel>(carSelection_), lootboxes_, ads_);
        connections_.Add(controller_->CarUnlocked.Connect(
            [this](const std::string& car, const std::string& type) { unlocks_.push_back(car + " " + type); }));
        connections_.Add(lootboxes_->OneTimeSpinRequest.Connect([this] { ++spins_; }));
    }
    std::shared_ptr<ClaimableItemConfig> CarItem(std::shared_ptr<config::CarConfig> car) {
        auto item = std::make_shared<ClaimableItemCarConfig>();
        item->CarConfig = std::move(car);
        return item;
    }
    std::shared_ptr<ClaimableItemConfig> Currency(float amount) {
        auto item = std::make_shared<ClaimableItemCurrencyConfig>();
        item->CurrencyConfig = soft_;
        item->CurrencyAmount = amount;
        return item;
    }

    std::shared_ptr<const config::CurrencyConfig> soft_ = std::make_shared<config::CurrencyConfig>(
        config::CurrencyConfig{config::CurrencyType::SoftCurrency, "", "coins"});
    std::shared_ptr<config::CurrencyConfigList> currencies_ = std::make_shared<config::CurrencyConfigList>();
    std::shared_ptr<Data> data_ = std::make_shared<Data>(engine::store::PreferenceStore::OpenInMemory());
    std::shared_ptr<config::CarSelectionConfig> carSelection_ = std::make_shared<config::CarSelectionConfig>();
    std::shared_ptr<config::CarConfig> owned_ = MakeCar("car_owned");
    std::shared_ptr<config::CarConfig> newCar_ = MakeCar("car_new");
    std::shared_ptr<FakeGarage> garage_ = std::make_shared<FakeGarage>();
    std::shared_ptr<progressionservices::LootboxInventoryModel> lootboxes_ =
        std::make_shared<progressionservices::LootboxInventoryModel>();
    std::shared_ptr<menuservices::DisableAdsService> ads_ = std::make_shared<menuservices::DisableAdsService>();
    // The fixed seed makes random picks repeat from run to run.
    std::shared_ptr<RewardsModel> rewards_ = std::make_shared<RewardsModel>(std::make_shared<utilities::RandomSource>(7));
    std::unique_ptr<RewardsController> controller_;
    std::vector<std::string> unlocks_;
    int spins_ = 0;
    // Declared last, so it is destroyed first, before the spin counter and the list its handlers
    // write to.
    engine::ConnectionList connections_;
};

// One row of the grant table. An empty slots list together with an empty index list means that the
// car was refused, and reported tells whether an unlock was announced.
struct CarGrantCase {
    const char* name;
    bool ownedCar;
    bool special;
    bool claimIfDuplicate;
    std::vector<std::string> slots;
    std::vector<int> inventoryCarIndexes;
    bool reported;
};

class CarGrant : public RewardsFixture, public ::testing::WithParamInterface<CarGrantCase> {};

TEST_P(CarGrant, GoesToASpecialSlotOrTheInventory) {
    const CarGrantCase& c = GetParam();
    PurchaseInfo info{PurchaseType::Specific, RewardSource::DailyReward, RewardSource::None, nullptr, true};
    // The last two arguments come from the row: whether the car goes to a special slot, and
    // whether a car already held may be granted again.
    rewards_->ClaimReward(CarItem(c.ownedCar ? owned_ : newCar_), info, true, c.special, c.claimIfDuplicate);
    const std::vector<std::string> expectedSlots(c.slots);
    EXPECT_EQ(garage_->slots, expectedSlots);
    std::vector<int> indexes;
    for (const auto& item : lootboxes_->InventoryItems) indexes.push_back(item.CarIndex);
    EXPECT_EQ(indexes, c.inventoryCarIndexes);
    const std::string car = c.ownedCar ? "car_owned" : "car_new";
    // A refused car must leave no report either. A granted one reports its ID and the purchase
    // text, for example "car_new specific_daily_reward_free".
    EXPECT_EQ(unlocks_, c.reported ? std::vector<std::string>{car + " specific_daily_reward_free"} : std::vector<std::string>{});
}

// The new car without a special slot lands in the inventory as index 2. The owned car is refused
// unless duplicates are allowed, and then it gets a slot like a new one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarGrant,
    ::testing::Values(CarGrantCase{"NewCarToSpecialSlot", false, true, false, {"car_new bought"}, {}, true},
                      CarGrantCase{"NewCarToInventory", false, false, false, {}, {2}, true},
                      CarGrantCase{"OwnedCarRefused", true, true, false, {}, {}, false},
                      CarGrantCase{"OwnedCarAgainWhenAllowed", true, true, true, {"car_owned bought"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardsFixture, EachOtherKindReachesItsOwner) {
    auto lootbox = std::make_shared<progressionservices::DonateLootboxConfig>();
    PurchaseInfo info;
    info.AdditionalRewardSource = RewardSource::CaseStore;
    rewards_->ClaimReward(lootbox, info, false, false, false);
    ASSERT_EQ(lootboxes_->InventoryItems.size(), 1u);
    EXPECT_EQ(lootboxes_->InventoryItems[0].Lootbox, lootbox);
    // The source stored with the lootbox comes from AdditionalRewardSource, the one field set on
    // this purchase.
    EXPECT_EQ(lootboxes_->InventoryItems[0].Source, RewardSource::CaseStore);
    EXPECT_EQ(spins_, 1);

    rewards_->ClaimReward(std::make_shared<ClaimableItemDisableAdsConfig>(), info, false, false, false);
    EXPECT_TRUE(ads_->AreAdsDisabled());

    // A null item and a kind the dispatch does not know change nothing.
    rewards_->ClaimReward(nullptr, info, false, false, false);
    rewards_->ClaimReward(std::make_shared<ClaimableItemConfig>(), info, false, false, false);
    // The count is still the one lootbox from the first claim, so neither of the last two calls
    // added anything.
    EXPECT_EQ(lootboxes_->InventoryItems.size(), 1u);
    EXPECT_TRUE(garage_->slots.empty());
}

TEST_F(RewardsFixture, CurrencyGrantsReachTheBalanceWithOrWithoutAnEvent) {
    // A separate currency model over the same lists and data, kept in the test so that its event
    // and balance can be read directly.
    auto currency = std::make_shared<currency::CurrencyModel>(currencies_, data_);
    RewardsModel rewards(std::make_shared<utilities::RandomSource>(1));
    // The pointer has a deleter that does nothing, because the rewards model lives on the stack.
    // It is declared before the controller and so outlives it. The fixture's own controller
    // listens to a different rewards model, so each amount is granted once.
    RewardsController controller(std::shared_ptr<RewardsModel>(&rewards, [](RewardsModel*) {}), currency, garage_,
                                 nullptr, lootboxes_, ads_);
    std::vector<float> events;
    engine::Connection changed =
        currency->CurrencyAmountChanged.Connect([&](config::CurrencyType, float amount) { events.push_back(amount); });
    rewards.ClaimReward(Currency(250.0f), PurchaseInfo::Empty(), false, false, false);
    RandomElementsConfig wheel;
    wheel.Configs.push_back({5, Currency(100.0f)});
    // Starts at a value that is neither an index nor the -1 used for no pick, so the 0 below
    // proves that the call wrote it.
    int selected = -2;
    EXPECT_NE(rewards.ClaimRandomReward(wheel, PurchaseInfo::Empty(), selected), nullptr);
    EXPECT_EQ(selected, 0);
    // Both grants are in the balance, 250 + 100 = 350, although just the first one raised an
    // event.
    EXPECT_FLOAT_EQ(currency->GetCurrencyAmount(config::CurrencyType::SoftCurrency), 350.0f);
    // The random pick grants silently; the spinning panel refreshes the balance itself.
    EXPECT_EQ(events, (std::vector<float>{250.0f}));
}

TEST_F(RewardsFixture, RandomPicksOverNothingPickNothing) {
    // Starts at 0 so that the -1 for an empty list has to come from the call.
    int selected = 0;
    EXPECT_EQ(rewards_->ClaimRandomReward(RandomElementsConfig{}, PurchaseInfo::Empty(), selected), nullptr);
    EXPECT_EQ(selected, -1);

    RandomElementsConfig zero;
    // A weight of zero makes the total zero, and the pick must still return the single entry
    // instead of nothing.
    zero.Configs.push_back({0, CarItem(newCar_)});
    EXPECT_NE(rewards_->ClaimRandomReward(zero, PurchaseInfo::Empty(), selected), nullptr);
    EXPECT_EQ(selected, 0);
    // A random car goes to the inventory; an Empty purchase reports the empty type text.
    EXPECT_EQ(lootboxes_->InventoryItems.size(), 1u);
    EXPECT_EQ(unlocks_, (std::vector<std::string>{"car_new "}));
}

TEST_F(RewardsFixture, PackItemsAreGrantedInOrderAsPurchasedSpecialSlotCars) {
    menuservices::DonatePackConfig pack;
    pack.ItemPanel.Items = {CarItem(newCar_), std::make_shared<ClaimableItemDisableAdsConfig>(), CarItem(MakeCar("car_z"))};
    rewards_->ClaimPurchasedPack(pack, PurchaseInfo::Empty(), false);
    // The cars arrive as bought although the purchase is Empty, and in pack order with the ad
    // removal between them. car_z is not in the display order, which does not matter for a special
    // slot.
    EXPECT_EQ(garage_->slots, (std::vector<std::string>{"car_new bought", "car_z bought"}));
    EXPECT_TRUE(ads_->AreAdsDisabled());
}

struct TextCase {
    PurchaseInfo info;
    std::string text;
};

// The text joins the purchase type, then the reward source or, when there is none, the currency
// ID, then "free" when the last flag is set. With PlusButton and gems together the source wins, so
// "gems" does not appear. Random with neither source nor currency is just "random", without a
// trailing underscore.
TEST(PurchaseInfoText, BuildsTheAnalyticsTextAndNeverThrows) {
    auto gems = std::make_shared<config::CurrencyConfig>(config::CurrencyConfig{config::CurrencyType::HardCurrency, "", "gems"});
    const std::vector<TextCase> cases = {
        {{PurchaseType::Specific, RewardSource::DailyReward, RewardSource::None, nullptr, true}, "specific_daily_reward_free"},
        {{PurchaseType::Random, RewardSource::RewardCase, RewardSource::None, nullptr, false}, "random_reward_case"},
        {{PurchaseType::Specific, RewardSource::None, RewardSource::None, gems, false}, "specific_gems"},
        {{PurchaseType::Random, RewardSource::None, RewardSource::None, nullptr, false}, "random"},
        {{PurchaseType::Specific, RewardSource::PlusButton, RewardSource::None, gems, true}, "specific_plus_button_free"},
        {PurchaseInfo::Empty(), ""},
        {{static_cast<PurchaseType>(9), static_cast<RewardSource>(42), RewardSource::None, nullptr, false}, "_"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.info.ToString(), c.text);
    EXPECT_EQ(ToAnalyticString(RewardSource::BalanceDeficit), "balance_deficit");
}

}  // namespace
}  // namespace core::rewards
