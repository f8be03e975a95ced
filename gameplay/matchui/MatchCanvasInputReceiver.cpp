/*
 * Switches the match canvas's raycaster on and off through an object handle, which is resolved on
 * every call and never cached as a pointer, so a destroyed canvas object turns the switch into a
 * no-op.
 */
#include "gameplay/matchui/MatchCanvasInputReceiver.h"

#include "engine/scene/GameObject.h"
#include "engine/world/CanvasComponent.h"

namespace gameplay::matchui {

namespace {

engine::world::CanvasComponent* CanvasOf(const engine::scene::ObjectHandle& handle) {
    engine::scene::GameObject* object = handle.Get();
    return object != nullptr ? object->GetComponent<engine::world::CanvasComponent>() : nullptr;
}

}  // namespace

void MatchCanvasInputReceiver::SetInputEnabled(bool enabled) {
    if (engine::world::CanvasComponent* canvas = CanvasOf(canvasObject_)) canvas->GetCanvas().SetRaycasterEnabled(enabled);
}

// False means either that the raycaster is off or that the canvas no longer exists.
bool MatchCanvasInputReceiver::InputEnabled() const {
    engine::world::CanvasComponent* canvas = CanvasOf(canvasObject_);
    return canvas != nullptr && canvas->GetCanvas().RaycasterEnabled();
}

}  // namespace gameplay::matchui
