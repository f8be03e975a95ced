#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ui::views {

// Base of the game's scene-object views (cars, props, the camera view): its own transform
// and switching its object on and off.
class BaseView : public engine::scene::Component {
public:
    engine::scene::Transform& Transform() const { return GetTransform(); }
    virtual void SetActive(bool active) { GetGameObject().SetActive(active); }
};

}  // namespace ui::views
