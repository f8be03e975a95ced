#include <gtest/gtest.h>

#include "vehicle/car/ArcadeEngine.h"
#include "vehicle/car/ArcadeTransmission.h"

namespace vehicle {
namespace {

TEST(ArcadeTransmission, ShiftsAtMostOneGearPerStep) {
    ArcadeTransmission box;
    box.Update(40.0f);
    EXPECT_EQ(box.CurrentGear(), 1);
    EXPECT_EQ(box.CurrentGearName(), "1");
    box.Update(40.0f);
    box.Update(40.0f);
    EXPECT_EQ(box.CurrentGear(), 3);
    box.Update(40.0f);
    EXPECT_EQ(box.CurrentGear(), 4);
    box.Update(40.0f);
    EXPECT_EQ(box.CurrentGear(), 4);
}

TEST(ArcadeTransmission, ExactThresholdsHoldUpAndShiftDown) {
    ArcadeTransmission box;
    box.Update(5.0f);
    box.Update(11.111112f);  // equal to gear 1's top: no shift up
    EXPECT_EQ(box.CurrentGear(), 1);
    box.Update(15.0f);
    EXPECT_EQ(box.CurrentGear(), 2);
    box.Update(11.111112f);  // equal to gear 1's top: shift down
    EXPECT_EQ(box.CurrentGear(), 1);
    box.Update(0.0f);
    EXPECT_EQ(box.CurrentGear(), 0);
    EXPECT_EQ(box.CurrentGearName(), "R");
}

TEST(ArcadeTransmission, ProgressWithinGearAndReverse) {
    ArcadeTransmission box;
    box.SetMinSpeed(-10.0f);
    box.Update(-5.0f);
    EXPECT_EQ(box.CurrentGear(), 0);
    EXPECT_FLOAT_EQ(box.GearProgress(), 0.5f);
    box.Update(5.5555556f);
    EXPECT_EQ(box.CurrentGear(), 1);
    EXPECT_NEAR(box.GearProgress(), 0.5f, 1e-6f);
}

TEST(ArcadeEngine, RpmRisesTowardTheGearTargetAtInertia) {
    ArcadeEngine engine;
    // Gear 1 at zero progress: MinRpm whatever the throttle.
    engine.Update(1, 0.0f, 1.0f, true, 0.02f);
    EXPECT_FLOAT_EQ(engine.Rpm(), 100.0f);
    for (int i = 0; i < 100; ++i) engine.Update(1, 0.0f, 1.0f, true, 0.02f);
    EXPECT_FLOAT_EQ(engine.Rpm(), 1200.0f);
    // Gear 3, full throttle, half-way: base = 1200 + 5800 × 2/3, target half-way to 7000.
    for (int i = 0; i < 100; ++i) engine.Update(3, 0.5f, 1.0f, true, 0.02f);
    const float base = 1200.0f + 5800.0f * (2.0f / 3.0f);
    EXPECT_NEAR(engine.Rpm(), base + (7000.0f - base) * 0.5f, 0.5f);
    // Throttle off in gear 3: the target drops and rpm falls at Gravity.
    const float before = engine.Rpm();
    engine.Update(3, 0.0f, 0.0f, true, 0.02f);
    EXPECT_FLOAT_EQ(engine.Rpm(), before - 100.0f);
}

TEST(ArcadeEngine, AirborneFullThrottleFluttersBetweenStableAndMaxRpm) {
    ArcadeEngine engine;
    for (int i = 0; i < 200; ++i) engine.Update(0, 0.0f, 1.0f, false, 0.02f);
    float low = 1e9f;
    float high = 0.0f;
    for (int i = 0; i < 40; ++i) {  // 0.8 s: two flutter periods of 0.4 s
        engine.Update(0, 0.0f, 1.0f, false, 0.02f);
        low = std::min(low, engine.Rpm());
        high = std::max(high, engine.Rpm());
    }
    EXPECT_GE(low, 6700.0f);
    EXPECT_LE(high, 7000.0f);
    EXPECT_GT(high - low, 250.0f);
    // Releasing the throttle resets the flutter and the rpm falls toward idle.
    engine.Update(0, 0.0f, 0.0f, false, 0.02f);
    EXPECT_LT(engine.Rpm(), 7000.0f);
    for (int i = 0; i < 200; ++i) engine.Update(0, 0.0f, 0.0f, false, 0.02f);
    EXPECT_FLOAT_EQ(engine.Rpm(), 1200.0f);
}

}  // namespace
}  // namespace vehicle
