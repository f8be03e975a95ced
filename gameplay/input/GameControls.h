#pragma once

#include <filesystem>
#include <memory>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionDefinition.h"

namespace engine::input {
class InputSystem;
}

namespace gameplay::input {

// One live copy of the game's action asset "GameControls" with its map "Player"; each input
// controller owns its own. Every action is found by name at construction, so a data file
// missing one fails there (InputActionError naming it), not in the middle of a match.
class GameControls {
public:
    // The actions of the "Player" map. Valid until the wrapper is disposed.
    struct PlayerActions {
        engine::input::InputAction* Look = nullptr;
        engine::input::InputAction* Drive = nullptr;
        engine::input::InputAction* Steer = nullptr;
        engine::input::InputAction* Brake = nullptr;
        engine::input::InputAction* Shoot = nullptr;
        engine::input::InputAction* Zoom = nullptr;
        engine::input::InputAction* Pause = nullptr;
        engine::input::InputAction* Jump = nullptr;
        engine::input::InputAction* PrimaryFingerPosition = nullptr;
        engine::input::InputAction* PrimaryTouchContact = nullptr;
        engine::input::InputAction* SecondaryFingerPosition = nullptr;
        engine::input::InputAction* SecondaryTouchContact = nullptr;
        engine::input::InputAction* PointerClick = nullptr;
        engine::input::InputAction* Boost = nullptr;
        engine::input::InputAction* BoostAd = nullptr;
        engine::input::InputActionMap* Map = nullptr;

        void Enable() { Map->Enable(); }
        void Disable() { Map->Disable(); }
        bool enabled() const { return Map->Enabled(); }
    };

    static constexpr const char* kAssetName = "GameControls";
    static constexpr const char* kMapName = "Player";

    // Throws InputActionError when the map or one of its actions is missing.
    GameControls(const engine::input::InputActionAssetDefinition& definition, engine::input::InputSystem& input);
    GameControls(const GameControls&) = delete;
    GameControls& operator=(const GameControls&) = delete;

    // Reads assets/input/GameControls.json (or another file of the same form).
    static engine::input::InputActionAssetDefinition LoadDefinition(const std::filesystem::path& path);

    PlayerActions& Player() { return player_; }
    engine::input::InputActionAsset* Asset() const { return asset_.get(); }
    void Enable();
    void Disable();
    bool Enabled() const { return asset_ && asset_->Enabled(); }
    // Destroys the asset: its actions stop following the input system. Repeats are harmless.
    void Dispose();
    bool IsDisposed() const { return asset_ == nullptr; }

private:
    std::unique_ptr<engine::input::InputActionAsset> asset_;
    PlayerActions player_;
};

}  // namespace gameplay::input
