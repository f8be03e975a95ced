/*
 * Checks the data side of bots without a physics world: which car each bot gets, which settings
 * count as valid, how names are put together and how pools are read from JSON. Faults are not
 * thrown but gathered as strings that carry the path of the bad field, and the tests search those
 * strings. The loader tests write small files into a scratch directory first, then load a pool
 * that refers to flip and name files by id.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/bots/BotCarChooser.h"
#include "gameplay/bots/BotConfigLoader.h"

namespace gameplay::bots {
namespace {

// A substring match, so tests pin the field's path and stay free of the rest of the wording. An
// empty list mentions nothing.
bool Mentions(const std::vector<std::string>& problems, const std::string& field) {
    for (const std::string& problem : problems) {
        if (problem.find(field) != std::string::npos) return true;
    }
    return false;
}

// Gives each car a distinct id, car0, car1 and so on, so a draw can be recognised later. The count
// must not be negative, as the cast would turn it into a huge size.
std::vector<BotCarConfig> Pool(int count) {
    std::vector<BotCarConfig> pool(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) pool[static_cast<std::size_t>(i)].VehicleConfigId = "car" + std::to_string(i);
    return pool;
}

TEST(BotCarChooser, EveryPoolCarOnceInRandomOrderThenThePoolInOrder) {
    const std::vector<BotCarConfig> pool = Pool(3);
    std::set<std::vector<std::string>> firstThreeOrders;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        core::utilities::RandomSource random(seed);
        BotCarChooser chooser(pool);
        std::vector<std::string> chosen;
        // Seven draws from a pool of three cover the shuffled round, one full round in pool order
        // and the first step of the next, which shows the wrap back to car0.
        for (int bot = 0; bot < 7; ++bot) chosen.push_back(chooser.Next(random)->VehicleConfigId);
        // A set drops repeats, so a size of three proves that no car came up twice in the first
        // round.
        const std::set<std::string> firstThree(chosen.begin(), chosen.begin() + 3);
        EXPECT_EQ(firstThree.size(), 3u);
        EXPECT_EQ(chosen[3], "car0");
        EXPECT_EQ(chosen[4], "car1");
        EXPECT_EQ(chosen[5], "car2");
        EXPECT_EQ(chosen[6], "car0");
        firstThreeOrders.insert({chosen.begin(), chosen.begin() + 3});
    }
    // Three cars have six possible orders; the 20 fixed seeds must produce at least three of them.
    EXPECT_GT(firstThreeOrders.size(), 2u);  // the order is drawn, not fixed
}

TEST(BotCarChooser, AnEmptyPoolGivesNoCar) {
    const std::vector<BotCarConfig> pool;
    core::utilities::RandomSource random;
    BotCarChooser chooser(pool);
    // Callers must test for null before they use the car; validation reports the empty pool
    // separately.
    EXPECT_EQ(chooser.Next(random), nullptr);
    EXPECT_TRUE(Mentions(BotCarConfigList{}.Validate(), "BotCarConfigList.BotConfigs"));
}

TEST(BotCarConfig, AMissingAlternativeFallsBackToTheCarsOwnVehicle) {
    BotCarConfig car;
    car.VehicleConfigId = "vehicle_starter";
    // The flag alone is not enough: until an alternative id is set, the car's own id is used. With
    // the id set but the flag off, the own id wins again.
    car.UseAlternativeVehicleConfig = true;
    EXPECT_EQ(car.VehicleConfig(), "vehicle_starter");
    car.AlternativeVehicleConfigId = "vehicle_rocket";
    EXPECT_EQ(car.VehicleConfig(), "vehicle_rocket");
    car.UseAlternativeVehicleConfig = false;
    EXPECT_EQ(car.VehicleConfig(), "vehicle_starter");
}

TEST(BotConfigValidate, DefaultsFitAndEachBadFieldIsNamed) {
    EXPECT_TRUE(BotLogicConfig{}.Validate().empty());
    EXPECT_TRUE(FlipOverConfig{}.Validate().empty());
    BotLogicConfig logic;
    logic.MaxAccelerationInput = 2.0f;
    logic.StopDuration = -1.0f;
    // Every ordered comparison with NaN is false, so a check that merely looks for values below or
    // above the limits would let it pass.
    logic.UnstuckingSpeed = std::nanf("");
    const std::vector<std::string> problems = logic.Validate();
    // Exactly three shows both that checking goes on after the first fault and that the untouched
    // defaults add none.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(Mentions(problems, "BotLogicConfig.MaxAccelerationInput"));
    EXPECT_TRUE(Mentions(problems, "BotLogicConfig.StopDuration"));
    EXPECT_TRUE(Mentions(problems, "BotLogicConfig.UnstuckingSpeed"));
    BotCarConfigList list;
    // A default entry has no vehicle, and the list has no name roots, so both are reported beside
    // the bad angle. Nested problems carry the whole path, including the entry's index.
    list.BotConfigs.emplace_back();
    list.BotConfigs[0].CarFlipOverConfig.AngleThreshold = 200.0f;
    const std::vector<std::string> listProblems = list.Validate();
    EXPECT_TRUE(Mentions(listProblems, "BotCarConfigList.BotConfigs[0]._vehicleConfig"));
    EXPECT_TRUE(Mentions(listProblems, "BotCarConfigList.BotConfigs[0].CarFlipOverConfig.AngleThreshold"));
    EXPECT_TRUE(Mentions(listProblems, "NamesGenerator._enConfig.FirstRoots"));
}

TEST(NamesGenerator, UkrainianUsesTheRussianListsAndEmptyListsGiveNoName) {
    NamesGenerator names;
    // The second list holds the root, the one part a name cannot do without; with the other lists
    // empty the result is the root alone.
    names.RuConfig = {{}, {"Ру"}, {}, {}};
    names.EnConfig = {{"Big"}, {"Bolt"}, {"Nut"}, {"X"}};
    core::utilities::RandomSource random(3);
    EXPECT_EQ(names.Generate(core::sdk::LanguageType::Ukrainian, random), "Ру");
    EXPECT_EQ(names.Generate(core::sdk::LanguageType::Russian, random), "Ру");
    std::set<std::string> english;
    // German has no lists of its own here and takes the English ones. Three optional parts give 2
    // x 2 x 2 = 8 names, and 64 draws with a fixed seed are enough to meet them all.
    for (int i = 0; i < 64; ++i) english.insert(names.Generate(core::sdk::LanguageType::German, random));
    EXPECT_EQ(english.size(), 8u);  // each optional part with even odds, the root always
    EXPECT_TRUE(english.count("Bolt"));
    EXPECT_TRUE(english.count("BigBoltNutX"));
    EXPECT_EQ(NamesGenerator{}.Generate(core::sdk::LanguageType::English, random), "");
}

class LoaderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::path(CP_TEST_BINARY_DIR) / "bot_loader";
        // Wiping comes before creating, so files left by an earlier test or run cannot satisfy a
        // lookup that should fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "bots");
        std::filesystem::create_directories(dir / "flip");
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a loader reads it. The subdirectory must exist already, since ofstream does not
    // create it and the failure would go unnoticed here.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir / relative) << text; }
    std::filesystem::path dir;
};

TEST_F(LoaderFiles, ReadsAPoolWithFlipAndNamesByIdAndReportsBadFields) {
    Write("flip/flip_soft.json", R"({"TimeBeforeFlip": 1.5, "FlipForce": [0, 300, 0]})");
    Write("bots/names_test.json", R"({"_ruConfig": {"FirstRoots": ["Ёж"]}, "_enConfig": {"FirstRoots": ["Hog"]}})");
    Write("bots/pool.json", R"({
      "BotConfigs": [
        {"_vehicleConfig": "vehicle_starter", "CarFlipOverConfig": "flip_soft",
         "CustomizationConfig": {"RandomGlassColor": true, "DefaultGlassColor": [0.1, 0.2, 0.3, 0.5]}},
        {"_vehicleConfig": "", "CarFlipOverConfig": "flip_missing"}
      ],
      "NamesGenerator": "names_test"})");
    std::vector<std::string> problems;
    const BotCarConfigList list = BotConfigLoader(dir).LoadBotCarConfigList("pool", problems);
    // The faulty second entry stays in the list; problems are reported beside the data and do not
    // remove it.
    ASSERT_EQ(list.BotConfigs.size(), 2u);
    EXPECT_EQ(list.BotConfigs[0].CarFlipOverConfig.TimeBeforeFlip, 1.5f);
    EXPECT_EQ(list.BotConfigs[0].CarFlipOverConfig.FlipForce.y, 300.0f);
    // The flip file leaves this field out, so the value is the default of FlipOverConfig.
    EXPECT_EQ(list.BotConfigs[0].CarFlipOverConfig.AngleThreshold, 75.0f);
    ASSERT_TRUE(list.BotConfigs[0].CustomizationConfig.has_value());
    EXPECT_TRUE(list.BotConfigs[0].CustomizationConfig->RandomGlassColor);
    EXPECT_EQ(list.BotConfigs[0].CustomizationConfig->DefaultGlassColor.a, 0.5f);
    EXPECT_FALSE(list.BotConfigs[1].CustomizationConfig.has_value());
    EXPECT_EQ(list.NamesGenerator.EnConfig.FirstRoots, std::vector<std::string>{"Hog"});
    // Both problems come from the second entry, so the first one loaded without complaint.
    EXPECT_EQ(problems.size(), 2u);
    EXPECT_TRUE(Mentions(problems, "BotConfigs[1].CarFlipOverConfig = \"flip_missing\""));
    EXPECT_TRUE(Mentions(problems, "BotConfigs[1]._vehicleConfig"));
}

TEST_F(LoaderFiles, AMissingPoolIsReportedAndEmpty) {
    std::vector<std::string> problems;
    const BotCarConfigList list = BotConfigLoader(dir).LoadBotCarConfigList("nothing", problems);
    EXPECT_TRUE(list.BotConfigs.empty());
    // One missing file yields two problems: the failed read, and then the validation of the empty
    // list that results.
    EXPECT_TRUE(Mentions(problems, "BotCarConfigList \"nothing\": "));
    EXPECT_TRUE(Mentions(problems, ".BotConfigs: must hold at least 1 bot car"));
}

TEST(BotConfigLoader, ReadsTheLogicTypeAndRefusesAnUnknownOne) {
    std::vector<std::string> problems;
    // The directory need not exist, because this method works on JSON already parsed.
    const BotConfigLoader loader("/nonexistent");
    const BotLogicConfig line = loader.ReadBotLogicConfig(
        engine::json::Json::parse(R"({"BotLogicType": "Line", "StopDuration": 2})"), problems);
    // StopDuration is written as the integer 2 and must still arrive as a float.
    EXPECT_EQ(line.BotLogicType, BotLogicType::Line);
    EXPECT_EQ(line.StopDuration, 2.0f);
    EXPECT_TRUE(problems.empty());
    loader.ReadBotLogicConfig(engine::json::Json::parse(R"({"BotLogicType": "Fly"})"), problems);
    EXPECT_TRUE(Mentions(problems, "BotLogicConfig.BotLogicType = \"Fly\""));
}

}  // namespace
}  // namespace gameplay::bots
