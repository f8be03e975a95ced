#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace gameplay::match {

// The scene's preset spawn points: its child objects, in child order. Circle points are
// created under it.
class SpawnPointRootView : public engine::scene::Component {
public:
    std::vector<engine::scene::ObjectHandle> SpawnPoints() const;
};

}  // namespace gameplay::match
