#pragma once

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/world/MeshRenderer.h"

namespace gameplay::car {

// A reload indicator: a fill from 0 (just fired) to 1 (ready). This one scales its
// object's x by the fill, a bar anchored at its left end; other looks override SetCooldown.
class BaseCooldownView : public engine::scene::Component {
public:
    float Fill() const { return fill_; }

    virtual void SetCooldown(float fill) {
        fill_ = fill;
        engine::scene::Transform& transform = GetTransform();
        engine::Vec3 scale = transform.LocalScale();
        scale.x = std::clamp(fill, 0.0f, 1.0f) * fullWidth_;
        transform.SetLocalScale(scale);
    }

protected:
    void Awake() override { fullWidth_ = GetTransform().LocalScale().x; }

private:
    float fill_ = 1.0f;
    float fullWidth_ = 1.0f;
};

}  // namespace gameplay::car
