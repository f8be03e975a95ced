#pragma once

#include "engine/events/Connection.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/world/WorldServices.h"

namespace gameplay::match {

// A trigger volume of the level (the trigger collider on its object). Raises TriggerEnter
// with the object that owns the entering body: a car object for cars, whose bodies are not
// collider components of their own.
class TriggerZoneView : public engine::scene::Component {
public:
    explicit TriggerZoneView(engine::world::WorldServices& services) : services_(&services) {}

    engine::Event<TriggerZoneView&, engine::scene::GameObject&> TriggerEnter;

protected:
    void OnEnable() override;
    void OnDisable() override { triggers_.Disconnect(); }

private:
    engine::world::WorldServices* services_;
    engine::Connection triggers_;
};

}  // namespace gameplay::match
