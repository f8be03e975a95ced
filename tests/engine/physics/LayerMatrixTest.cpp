/*
 * Loads layer matrices from JSON and checks the resulting names, pairs and masks, and that bad
 * data is reported with the path of the offending member.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/physics/ConfigurationError.h"
#include "engine/physics/LayerMatrix.h"

namespace engine::physics {
namespace {

TEST(LayerMatrix, LoadsNamesAndOnlyTheListedPairsCollide) {
    // The null holds place 1 open, so "Car" is layer 3. A pair listed once counts both ways round,
    // and a layer collides with itself only if listed, as Car is and Default is not.
    const auto json = nlohmann::json::parse(R"({
        "layers": ["Default", null, "Ignore Raycast", "Car", "Ghost"],
        "collide": [["Default", "Car"], ["Car", "Car"]]
    })");
    const LayerMatrix m = LoadLayerMatrix(json);
    EXPECT_EQ(m.LayerFromName("Car"), 3);
    EXPECT_EQ(m.Name(4), "Ghost");
    EXPECT_TRUE(m.Collides(0, 3));
    EXPECT_TRUE(m.Collides(3, 0));
    EXPECT_TRUE(m.Collides(3, 3));
    EXPECT_FALSE(m.Collides(4, 3));
    EXPECT_FALSE(m.Collides(0, 0));
    EXPECT_EQ(m.CollisionMask(3), (1u << 0) | (1u << 3));
}

TEST(LayerMatrix, BadDataNamesTheMember) {
    struct Case {
        const char* text;
        const char* field;
    };
    for (const Case& c : {Case{R"({"collide": []})", "layers"}, Case{R"({"layers": ["A", "A"]})", "layers[1]"},
                          Case{R"({"layers": ["A"], "collide": [["A", "B"]]})", "collide[0]"},
                          Case{R"({"layers": [1]})", "layers[0]"}}) {
        try {
            LoadLayerMatrix(nlohmann::json::parse(c.text));
            // Reached only when the loader accepts the bad data without throwing.
            ADD_FAILURE() << c.text;
        } catch (const ConfigurationError& e) {
            EXPECT_EQ(e.Field(), c.field) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine::physics
