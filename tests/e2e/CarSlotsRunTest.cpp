/*
 * Runs the launcher headless for 120 frames on an emptied data folder, then opens the preference
 * file left there and checks the JSON record stored for the first car slot. The game must be gone
 * before the file is read, so the checks see what a later start would load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameLauncher.h"
#include "engine/json/JsonRead.h"
#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

TEST(CarSlotsRun, FirstHeadlessRunPutsTheFreeStarterCarIntoTheFirstSlot) {
    const fs::path dataDir = fs::path(CP_TEST_BINARY_DIR) / "data_car_slots";
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);

    app::LaunchOptions options;
    options.headless = true;
    options.frames = 120;
    options.dataDir = dataDir.string();
    {
        // The inner block destroys the game before the store is opened below, so nothing is read
        // from live state.
        app::GameLauncher::Failure failure;
        auto game = app::GameLauncher::Create(options, failure);
        ASSERT_TRUE(game) << failure.message;
        EXPECT_EQ(game->Run(), 0);
    }

    auto store = engine::store::PreferenceStore::Open(dataDir / engine::store::PreferenceStore::kDefaultFileName);
    ASSERT_TRUE(store);
    // The fallback 0 differs from the expected 1, so a missing key fails as well.
    EXPECT_EQ(store->GetInt("SaveVersion", 0), 1);
    ASSERT_TRUE(store->HasKey("CarSlot_slot_0"));
    const engine::json::ParseResult record = engine::json::Parse(store->GetString("CarSlot_slot_0", ""));
    ASSERT_TRUE(record.Ok()) << record.error;
    std::vector<std::string> members;
    for (const auto& [name, value] : record.value.items()) members.push_back(name);
    // Two ordered lists are compared, so an added, missing, renamed or reordered member fails.
    EXPECT_EQ(members, (std::vector<std::string>{"_assignedCarId", "_isUnlocked", "_isCarPurchased", "ID",
                                                 "UnlockedTuning", "EquippedTuning"}));
    EXPECT_EQ(record.value["_assignedCarId"], 0);
    EXPECT_EQ(record.value["_isUnlocked"], true);
    EXPECT_EQ(record.value["_isCarPurchased"], false);
    EXPECT_EQ(record.value["ID"], "slot_0");
    // Only the free car is in a slot, and the per-car keys of old saves are gone.
    EXPECT_FALSE(store->HasKey("CarSlot_slot_1"));
    EXPECT_FALSE(store->HasKey("CarSlot_specialslot0"));
    EXPECT_FALSE(store->HasKey("UnlockedCar_0"));
}

}  // namespace
