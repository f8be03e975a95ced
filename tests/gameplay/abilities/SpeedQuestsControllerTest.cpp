#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/abilities/SpeedQuestsController.h"
#include "vehicle/car/DriveTest.h"
#include "vehicle/car/VehicleConfigLoader.h"

namespace gameplay::abilities {
namespace {

using core::gameplayevents::QuestKind;
using core::gameplayevents::SpeedQuestInfo;

// The starter car at full throttle on a flat plane reports its speed in km/h every frame,
// each report carrying the previous one, and the seconds of game time for the keep-speed
// quests (at half time scale, a quarter of the real frame).
TEST(SpeedQuests, ReportTheCarSpeedInKilometresPerHourWithThePreviousOne) {
    vehicle::DriveTest drive(vehicle::DriveTestLevel::FlatPlane(),
                             vehicle::VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) +
                                                                    "/vehicles/vehicle_starter.json"));
    auto clock = std::make_shared<engine::Clock>();
    clock->SetTimeScale(0.5f);
    auto gameTime = std::make_shared<core::gametime::GameTimeModel>(clock);
    auto quests = std::make_shared<core::gameplayevents::QuestEventBus>();
    std::vector<SpeedQuestInfo> reach;
    std::vector<float> keepSeconds;
    engine::Connection progress = quests->QuestValueProgress.Connect(
        [&](QuestKind kind, const core::gameplayevents::QuestInfo& info) {
            if (kind == QuestKind::ReachSpeed) reach.push_back(std::get<SpeedQuestInfo>(info));
            if (kind == QuestKind::KeepSpeedSeconds) keepSeconds.push_back(std::get<SpeedQuestInfo>(info).ProgressIncrement);
        });
    SpeedQuestsController speed(quests, drive.Car().Car(), gameTime);
    for (int i = 0; i < 100; ++i) {
        clock->BeginFrame(0.02f);
        drive.SetInput({0.0f, 1.0f, false});
        drive.FixedStep();
        speed.Tick();
    }
    ASSERT_EQ(reach.size(), 100u);
    EXPECT_EQ(reach[0].PreviousSpeed, 0.0f);
    for (std::size_t i = 1; i < reach.size(); ++i) EXPECT_EQ(reach[i].PreviousSpeed, reach[i - 1].CurrentSpeed);
    EXPECT_NEAR(reach.back().CurrentSpeed, drive.Car().Car().Velocity().Total * 3.6f, 1e-3f);
    EXPECT_GT(reach.back().CurrentSpeed, 20.0f);
    EXPECT_NEAR(keepSeconds.back(), 0.02f * 0.5f * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace gameplay::abilities
