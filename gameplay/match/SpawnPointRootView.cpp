/*
 * Turns the transform's direct children into object handles in the same order, so an index in the
 * result is a child index.
 */
#include "gameplay/match/SpawnPointRootView.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace gameplay::match {

std::vector<engine::scene::ObjectHandle> SpawnPointRootView::SpawnPoints() const {
    std::vector<engine::scene::ObjectHandle> points;
    for (engine::scene::Transform* child : GetTransform().Children()) points.push_back(child->GetGameObject().Handle());
    return points;
}

}  // namespace gameplay::match
