/*
 * Checks the text that stores a car's tuning, by building real cars, changing them through their
 * customizer and comparing the saved string exactly. The text is an entry count followed by three
 * fields per entry, all separated by bars: table id, row and payload. An empty payload means the
 * row's own default, which is why double bars are so common. Damaged text, remembered state and
 * the separate string of unlocked rows are covered too. The ids come from the vehicle JSON files,
 * so changing one there breaks the literals here.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/ArcadeVehicleStateService.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "vehicle/tables/UnlockedTuning.h"

namespace vehicle {
namespace {

// Table ids of assets/vehicles/vehicle_starter.json, in the tuning string's order.
constexpr const char* kStarterStock =
    "8|oHQGv6gF|0||Oqn7GgCQ|0||6UqMX1jF|0||8FxKLDmi|0||a2oS-n6p|0||D2VdB3xH|0||MToGfzVA|0||-pw-q-ju|0|";

class TuningString : public ::testing::Test {
protected:
    std::unique_ptr<VehicleInstance> Build(const std::string& id) {
        const auto config = VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + id + ".json");
        return ArcadeVehicleBuilder(config, world_).Build();
    }
    // Uses a new service for every call, so the text can only come from the car's present state
    // and not from something an earlier Load remembered.
    static std::string Save(VehicleInstance& car) {
        ArcadeVehicleStateService service(car.Config(), car.Customizer());
        return service.Save();
    }
    static void Load(VehicleInstance& car, const std::string& text) {
        ArcadeVehicleStateService service(car.Config(), car.Customizer());
        service.Load(text);
    }

    // Shared by all cars of one test. As a fixture member it is destroyed after the test body, so
    // it outlives the cars, which are locals there.
    engine::physics::PhysicsWorld world_;
};

TEST_F(TuningString, AFreshStarterSavesEveryStockRowWithEmptyPayloads) {
    auto car = Build("vehicle_starter");
    EXPECT_EQ(Save(*car), kStarterStock);
}

TEST_F(TuningString, TunedStarterWritesPayloadsAndLoadsBackToTheSameState) {
    auto car = Build("vehicle_starter");
    const ArcadeVehicleConfig& c = car->Config();
    ArcadeVehicleCustomizer& customizer = car->Customizer();
    customizer.Apply(*c.Acceleration->Item(1));
    // Saved as FF00804C: 1.0 gives FF, 0.0 gives 00, 0.5 × 255 = 127.5 goes to the even 128, which
    // is 80, and the alpha gives 76, which is 4C.
    customizer.Apply<engine::Color>(*c.BodyColor->Item(2), engine::Color(1.0f, 0.0f, 0.5f, 0.3f));
    customizer.Apply<float>(*c.FrontRestLength->Item(0), 0.8f);
    // Saving rounds to three places and writes 1.235 without checking the range. The limit is
    // applied when the text is loaded.
    customizer.Apply<float>(*c.RearRestLength->Item(0), 1.2346f);  // outside Max 1.0 when read back
    customizer.Apply(*c.Wheel->Item(1));
    customizer.Apply(*c.Visuals[0]->Item(2));
    const std::string text = Save(*car);
    EXPECT_EQ(text,
              "8|oHQGv6gF|1||Oqn7GgCQ|0||6UqMX1jF|0|0.8|8FxKLDmi|0|1.235|a2oS-n6p|1||D2VdB3xH|2|FF00804C|"
              "MToGfzVA|0||-pw-q-ju|2|");

    // Loading into a second, untouched car proves that the state travels through the text alone.
    auto copy = Build("vehicle_starter");
    Load(*copy, text);
    EXPECT_FLOAT_EQ(copy->Car().GetAccelerationConfig().MaxSpeed, c.Acceleration->Item(1)->Value().MaxSpeed);
    EXPECT_FLOAT_EQ(copy->Car().FrontWheels()[0].RestLength(), 0.8f);
    // 1.235 is above the row's Max of 1.0, so the row's default comes back.
    EXPECT_FLOAT_EQ(copy->Car().RearWheels()[0].RestLength(), 0.76f);
    EXPECT_FLOAT_EQ(copy->Car().FrontWheels()[1].Radius(), c.Wheel->Item(1)->Value().Radius);
    EXPECT_NEAR(copy->Customizer().BodyColor().b, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(copy->Customizer().BodyColor().a, 76.0f / 255.0f, 1e-6f);  // 0.3 × 255 = 76.5, ties to even
    EXPECT_EQ(copy->Customizer().VisualHubs()[0].Material, "carbon");
    // Differs from the first text in one place: the refused rear rest length is back at its
    // default, so its payload is now empty.
    EXPECT_EQ(Save(*copy), "8|oHQGv6gF|1||Oqn7GgCQ|0||6UqMX1jF|0|0.8|8FxKLDmi|0||a2oS-n6p|1||D2VdB3xH|2|FF00804C|"
                           "MToGfzVA|0||-pw-q-ju|2|");
}

TEST_F(TuningString, EveryBodyPartTableKeepsItsRow) {
    auto car = Build("vehicle_brute");
    const ArcadeVehicleConfig& c = car->Config();
    car->Customizer().Apply(*c.Visuals[0]->Item(1));
    car->Customizer().Apply(*c.Visuals[1]->Item(1));
    const std::string text = Save(*car);
    EXPECT_EQ(text, "9|t_P7MqQP|0||tSg-8q6c|0||6ZbE4Z-E|0||9po3-iBx|0||c-mYAanJ|0||Rq7JnDBC|0||xtIQhMf3|0||"
                    "x5-WwSZm|1||KA_bBAM1|1|");
    auto copy = Build("vehicle_brute");
    Load(*copy, text);
    EXPECT_EQ(Save(*copy), text);
    EXPECT_EQ(copy->Customizer().VisualHubs()[1].Material, "spikes");
}

TEST_F(TuningString, AStringWithOneBodyPartEntryStillLoads) {
    auto car = Build("vehicle_brute");
    // Entries are found by table id, not by position: this text leaves out most tables and names
    // the body part before the colour, the reverse of the saved order.
    Load(*car, "2|KA_bBAM1|1||Rq7JnDBC|1|");
    EXPECT_EQ(car->Customizer().VisualHubs()[1].Material, "spikes");
    EXPECT_EQ(car->Customizer().VisualHubs()[0].Mesh, "");
    EXPECT_FLOAT_EQ(car->Customizer().BodyColor().r, car->Config().BodyColor->Item(1)->Value().r);
}

TEST_F(TuningString, UnusableTextsApplyNothing) {
    auto car = Build("vehicle_starter");
    // Besides empty text and a zero count, these are an entry without its payload field, a count
    // of two with only one entry, a count that is no number and a negative count. One car serves
    // all cases, so the failure message prints the text that caused it.
    for (const char* text : {"", "0", "1|oHQGv6gF|1", "2|oHQGv6gF|1|", "x|oHQGv6gF|1|", "-1|oHQGv6gF|1|"}) {
        Load(*car, text);
        EXPECT_EQ(Save(*car), kStarterStock) << text;
    }
}

TEST_F(TuningString, BadEntriesAreSkippedOrFallBackToRowZero) {
    auto car = Build("vehicle_starter");
    // Unknown table, malformed id, malformed row, then row 99 of a 4-row table.
    Load(*car, "4|ZZZZZZZZ|1||bad|1||D2VdB3xH|x||D2VdB3xH|99|");
    EXPECT_EQ(Save(*car), kStarterStock);
    // A colour payload of 8 digits ending in 80 gives alpha 128/255.
    Load(*car, "1|D2VdB3xH|1|336699 80");
    EXPECT_FLOAT_EQ(car->Customizer().BodyColor().a, car->Config().BodyColor->Item(1)->Value().a);  // unreadable: default
    // The pairs of digits are red, green, blue and alpha: 33, 66, 99 and 80. Unlike the text with
    // a space in it, this one replaces the row's default colour.
    Load(*car, "1|D2VdB3xH|1|33669980");
    EXPECT_NEAR(car->Customizer().BodyColor().a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(car->Customizer().BodyColor().g, 0x66 / 255.0f, 1e-6f);
}

TEST_F(TuningString, StateMemoryAnswersTheGaragePanels) {
    auto car = Build("vehicle_starter");
    // The service is kept here instead of using the Load helper, because the lookups below ask
    // this same object what it loaded.
    ArcadeVehicleStateService service(car->Config(), car->Customizer());
    service.Load("1|6UqMX1jF|0|0.9");
    int index = -1;
    float length = 0.0f;
    ASSERT_TRUE(service.TryGetState(car->Config().FrontRestLength->Item(0)->Entry().Id, index, length));
    EXPECT_EQ(index, 0);
    EXPECT_FLOAT_EQ(length, 0.9f);
    // The text had no brake entry. The index still held 0 from the lookup before, so reading -1
    // afterwards shows that a failed lookup overwrites it.
    EXPECT_FALSE(service.TryGetIndex(car->Config().Brake->Item(0)->Entry().Id, index));
    EXPECT_EQ(index, -1);
}

TEST_F(TuningString, UnlockedTuningOfAFreshStarterHasTheFreeRows) {
    auto car = Build("vehicle_starter");
    const auto tables = car->Config().UnlockableTables();
    const std::string text = tables::UnlockedTuning::Write(tables::UnlockedTuning::Fresh(tables));
    // The number after each id is a bit mask of rows, with bit 0 for row 0, so 1 means that only
    // the first row is free.
    EXPECT_EQ(text, "a2oS-n6p1|-pw-q-ju1");
    EXPECT_EQ(tables::UnlockedTuning::Write(tables::UnlockedTuning::Read("a2oS-n6p7|-pw-q-ju5", tables)),
              "a2oS-n6p7|-pw-q-ju5");
    // The question mark spoils the second id, so that table falls back to its free rows, mask 1,
    // while the intact first entry keeps mask 7.
    EXPECT_EQ(tables::UnlockedTuning::Write(tables::UnlockedTuning::Read("a2oS-n6p7|-pw-q-j?5", tables)),
              "a2oS-n6p7|-pw-q-ju1");
}

}  // namespace
}  // namespace vehicle
