#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCooldownView.h"
#include "modes/tiles/HunterBombView.h"

namespace modes::hunter {

// The hunter craft: its drop point (a BombShooterView on it or below it).
class HunterPlayerView final : public engine::scene::Component {
public:
    tiles::BombShooterView* BombShooterView() const {
        return GetGameObject().GetComponentInChildren<tiles::BombShooterView>(true);
    }
};

// A crosshair object that can be shown or hidden (nothing in the mode calls it).
class HunterCrosshairView final : public engine::scene::Component {
public:
    void SetActive(bool active) { GetGameObject().SetActive(active); }
};

// The hunter's interface: the crosshair and the reload indicator (a cooldown view below).
class HunterUiView final : public engine::scene::Component {
public:
    HunterCrosshairView* CrosshairView() const { return GetGameObject().GetComponentInChildren<HunterCrosshairView>(true); }
    gameplay::car::BaseCooldownView* ShootCooldownView() const {
        return GetGameObject().GetComponentInChildren<gameplay::car::BaseCooldownView>(true);
    }
};

}  // namespace modes::hunter
