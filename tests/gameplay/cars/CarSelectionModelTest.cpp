/*
 * Checks how the car slots are loaded, equipped, filled, emptied and priced, and what reaches the
 * key-value data when the save controller listens. The model is built on the first call of Model()
 * or SavedModel() and reads its slots while being built, so a test first seeds data_ with JSON
 * slot records. Model() gives the model alone; SavedModel() also connects the tuning model and the
 * saver that write changes back. Model events are collected in log_ as an event name and a slot
 * id, so a test can compare their order and number, usually after clearing what its setup calls
 * left there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/cars/CarSlotsSaveController.h"
#include "gameplay/cars/TuningDataModel.h"
#include "tests/gameplay/cars/CarsTestData.h"

namespace gameplay::cars {
namespace {

using testing::CarsTestData;

// Builds the text through the same ToJson() that the production record uses, so a comparison with
// it checks the values and not the key names. A car id of -1 stands for an empty slot.
std::string Record(int carId, bool unlocked, bool purchased, const std::string& id, const std::string& unlockedTuning = "",
                   const std::string& equippedTuning = "") {
    return CarSlotRecord{carId, unlocked, purchased, id, unlockedTuning, equippedTuning}.ToJson().dump();
}

class CarSelectionFixture : public ::testing::Test {
protected:
    // Builds the model once and returns the same one afterwards, so keys put into data_ after the
    // first call are not seen by the loading.
    CarSelectionModel& Model() {
        if (!model_) {
            model_ = std::make_shared<CarSelectionModel>(cars_.config, data_, cars_.vehicles);
            for (auto* event : {&model_->CarSlotSelected, &model_->CarSlotEquipped, &model_->CarSlotUnlocked,
                                &model_->CarInSlotUpdated, &model_->CarSlotCreated}) {
                // The events share one type, so the name is found by comparing addresses. An event
                // added to the list above needs its own branch here, or it is logged as "created".
                const std::string name = event == &model_->CarSlotSelected   ? "selected"
                                         : event == &model_->CarSlotEquipped ? "equipped"
                                         : event == &model_->CarSlotUnlocked ? "unlocked"
                                         : event == &model_->CarInSlotUpdated ? "car"
                                                                              : "created";
                connections_.Add(event->Connect([this, name](CarSlot& slot) { log_.push_back(name + " " + slot.ID()); }));
            }
        }
        return *model_;
    }
    // The model with the save controller listening, as in the game.
    CarSelectionModel& SavedModel() {
        // The log handlers are connected before the saver exists, and the saver needs model_ to be
        // set. One call per test is enough: a second one would replace the tuning model and the
        // saver but keep the model.
        Model();
        tuning_ = std::make_shared<TuningDataModel>(cars_.currencies);
        saver_ = std::make_unique<CarSlotsSaveController>(model_, tuning_, data_);
        return *model_;
    }
    // The same object that the config holds, so tests can compare cars by pointer. The index is
    // not checked and must be 0, 1 or 2.
    std::shared_ptr<const core::config::CarConfig> Car(int index) const { return cars_.config->CarConfigs[index]; }

    CarsTestData cars_;
    std::shared_ptr<core::Data> data_ = cars_.NewData();
    std::shared_ptr<CarSelectionModel> model_;
    std::shared_ptr<TuningDataModel> tuning_;
    std::unique_ptr<CarSlotsSaveController> saver_;
    std::vector<std::string> log_;
    // Declared last and therefore destroyed first, while the model and the log that the handlers
    // write to still exist.
    engine::ConnectionList connections_;
};

// With no saved keys, slot_0 is unlocked by its config flag and gets equipped although it holds no
// car. The fallback choice stays in memory: neither a slot record nor the equipped id is written.
TEST_F(CarSelectionFixture, FirstRunEquipsTheFirstRegularSlotAndSavesNothing) {
    CarSelectionModel& model = Model();
    ASSERT_EQ(model.CarSlots().size(), 2u);
    EXPECT_TRUE(model.CarSlots()[0]->IsUnlocked());
    EXPECT_FALSE(model.CarSlots()[1]->IsUnlocked());
    EXPECT_FALSE(model.CarSlots()[0]->HasCar());
    EXPECT_EQ(model.EquippedCarSlotId(), "slot_0");
    EXPECT_EQ(model.SelectedCarSlotId(), "slot_0");
    EXPECT_TRUE(model.SpecialSlots().empty());
    EXPECT_FALSE(data_->HasKey("CarSlot_slot_0"));
    EXPECT_FALSE(data_->HasKey("EquippedSlot"));
    // A blank id and an unknown id both give null instead of an error.
    EXPECT_EQ(model.GetSlotById("  "), nullptr);
    EXPECT_EQ(model.GetSlotById("slot_9"), nullptr);
}

TEST_F(CarSelectionFixture, LoadsSavedSlotsWithTheirCarsAndTuning) {
    // In the tuning text each piece is a table id directly followed by a bit mask, and pieces are
    // joined by "|". "Spoil1__3" is therefore table "Spoil1__" with mask 3, which is rows 0 and 1.
    data_->SetString("CarSlot_slot_1", Record(1, true, true, "slot_1", "Wheel1__9|Spoil1__3", "eq"));
    data_->SetString("EquippedSlot", "slot_1");
    CarSelectionModel& model = Model();
    CarSlot* slot = model.GetSlotById("slot_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(model.EquippedCarSlot(), slot);
    EXPECT_EQ(model.EquippedCar(), Car(1));
    EXPECT_TRUE(slot->IsUnlocked());
    EXPECT_TRUE(slot->IsCarPurchased());
    EXPECT_EQ(slot->EquippedTuning, "eq");
    // The text keeps mask 9 as it was saved. The free row 2 counts as unlocked in the store items
    // below, but its bit is not added to the text.
    EXPECT_EQ(slot->UnlockedTuning, "Wheel1__9|Spoil1__3");
    // Mask 9 = rows 0 and 3; row 2 is free and so unlocked whatever the mask says.
    std::vector<bool> wheels;
    for (const StoreItemData& item : slot->WheelsStoreData.TuningItems) wheels.push_back(item.IsUnlocked());
    EXPECT_EQ(wheels, (std::vector<bool>{true, false, true, true}));
    ASSERT_EQ(slot->VisualTuningsStoreData.size(), 1u);
    EXPECT_EQ(slot->VisualTuningsStoreData[0].Type, "spoiler");
    EXPECT_TRUE(slot->VisualTuningsStoreData[0].TuningItems[1].IsUnlocked());
}

// One saved record for slot_0 that cannot be used as a whole, with what must still be playable
// after loading.
struct DamagedLoadCase {
    const char* name;
    std::string record;
    // False when the record cannot be read or its car index is outside the current list; the slot
    // itself exists in both cases.
    bool playsWithCar;
    std::string unlockedTables;  // the parsed states, rejoined
};

// The shared fixture has no parameter of its own, so the parameter interface is mixed in beside
// it.
class CarSlotDamagedLoad : public CarSelectionFixture, public ::testing::WithParamInterface<DamagedLoadCase> {};

TEST_P(CarSlotDamagedLoad, KeepsTheSlotAndItsRecord) {
    const DamagedLoadCase& c = GetParam();
    data_->SetString("CarSlot_slot_0", c.record);
    // The saver has to be listening here, otherwise the check that the record is unchanged could
    // not notice a write caused by loading.
    CarSelectionModel& model = SavedModel();
    CarSlot* slot = model.GetSlotById("slot_0");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->HasCar(), c.playsWithCar);
    // This is the joined state of the parsed tables, which may differ from the saved text. For
    // "Wheel1__9|Spoi!x" the wheel mask 9 survives and the spoiler table restarts at mask 1, its
    // free row 0.
    EXPECT_EQ(slot->GetFullTuningData(), c.unlockedTables);
    // Loading never writes the record back.
    EXPECT_EQ(data_->GetString("CarSlot_slot_0"), c.record);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarSlotDamagedLoad,
    ::testing::Values(
        // A damaged piece drops only its own table, which starts again from its free rows.
        DamagedLoadCase{"DamagedPiece", Record(1, true, false, "slot_0", "Wheel1__9|Spoi!x"), true, "Wheel1__9|Spoil1__1"},
        // States of tables the car does not have are kept and written back.
        DamagedLoadCase{"ForeignTable", Record(1, true, false, "slot_0", "Other___7|Wheel1__13"), true,
                        "Other___7|Wheel1__13|Spoil1__1"},
        // A car index from a longer car list plays as empty and stays saved as it was.
        DamagedLoadCase{"UnknownCarIndex", Record(7, true, true, "slot_0", "Wheel7__1"), false, ""},
        DamagedLoadCase{"NotJson", "{broken", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarSelectionFixture, SpecialSlotsLoadUpToTheFirstMissingKeyWithoutACap) {
    // Number 2 is left out on purpose: loading counts up from 0 and stops there, so specialslot3
    // is not loaded although its record exists.
    for (int i : {0, 1, 3}) {
        const std::string id = "specialslot" + std::to_string(i);
        data_->SetString("CarSlot_" + id, Record(2, true, false, id));
    }
    EXPECT_EQ(Model().SpecialSlots().size(), 2u);

    CarsTestData many;
    auto data = many.NewData();
    for (int i = 0; i < 105; ++i) {
        const std::string id = "specialslot" + std::to_string(i);
        data->SetString("CarSlot_" + id, Record(0, true, false, id));
    }
    CarSelectionModel manyModel(many.config, data, many.vehicles);
    EXPECT_EQ(manyModel.SpecialSlots().size(), 105u);
    // Numbering goes on after the loaded slots: 105 slots use the numbers 0 to 104, so the new one
    // gets 105.
    EXPECT_EQ(manyModel.CreateSpecialSlotForCar(many.config->CarConfigs[1], false).ID(), "specialslot105");
}

TEST_F(CarSelectionFixture, EquippedSlotNamingAnEmptyOrUnknownSlotFallsBackToASlotWithACar) {
    // Here slot_1 exists but is locked and empty, while "nowhere" matches no slot. Both must lead
    // to the one slot that holds a car.
    for (const char* equipped : {"slot_1", "nowhere"}) {
        data_ = cars_.NewData();
        // Without this reset Model() would return the model of the previous round, which was
        // loaded from the old data.
        model_.reset();
        data_->SetString("CarSlot_specialslot0", Record(2, true, false, "specialslot0"));
        data_->SetString("EquippedSlot", equipped);
        EXPECT_EQ(Model().EquippedCarSlotId(), "specialslot0") << equipped;
    }
}

TEST_F(CarSelectionFixture, FreshAssignmentUnlocksTheFreeRowsOnly) {
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_0");
    // Drops whatever loading and selecting have logged, so that the comparison below sees the
    // events of the assignment alone.
    log_.clear();
    model.AssignCarToSelectedSlot(0, Car(0), true);
    const CarSlot& slot = *model.GetSlotById("slot_0");
    // Rows 0 and 2 of the wheel table are free, which gives 1 + 4 = 5; the spoiler table has only
    // row 0 free, which gives 1.
    EXPECT_EQ(slot.UnlockedTuning, "Wheel0__5|Spoil0__1");
    std::vector<bool> wheels;
    for (const StoreItemData& item : slot.WheelsStoreData.TuningItems) wheels.push_back(item.IsUnlocked());
    EXPECT_EQ(wheels, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(log_, (std::vector<std::string>{"car slot_0"}));
    // Written out by hand, unlike the other comparisons, to pin the key names and their order in
    // the stored text. Record() would follow a renamed key and hide that old saves no longer load.
    EXPECT_EQ(data_->GetString("CarSlot_slot_0"),
              R"({"_assignedCarId":0,"_isUnlocked":true,"_isCarPurchased":true,"ID":"slot_0",)"
              R"("UnlockedTuning":"Wheel0__5|Spoil0__1","EquippedTuning":""})");
}

// The second assignment has to clear the lists first: items appended to those of car 0 would give
// eight wheels and two spoiler groups, and the tuning text would still name the tables of car 0.
TEST_F(CarSelectionFixture, AssigningOverAHeldCarReplacesItsStoreItems) {
    CarSelectionModel& model = Model();
    model.SelectCarSlotWithId("slot_0");
    model.AssignCarToSelectedSlot(0, Car(0), true);
    model.AssignCarToSelectedSlot(1, Car(1), true);
    const CarSlot& slot = *model.GetSlotById("slot_0");
    EXPECT_EQ(slot.WheelsStoreData.TuningItems.size(), 4u);
    EXPECT_EQ(slot.VisualTuningsStoreData.size(), 1u);
    EXPECT_EQ(slot.UnlockedTuning, "Wheel1__5|Spoil1__1");
}

TEST_F(CarSelectionFixture, SellPriceAddsTheUnlockedItemsInTheTuningCurrency) {
    CarSelectionModel& model = Model();
    model.SelectCarSlotWithId("slot_0");
    // An empty slot sells for nothing and has no currency, so a caller must expect a null currency
    // here.
    EXPECT_FLOAT_EQ(model.SelectedCarSlot()->GetSellPrice().Price, 0.0f);
    EXPECT_EQ(model.SelectedCarSlot()->GetSellPrice().CurrencyConfig, nullptr);
    model.AssignCarToSelectedSlot(0, Car(0), true);
    CarSlot& slot = *model.SelectedCarSlot();
    slot.WheelsStoreData.TuningItems[1].SetUnlocked(true);
    slot.WheelsStoreData.TuningItems[3].SetUnlocked(true);
    // The car gives 1000, and the bought wheels at 200 and 300 are added with the multiplier 0.5:
    // 1000 + 500 * 0.5 = 1250. The free rows are unlocked too but cost 0.
    EXPECT_FLOAT_EQ(slot.GetSellPrice().Price, 1250.0f);
    EXPECT_EQ(slot.GetSellPrice().CurrencyConfig, cars_.soft);
}

TEST_F(CarSelectionFixture, SellingTheEquippedCarEquipsThePreviouslyEquippedSlot) {
    data_->SetString("CarSlot_slot_0", Record(0, true, true, "slot_0"));
    data_->SetString("CarSlot_slot_1", Record(1, true, true, "slot_1"));
    CarSelectionModel& model = SavedModel();
    // No equipped id is saved, so the model starts on slot_0, the first slot with a car. Equipping
    // slot_1 makes slot_0 the previous slot that the sale falls back to.
    model.EquipCarSlotWithId("slot_1");
    model.SelectCarSlotWithId("slot_1");
    log_.clear();
    // Index -1 with a null car empties the selected slot, which is how a car is sold. The slot
    // stays unlocked, as the stored record below shows.
    model.AssignCarToSelectedSlot(-1, nullptr, false);
    // The slot is emptied before another is selected and equipped, so a listener of the first
    // event still runs before the switch is announced.
    EXPECT_EQ(log_, (std::vector<std::string>{"car slot_1", "selected slot_0", "equipped slot_0"}));
    EXPECT_EQ(model.EquippedCarSlotId(), "slot_0");
    EXPECT_EQ(data_->GetString("EquippedSlot"), "slot_0");
    EXPECT_EQ(data_->GetString("CarSlot_slot_1"), Record(-1, true, false, "slot_1"));
}

TEST_F(CarSelectionFixture, TestDriveLendsTheCarUnsavedAndTheResetGoesBack) {
    data_->SetString("CarSlot_slot_0", Record(0, true, true, "slot_0"));
    data_->SetString("CarSlot_slot_1", Record(-1, true, false, "slot_1"));
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_1");
    ASSERT_TRUE(model.TestDriveCarToSelectedSlot(2, Car(2)));
    EXPECT_EQ(model.EquippedCar(), Car(2));
    // The equipped id is stored during the test drive, but the slot's record still says empty.
    // After a restart the equipped slot then has no car, and the loading falls back to one that
    // does.
    EXPECT_EQ(data_->GetString("EquippedSlot"), "slot_1");
    EXPECT_EQ(data_->GetString("CarSlot_slot_1"), Record(-1, true, false, "slot_1"));

    log_.clear();
    EXPECT_TRUE(model.TryResetTestDrive());
    EXPECT_FALSE(model.GetSlotById("slot_1")->HasCar());
    EXPECT_FALSE(model.GetSlotById("slot_1")->IsOnTestDrive);
    EXPECT_EQ(model.EquippedCarSlotId(), "slot_0");
    EXPECT_EQ(log_, (std::vector<std::string>{"car slot_1", "selected slot_0", "equipped slot_0"}));
    // The first reset has ended the test drive, so a second call finds nothing to take back and
    // reports false.
    EXPECT_FALSE(model.TryResetTestDrive());
}

TEST_F(CarSelectionFixture, TestDriveIntoASlotHoldingACarIsRefused) {
    data_->SetString("CarSlot_slot_0", Record(0, true, true, "slot_0"));
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_0");
    log_.clear();
    // Lending a car here would overwrite the owned one, so the call returns false before it
    // changes the slot or raises an event.
    EXPECT_FALSE(model.TestDriveCarToSelectedSlot(2, Car(2)));
    EXPECT_EQ(model.GetSlotById("slot_0")->AssignedCar(), Car(0));
    EXPECT_FALSE(model.GetSlotById("slot_0")->IsOnTestDrive);
    EXPECT_TRUE(log_.empty());
}

TEST_F(CarSelectionFixture, QueriesSkipEmptySlotsAndLookAtSpecialSlotsFirst) {
    data_->SetString("CarSlot_slot_1", Record(1, true, true, "slot_1"));
    CarSelectionModel& model = Model();
    EXPECT_EQ(model.GetSlotWithCar("car_b"), model.GetSlotById("slot_1"));
    EXPECT_EQ(model.GetSlotWithCar("car_c"), nullptr);
    // From here on the same car sits in slot_1 and in a special slot, which shows the search order
    // and separates the counts below.
    CarSlot& special = model.CreateSpecialSlotForCar(Car(1), false);
    EXPECT_EQ(model.GetSlotWithCar("car_b"), &special);
    EXPECT_TRUE(model.CheckCarDuplicates(*Car(1)));
    EXPECT_FALSE(model.CheckCarDuplicates(*Car(0)));
    // Two slots hold a car, one of them was purchased because the special slot was created with
    // false, and both hold car_b, so there is one unique car.
    EXPECT_EQ(model.GetTotalCarsCount(), 2);
    EXPECT_EQ(model.GetPurchasedCarsCount(), 1);
    EXPECT_EQ(model.GetUniqueCarCount(), 1);
}

TEST_F(CarSelectionFixture, SpecialSlotsAreNumberedOnAndSaved) {
    for (int i : {0, 1, 2}) {
        const std::string id = "specialslot" + std::to_string(i);
        data_->SetString("CarSlot_" + id, Record(0, true, false, id));
    }
    CarSelectionModel& model = SavedModel();
    log_.clear();
    CarSlot& slot = model.CreateSpecialSlotForCar(Car(2), true);
    EXPECT_EQ(slot.ID(), "specialslot3");
    EXPECT_EQ(slot.AssignedCarId(), 2);
    EXPECT_TRUE(slot.IsUnlocked());
    // The slot is announced before its car is, so a listener of the second event can already know
    // the slot.
    EXPECT_EQ(log_, (std::vector<std::string>{"created specialslot3", "car specialslot3"}));
    EXPECT_EQ(data_->GetString("CarSlot_specialslot3"), Record(2, true, true, "specialslot3", "Wheel2__5|Spoil2__1"));
}

TEST_F(CarSelectionFixture, UnlockingASlotSavesIt) {
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_1");
    model.UnlockSelectedSlot();
    EXPECT_EQ(data_->GetString("CarSlot_slot_1"), Record(-1, true, false, "slot_1"));
}

TEST_F(CarSelectionFixture, UnlockTuningSetsAndClearsOneBitAndAsksForTheSave) {
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_0");
    model.AssignCarToSelectedSlot(0, Car(0), true);
    CarSlot& slot = *model.SelectedCarSlot();
    // Bit 5 adds 32 to mask 1 and gives 33. The spoiler table has only two rows, but the index is
    // checked against the 64 bits of the mask and not against the row count.
    tuning_->UnlockTuning(slot, testing::Id("Spoil0__"), 5, true);
    EXPECT_EQ(slot.UnlockedTuning, "Wheel0__5|Spoil0__33");
    // Clearing bit 2 takes 4 from mask 5 and leaves 1, even though row 2 is free. The other
    // table's mask must not change.
    tuning_->UnlockTuning(slot, testing::Id("Wheel0__"), 2, false);
    EXPECT_EQ(slot.UnlockedTuning, "Wheel0__1|Spoil0__33");
    EXPECT_EQ(data_->GetString("CarSlot_slot_0"), Record(0, true, true, "slot_0", "Wheel0__1|Spoil0__33"));

    // A table of another car and an index outside 0..63 change and save nothing.
    tuning_->UnlockTuning(slot, testing::Id("Wheel1__"), 1, true);
    tuning_->UnlockTuning(slot, testing::Id("Wheel0__"), 64, true);
    EXPECT_EQ(slot.UnlockedTuning, "Wheel0__1|Spoil0__33");

    // Assigning the field alone stores nothing; the explicit save call below is what writes it.
    slot.EquippedTuning = "tuned";
    tuning_->SaveCarSlotTuning(slot);
    EXPECT_EQ(data_->GetString("CarSlot_slot_0"), Record(0, true, true, "slot_0", "Wheel0__1|Spoil0__33", "tuned"));
}

// One call of UnlockTuning on a freshly assigned car 0, with the whole tuning text expected
// afterwards.
struct UnlockCase {
    const char* name;
    const char* table;
    int index;
    bool unlocked;
    const char* tuning;
    // How often a save is requested. Setting a bit that is already set still requests one; a
    // refused call requests none.
    int saves;
};

class TuningUnlocks : public CarSelectionFixture, public ::testing::WithParamInterface<UnlockCase> {};

// Car 0 starts with wheel mask 5 (rows 0 and 2 free) and spoiler mask 1.
TEST_P(TuningUnlocks, SetOrClearOneBitOrChangeAndSaveNothing) {
    CarSelectionModel& model = SavedModel();
    model.SelectCarSlotWithId("slot_0");
    model.AssignCarToSelectedSlot(0, Car(0), true);
    CarSlot& slot = *model.SelectedCarSlot();
    const std::string stored = data_->GetString("CarSlot_slot_0");
    int saves = 0;
    // Connected after the assignment so that only requests made by the call under test are
    // counted. The connection is declared after the counter it refers to and so goes away first.
    engine::Connection counted = tuning_->SaveCarUnlockedTuningRequest.Connect([&](CarSlot&) { ++saves; });
    tuning_->UnlockTuning(slot, testing::Id(GetParam().table), GetParam().index, GetParam().unlocked);
    EXPECT_EQ(slot.UnlockedTuning, GetParam().tuning);
    EXPECT_EQ(saves, GetParam().saves);
    if (GetParam().saves == 0) {
        EXPECT_EQ(data_->GetString("CarSlot_slot_0"), stored);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Masks, TuningUnlocks,
    ::testing::Values(UnlockCase{"SpoilerItemFive", "Spoil0__", 5, true, "Wheel0__5|Spoil0__33", 1},
                      UnlockCase{"LastBit", "Wheel0__", 63, true, "Wheel0__-9223372036854775803|Spoil0__1", 1},
                      UnlockCase{"LockABoughtItemAgain", "Wheel0__", 2, false, "Wheel0__1|Spoil0__1", 1},
                      UnlockCase{"AlreadySet", "Wheel0__", 0, true, "Wheel0__5|Spoil0__1", 1},
                      UnlockCase{"AnotherCarsTable", "Wheel1__", 1, true, "Wheel0__5|Spoil0__1", 0},
                      UnlockCase{"UnknownTable", "Nope0__", 1, true, "Wheel0__5|Spoil0__1", 0},
                      UnlockCase{"IndexAbove63", "Wheel0__", 64, true, "Wheel0__5|Spoil0__1", 0},
                      UnlockCase{"NegativeIndex", "Wheel0__", -1, true, "Wheel0__5|Spoil0__1", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay::cars
