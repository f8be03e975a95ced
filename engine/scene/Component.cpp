/*
 * Passes enable changes to the scene manager and supplies a fallback type name.
 */
#include "engine/scene/Component.h"

#include <typeinfo>

#include "engine/scene/SceneManager.h"

namespace engine::scene {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    gameObject_->manager_.SetComponentEnabled(*this, enabled);
}

const std::string& Component::TypeName() const {
    // typeid sees the derived class here; its text is compiler-specific and is kept after the
    // first call.
    if (typeName_.empty()) typeName_ = typeid(*this).name();
    return typeName_;
}

}  // namespace engine::scene
