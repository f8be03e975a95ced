/*
 * Loads the game configuration from a scratch copy with one panel type replaced, then checks the
 * modes and the reported problems. LoadWithPanelType copies, edits and loads for both tests, so
 * the edit does not touch the source assets. A bad value does not stop the load: the result
 * carries the problem and a configuration whose panel type is None.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/config/GameConfigLoader.h"
#include "core/localization/LocalizationTable.h"

namespace {

namespace fs = std::filesystem;

// The shipped configuration with one mode's panel type changed, loaded from a copy.
core::config::GameConfigLoader::Result LoadWithPanelType(const nlohmann::json& panelType) {
    const fs::path assets(CP_ASSETS_DIR);
    const fs::path dir = fs::path(CP_TEST_BINARY_DIR) / "mode_info_config";
    // Clears the copy of an earlier call. Without this, fs::copy would fail on files that already
    // exist.
    fs::remove_all(dir);
    fs::copy(assets / "config", dir, fs::copy_options::recursive);
    nlohmann::ordered_json game = nlohmann::ordered_json::parse(std::ifstream(dir / "game_config.json"));
    game["ScenesConfig"]["GameModesInfo"][1]["PanelType"] = panelType;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loader reads it.
    std::ofstream(dir / "game_config.json") << game.dump(2);
    // Static, so the texts are read once and shared by later calls.
    static const auto texts = core::localization::LocalizationTable::LoadDirectory(assets / "localization");
    return core::config::GameConfigLoader(dir, texts).Load();
}

TEST(ModeInfoData, EveryShippedModeHasItsNamesInFourLanguagesAndAPanelSize) {
    const auto result = LoadWithPanelType("Big");
    ASSERT_TRUE(result.problems.empty()) << result.problems.front();
    for (const auto& mode : result.config->ScenesConfig.GameModesInfo) {
        // Names are checked in all four languages, descriptions in English and Russian.
        for (const std::string* text : {&mode.Name.Ru(), &mode.Name.En(), &mode.Name.De(), &mode.Name.Fr(),
                                        &mode.Description.En(), &mode.Description.Ru()}) {
            EXPECT_FALSE(text->empty()) << mode.ID();
        }
        EXPECT_TRUE(mode.PanelType == core::rewards::ClaimableItemPanelType::Small ||
                    mode.PanelType == core::rewards::ClaimableItemPanelType::Big)
            << mode.ID();
    }
}

TEST(ModeInfoData, APanelTypeOtherThanSmallOrBigIsADataErrorNamingTheField) {
    // Covers an unknown word, the name of a real but unsupported value, and numbers in place of a
    // name.
    for (const nlohmann::json& bad : {nlohmann::json("Huge"), nlohmann::json("None"), nlohmann::json(0), nlohmann::json(7)}) {
        const auto result = LoadWithPanelType(bad);
        // Both texts must appear in the same problem; other problems may stand beside it.
        const bool named = std::any_of(result.problems.begin(), result.problems.end(), [](const std::string& p) {
            return p.find("ScenesConfig.GameModesInfo[1].PanelType") != std::string::npos &&
                   p.find("You are adding a game mode panel of unsupported type.") != std::string::npos;
        });
        EXPECT_TRUE(named) << bad.dump();
        EXPECT_EQ(result.config->ScenesConfig.GameModesInfo[1].PanelType, core::rewards::ClaimableItemPanelType::None);
    }
}

}  // namespace
