/*
 * Builds the live action asset from a definition and caches pointers to the actions of its
 * "Player" map, so that callers need no lookup by name each frame. The asset owns the actions and
 * the cached pointers only borrow them. The asset pointer also serves as the disposed flag: once
 * it is null, Enable, Disable and Dispose do nothing.
 */
#include "gameplay/input/GameControls.h"

#include "engine/input/InputActionLoader.h"

namespace gameplay::input {

GameControls::GameControls(const engine::input::InputActionAssetDefinition& definition,
                           engine::input::InputSystem& input)
    : asset_(std::make_unique<engine::input::InputActionAsset>(definition, input)) {
    // The reference and the action pointers taken from it are valid only as long as the asset
    // lives.
    engine::input::InputActionMap& map = asset_->GetActionMap(kMapName);
    player_.Map = &map;
    player_.Look = &map.GetAction("Look");
    player_.Drive = &map.GetAction("Drive");
    player_.Steer = &map.GetAction("Steer");
    player_.Brake = &map.GetAction("Brake");
    player_.Shoot = &map.GetAction("Shoot");
    player_.Zoom = &map.GetAction("Zoom");
    player_.Pause = &map.GetAction("Pause");
    player_.Jump = &map.GetAction("Jump");
    player_.PrimaryFingerPosition = &map.GetAction("PrimaryFingerPosition");
    player_.PrimaryTouchContact = &map.GetAction("PrimaryTouchContact");
    player_.SecondaryFingerPosition = &map.GetAction("SecondaryFingerPosition");
    player_.SecondaryTouchContact = &map.GetAction("SecondaryTouchContact");
    player_.PointerClick = &map.GetAction("PointerClick");
    player_.Boost = &map.GetAction("Boost");
    player_.BoostAd = &map.GetAction("BoostAd");
}

engine::input::InputActionAssetDefinition GameControls::LoadDefinition(const std::filesystem::path& path) {
    return engine::input::InputActionLoader::LoadFile(path);
}

void GameControls::Enable() {
    if (asset_) asset_->Enable();
}

void GameControls::Disable() {
    if (asset_) asset_->Disable();
}

void GameControls::Dispose() {
    if (!asset_) return;
    // Disabled while the asset is still whole, before anything is released.
    asset_->Disable();
    // Nulls the cached pointers so that none dangles here once the asset is gone. Copies of them
    // kept by callers are not reset.
    player_ = PlayerActions{};
    asset_.reset();
}

}  // namespace gameplay::input
