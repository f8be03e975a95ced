#pragma once

#include "engine/scene/SceneManager.h"
#include "engine/world/WorldServices.h"
#include "gameplay/abilities/IExplosionEffectFactory.h"

namespace gameplay::abilities {

// A burst of fire and smoke where a shell went off, scaled by the explosion's settings.
class SceneExplosionEffects final : public IExplosionEffectFactory {
public:
    SceneExplosionEffects(engine::scene::SceneManager& scene, engine::world::WorldServices& services)
        : scene_(&scene), services_(&services) {}
    engine::scene::ObjectHandle Spawn(const engine::Vec3& position, const engine::Vec3& scale) override;

private:
    engine::scene::SceneManager* scene_;
    engine::world::WorldServices* services_;
};

}  // namespace gameplay::abilities
