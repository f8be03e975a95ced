/*
 * Builds the global scope with the car installer and claims a car through the core reward model,
 * to show that the parts find each other through the container alone. The claim goes from the
 * reward model through the reward controller to the car receiver, which puts the car into a
 * special slot, and the saver stores that slot. The saved data has to be filled before the scope
 * is built, because the car model loads from it.
 */
#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "core/rewards/RewardsController.h"
#include "engine/di/LifetimeScope.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/cars/CarsInstaller.h"
#include "tests/gameplay/cars/CarsTestData.h"

namespace gameplay::cars {
namespace {

using engine::di::Lifetime;
using engine::di::Resolver;

// The global scope as the game builds it, with the reward dispatch of the core.
TEST(CarsInstaller, RewardCarsLandInSavedSpecialSlotsOfTheGlobalScope) {
    testing::CarsTestData cars;
    auto data = cars.NewData();
    const CarSlotRecord saved{1, true, true, "slot_1", "", ""};
    // No equipped id is stored with it, so the model has to pick slot_1 by itself, since slot_0 is
    // empty.
    data->SetString("CarSlot_slot_1", saved.ToJson().dump());
    auto gameConfig = std::make_shared<core::config::GameConfig>();
    gameConfig->CarSelectionConfig = cars.config;
    gameConfig->CurrencyConfigList = cars.currencies;

    engine::di::ContainerBuilder builder;
    builder.RegisterInstance(data);
    builder.RegisterInstance(gameConfig);
    builder.RegisterInstance(cars.vehicles);
    builder.Register<core::rewards::RewardsModel>(Lifetime::Singleton, [](Resolver&) {
        return std::make_shared<core::rewards::RewardsModel>(nullptr);
    });
    builder.RegisterEntryPoint<core::rewards::RewardsController>([](Resolver& r) {
        // The receiver is looked up with TryResolve, so a scope without the car installer gets
        // null here instead of failing. It is found in this test although InstallGlobal is called
        // later, because this function runs with a resolver and not at registration.
        return std::make_shared<core::rewards::RewardsController>(
            r.Resolve<core::rewards::RewardsModel>(), nullptr, r.TryResolve<core::rewards::ICarRewardReceiver>(), nullptr,
            nullptr, nullptr);
    });
    CarsInstaller::InstallGlobal(builder);
    auto scope = engine::di::LifetimeScope::Build(std::move(builder));

    auto model = scope->Resolve<CarSelectionModel>();
    EXPECT_EQ(model->EquippedCarSlotId(), "slot_1");
    EXPECT_EQ(model->EquippedCar(), cars.config->CarConfigs[1]);

    auto item = std::make_shared<core::rewards::ClaimableItemCarConfig>();
    item->CarConfig = cars.config->CarConfigs[2];
    auto rewards = scope->Resolve<core::rewards::RewardsModel>();
    rewards->ClaimReward(item, core::rewards::PurchaseInfo::Empty(), false, true, false);
    // Already owned now, so a second claim without claimIfDuplicate grants nothing.
    rewards->ClaimReward(item, core::rewards::PurchaseInfo::Empty(), false, true, false);
    // One slot after two claims shows both that the first was delivered and that the second was
    // refused.
    ASSERT_EQ(model->SpecialSlots().size(), 1u);
    // A rewarded car is unlocked but not marked as purchased, and it starts with its free rows:
    // mask 5 for the wheels and mask 1 for the spoiler.
    const CarSlotRecord expected{2, true, false, "specialslot0", "Wheel2__5|Spoil2__1", ""};
    EXPECT_EQ(data->GetString("CarSlot_specialslot0"), expected.ToJson().dump());
}

}  // namespace
}  // namespace gameplay::cars
