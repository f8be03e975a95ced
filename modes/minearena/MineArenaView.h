#pragma once

#include <vector>

#include "core/modeservices/DamagingObjectView.h"
#include "engine/scene/Component.h"

namespace modes::minearena {

// The arena: its position is the centre mines bounce towards; its mines are the damaging
// objects among its children, in hierarchy order.
class MineArenaView final : public engine::scene::Component {
public:
    const std::vector<core::modeservices::DamagingObjectView*>& Mines();
    engine::Vec3 Center() const { return GetGameObject().GetTransform().Position(); }

private:
    std::vector<core::modeservices::DamagingObjectView*> mines_;
    bool gathered_ = false;
};

}  // namespace modes::minearena
