/*
 * Provides the tile tests with a row of tiles, three colours, one round entry and timers that move
 * only when a test calls Advance. Model builds the model on first use from these parts, so a test
 * can adjust config beforehand, and resetting model makes the next call build a fresh one.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/timers/TimerFactory.h"
#include "core/timers/TimerModel.h"
#include "core/utilities/RandomSource.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"
#include "modes/colortiles/ColorTilesModel.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::colortiles::testing {

// The Russian and German names are made from the English one: "Red" gives "Red-ru" and "Red-de".
// The texts differ per language, so a test can tell which one is shown.
inline ColorTileConfig Colour(const std::string& en, const std::string& fr, engine::Color color) {
    ColorTileConfig config;
    config.ColorName = core::localization::LocalizedString(en + "-ru", en, en + "-de", fr);
    config.TileMesh.Color = color;
    config.TextColor = color;
    return config;
}

// A row of tiles 4 apart along x (renderer, collider, view), the timer service ticked by hand.
class ColorTilesFixture : public engine::world::testing::WorldFixture {
protected:
    explicit ColorTilesFixture(int tileCount = 9) {
        config->TileConfigs = {Colour("Red", "Rouge", {1, 0, 0, 1}), Colour("Blue", "Bleu", {0, 0, 1, 1}),
                               Colour("Green", "Vert", {0, 1, 0, 1})};
        // One entry from round 0 onwards: two of the three colours are in play, and the safe one
        // is named for 3 s before the fall.
        config->RoundConfigs = {{0, 2, 3.0f}};
        for (int i = 0; i < tileCount; ++i) {
            engine::scene::GameObject& tile = scene.CreateObject("Tile" + std::to_string(i));
            tile.GetTransform().SetPosition({4.0f * static_cast<float>(i), 0.0f, 0.0f});
            tile.AddComponent<engine::world::MeshRenderer>(services);
            tile.AddComponent<engine::world::BoxCollider>(services);
            tiles.push_back(&tile.AddComponent<ColorTileView>());
        }
    }

    ColorTilesModel& Model() {
        if (!model) model = std::make_shared<ColorTilesModel>(config, factory, tiles, random);
        return *model;
    }

        // Adding 0.5 rounds to the nearest whole frame, so 3 s gives 24 frames and 1.5 s gives 12.
        void Advance(float seconds) {
        // Frames of 1/8 s, exact in binary, so phase ends land on a frame.
        for (int i = 0; i < static_cast<int>(seconds * 8.0f + 0.5f); ++i) {
            // Queued timer changes go in before the loop, so a timer queued during one frame is
            // ticked from the next.
            timers->ApplyQueues();
            for (const auto& timer : timers->Timers()) timer->Tick({0.125f, 0.125f});
        }
    }

    std::shared_ptr<ColorTilesGameModeConfig> config = std::make_shared<ColorTilesGameModeConfig>();
    std::shared_ptr<core::timers::TimerModel> timers = std::make_shared<core::timers::TimerModel>();
    // Built from timers, which must therefore be declared above it.
    core::timers::TimerFactory factory{timers};
    // A fixed seed keeps the colours the same from run to run.
    core::utilities::RandomSource random{11};
    std::vector<ColorTileView*> tiles;
    std::shared_ptr<ColorTilesModel> model;
};

}  // namespace modes::colortiles::testing
