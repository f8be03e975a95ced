/*
 * Builds the floor and bomb parts that the tile tests share. The constructor lays six tiles under
 * one root, adds the root view once they are all in place, and runs one frame before the test body
 * starts. BombObject makes a bomb's scene object and Bomb its config, whose layer mask matches the
 * layer of the tiles.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "modes/tiles/BombShooter.h"
#include "modes/tiles/ExplodableTilesRootView.h"
#include "modes/tiles/HunterBombView.h"
#include "tests/engine/world/WorldFixture.h"
#include "tests/modes/tiles/ManualTimers.h"

namespace modes::tiles::testing {

// A row of kinematic floor tiles 5 m apart on the breakable layer (10) under one root, a
// bomb root, and the bombs made in code (no templates) driven by hand-stepped timers.
class TileFloorFixture : public engine::world::testing::WorldFixture {
protected:
    static constexpr int kBreakable = 10;

    TileFloorFixture() {
        engine::scene::GameObject& rootObject = scene.CreateObject("Floor");
        for (int i = 0; i < 6; ++i) {
            engine::scene::GameObject& tile = scene.CreateObject("Tile" + std::to_string(i));
            tile.GetTransform().SetParent(&rootObject.GetTransform(), false);
            // Boxes 1 high centred at -0.5 put the floor's surface at y = 0. Being 5 wide and 5
            // apart they touch: tile 3 spans x from 12.5 to 17.5.
            tile.GetTransform().SetPosition({static_cast<float>(i) * 5.0f, -0.5f, 0.0f});
            tile.SetLayer(kBreakable);
            tile.AddComponent<engine::world::BoxCollider>(services).SetSize({5, 1, 5});
            tile.AddComponent<engine::world::Rigidbody>(services).SetIsKinematic(true);
            tile.AddComponent<ExplodableTileView>();
        }
        root = &rootObject.AddComponent<ExplodableTilesRootView>();
        bombRoot = &scene.CreateObject("Bombs").AddComponent<BombRootView>();
        Frames(1);
    }

    // A bomb object as the template builds it.
    HunterBombView& BombObject(const engine::Vec3& position) {
        engine::scene::GameObject& bomb = scene.CreateObject("Bomb");
        bomb.GetTransform().SetPosition(position);
        bomb.AddComponent<engine::world::SphereCollider>(services);
        bomb.AddComponent<engine::world::Rigidbody>(services);
        return bomb.AddComponent<HunterBombView>();
    }

    BombConfig Bomb() const {
        BombConfig config;
        config.BombPrefab = "unused";
        // The mask holds one bit per layer, so layer 10 becomes 1024; passing the bare layer
        // number would select other layers.
        config.ExplosionConfig.BreakableLayerMask = 1u << kBreakable;
        config.ExplosionConfig.ExplosionRadius = 6.0f;
        config.ExplosionConfig.ExplosionForce = 100.0f;
        config.ExplosionConfig.ExplosionDuration = 1.0f;
        return config;
    }

    // The index must be 0 to 5, counted along the row from x = 0.
    ExplodableTileView& Tile(int i) const { return *root->Tiles()[static_cast<std::size_t>(i)]; }

    // Both views belong to their scene objects, so these pointers must not be deleted.
    ExplodableTilesRootView* root = nullptr;
    BombRootView* bombRoot = nullptr;
    modes::testing::ManualTimers timers;
};

}  // namespace modes::tiles::testing
