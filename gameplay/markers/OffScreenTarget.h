#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/ObjectHandle.h"

namespace engine::world {
class MeshRenderer;
}

namespace gameplay::markers {

// One object the player is pointed to while it is out of view. Renderers are the ones under
// the object when it was added; the arrow is a picture under the assets folder.
struct OffScreenTarget {
    engine::scene::ObjectHandle Transform;
    std::string Arrow;
    engine::Color Color = engine::Color::White();
    std::vector<engine::scene::ComponentHandle<engine::world::MeshRenderer>> Renderers;
};

}  // namespace gameplay::markers
