#pragma once

#include <memory>
#include <string>

#include "core/state/DamageSourceType.h"
#include "engine/events/Event.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/ObjectHandle.h"

namespace core::participants {

// Something that can die in a match.
class IGameEntity {
public:
    virtual ~IGameEntity() = default;
    // The dead entity and what killed it (null when nothing in particular).
    virtual engine::Event<IGameEntity&, std::shared_ptr<const state::IDamageSource>>& Death() = 0;
    virtual bool IsAlive() const = 0;
};

// The player's car or a bot in a match.
class IGameParticipant : public IGameEntity {
public:
    // Asset id of the car's vehicle configuration.
    virtual const std::string& VehicleConfig() const = 0;
    // The car object; dead once the object is destroyed.
    virtual engine::scene::ObjectHandle EntityView() const = 0;
    // Unscaled seconds of the last collision with another car.
    virtual float LastCollisionTime() const = 0;
    // The car last hit, or an empty handle.
    virtual engine::scene::ObjectHandle LastCollidedCar() const = 0;
    // The player's own car (not a bot).
    virtual bool IsBasePlayer() const { return false; }
};

// A participant that asks for and receives respawns.
class IRespawnableGameParticipant {
public:
    virtual ~IRespawnableGameParticipant() = default;
    virtual engine::Event<IRespawnableGameParticipant&>& OnRespawnRequest() = 0;
    virtual engine::Event<IRespawnableGameParticipant&>& OnRespawned() = 0;
    virtual void RequestRespawn() = 0;
    virtual void Respawn(const engine::Vec3& position, const engine::Quat& rotation) = 0;
};

}  // namespace core::participants
