#pragma once

#include "core/state/DamageSourceType.h"
#include "engine/scene/Component.h"

namespace core::modeservices {

// Marks a damaging object of an arena (a mine): the player's car tests for this component on
// what it touches. Kills by it count as Damage.
class DamagingObjectView : public engine::scene::Component, public state::IDamageSource {
public:
    state::DamageSourceType Type() const override { return state::DamageSourceType::Damage; }
};

}  // namespace core::modeservices
