/*
 * Checks three sets of rules of the tile mode: where a bot heads in each phase, how the colour
 * panel follows a language switch, and which configuration data is refused. The bot and language
 * tests extend the shared fixture and step its timers by hand to reach a phase before looking at
 * the result. The configuration cases need no world: each parses a JSON text and inspects the list
 * of problems.
 */
#include <nlohmann/json.hpp>

#include "core/Data.h"
#include "core/localization/LanguageUpdater.h"
#include "core/sdk/Language.h"
#include "engine/store/PreferenceStore.h"
#include "modes/colortiles/ColorTilesBotBrain.h"
#include "modes/colortiles/ColorTilesGameModeController.h"
#include "tests/modes/colortiles/ColorTilesFixture.h"

namespace modes::colortiles::testing {
namespace {

using State = ColorTilesRoundState;

// Steering that does not drive. Arrive raises the path's completion by hand, so the test decides
// when the bot has reached its target and can then read the next one.
class HandSteering final : public gameplay::bots::BotSteering {
public:
    using BotSteering::BotSteering;
    gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    void Arrive() { PathCompleted(); }
};

class ColorTilesBotTest : public ColorTilesFixture {
protected:
    gameplay::bots::BotLogicConfig logic;
    // Takes logic, which must be declared above it, and random, which the base fixture has already
    // built.
    HandSteering steering{logic, random};
    engine::Vec3 car{13.0f, 0.5f, 1.0f};
};

TEST_F(ColorTilesBotTest, WandersTileToTileThenHoldsTheNearestSafeTile) {
    // The brain exists before the round starts, so it takes part in the first phase. The car is
    // read through the callback, so later changes to it are seen.
    ColorTilesBotBrain brain(steering, Model(), [this] { return car; });
    Model().StartNewRound();
    // Accepts a point exactly one unit above a tile, for example {12, 1, 0} for the tile at x 12.
    // Exact comparison works because the same sum is formed on both sides.
    auto isTileTarget = [this](const engine::Vec3& target) {
        for (ColorTileView* tile : tiles) {
            if (tile->Position() + engine::Vec3{0, 1, 0} == target) return true;
        }
        return false;
    };
    EXPECT_TRUE(isTileTarget(steering.TargetPosition()));
    steering.Arrive();  // between rounds: on to another random tile
    EXPECT_TRUE(isTileTarget(steering.TargetPosition()));
    // Passes through both waiting phases and stops on the frame where the colour is named.
    Advance(config->TimeBetweenRounds + config->TimeBeforeColorReveal);
    ASSERT_EQ(Model().RoundState(), State::ColorReveal);
    ColorTileView* safe = Model().GetClosestCorrectTile(car);
    ASSERT_NE(safe, nullptr);
    // Computed once, from the car's place at this moment. Seen from x -50 another safe tile may be
    // nearer, so the later checks show that the choice is kept and not made again.
    const engine::Vec3 hold = safe->Position() + engine::Vec3{0, 1, 0};
    EXPECT_EQ(steering.TargetPosition(), hold);
    steering.Arrive();
    EXPECT_EQ(steering.TargetPosition(), hold);
    car = {-50.0f, 0.0f, 0.0f};  // pushed away: it still heads back to the same tile
    steering.Arrive();
    EXPECT_EQ(steering.TargetPosition(), hold);
    // The brain is disposed while the model and the steering it was given are still alive.
    brain.Dispose();
}

// Adds a language that tests can switch, with its settings held in memory. Each member is built
// from the one above it, so their order matters.
class ColorTilesLanguageTest : public ColorTilesFixture {
protected:
    core::Data data{engine::store::PreferenceStore::OpenInMemory()};
    std::shared_ptr<core::sdk::Language> language = std::make_shared<core::sdk::Language>(data, 10);
    std::shared_ptr<core::localization::LanguageUpdater> updater =
        std::make_shared<core::localization::LanguageUpdater>(language);
};

// The panel follows a language switch while a colour is named and after the fall; between
// rounds (panel cleared) a switch shows nothing.
TEST_F(ColorTilesLanguageTest, TheColourPanelSwitchesLanguageWhileAColourIsNamed) {
    // The fixture owns the model, so this pointer has an empty deleter; a normal one would delete
    // the model a second time.
    ColorTilesGameModeController controller(std::shared_ptr<ColorTilesModel>(&Model(), [](ColorTilesModel*) {}), updater);
    controller.Initialize();
    updater->ChangeLanguage(core::sdk::LanguageType::French);
    EXPECT_FALSE(controller.PanelShown());
    Advance(config->TimeBetweenRounds + config->TimeBeforeColorReveal);
    ASSERT_EQ(Model().RoundState(), State::ColorReveal);
    // The switch made while the panel was hidden still counts: the first text shown is already
    // French.
    EXPECT_EQ(controller.PanelText(), Model().SafeColor()->ColorName.Fr());
    updater->ChangeLanguage(core::sdk::LanguageType::German);
    EXPECT_EQ(controller.PanelText(), Model().SafeColor()->ColorName.De());
    // The fixture's round entry names the colour for 3 s, so this ends exactly at the fall.
    Advance(3.0f);
    ASSERT_EQ(Model().RoundState(), State::TilesHidden);
    updater->ChangeLanguage(core::sdk::LanguageType::English);
    EXPECT_EQ(controller.PanelText(), Model().SafeColor()->ColorName.En());
}

// One JSON text and the expected outcome. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct ConfigCase {
    const char* name;
    const char* json;
    const char* field;  // the field the refusal names; empty: accepted
};

class ColorTilesConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(ColorTilesConfigTest, RefusesDataTheModeCannotPlayNamingTheField) {
    std::vector<std::string> problems;
    ColorTilesGameModeConfig::FromJson(nlohmann::json::parse(GetParam().json), problems);
    if (std::string(GetParam().field).empty()) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // Exactly one problem is expected, so a refused case must break a single rule. The assertion
    // also guards the index below.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(GetParam().field), std::string::npos) << problems[0];
}


// The cases also show what is accepted: an empty ColorName, a round entry without ColorsCount, and
// a gap between round ids. In RoundsOutOfOrder the ids run 0, 4, 2, and the entry named is the
// third, where the order falls, not the jump to 4.
INSTANTIATE_TEST_SUITE_P(
    Data, ColorTilesConfigTest,
    ::testing::Values(
        ConfigCase{"Playable", R"({"TileConfigs": [{"ColorName": {"en": "Red"}}], "RoundConfigs": [{"RoundId": 0, "ColorsCount": 1}]})", ""},
        ConfigCase{"FirstRoundNotZero", R"({"TileConfigs": [{"ColorName": {}}], "RoundConfigs": [{"RoundId": 1, "ColorsCount": 1}]})",
                   "RoundConfigs[0].RoundId"},
        ConfigCase{"NoColoursCount", R"({"TileConfigs": [{"ColorName": {}}], "RoundConfigs": [{"RoundId": 0, "ColorsCount": 0}]})",
                   "RoundConfigs[0].ColorsCount"},
        ConfigCase{"NoColours", R"({"TileConfigs": [], "RoundConfigs": [{"RoundId": 0}]})", "TileConfigs"},
        ConfigCase{"NoRounds", R"({"TileConfigs": [{"ColorName": {}}]})", "RoundConfigs"},
        ConfigCase{"RoundsOutOfOrder",
                   R"({"TileConfigs": [{"ColorName": {}}], "RoundConfigs": [{"RoundId": 0}, {"RoundId": 4}, {"RoundId": 2}]})",
                   "RoundConfigs[2].RoundId"},
        ConfigCase{"NegativeHiddenTime",
                   R"({"TileConfigs": [{"ColorName": {}}], "TimeOfHiddenTiles": -1, "RoundConfigs": [{"RoundId": 0}]})",
                   "TimeOfHiddenTiles"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

}  // namespace
}  // namespace modes::colortiles::testing
