/*
 * Switches the bomb's object between falling and hidden without destroying it, so the same object
 * can be dropped again. Activate and Explode both clear the body's motion and end in Show, which
 * sets the renderers and the collider together.
 */
#include "modes/tiles/HunterBombView.h"

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Rigidbody.h"
#include "gameplay/car/DestructionView.h"

namespace modes::tiles {

void HunterBombView::Show(bool shown) {
    shown_ = shown;
    // Covers the renderers of the children too, while only the collider on this object is
    // switched.
    for (engine::world::MeshRenderer* renderer : GetGameObject().GetComponentsInChildren<engine::world::MeshRenderer>(true)) {
        renderer->SetEnabled(shown);
    }
    if (auto* collider = GetComponent<engine::world::Collider>()) collider->SetEnabled(shown);
}

void HunterBombView::Activate() {
    if (auto* body = GetComponent<engine::world::Rigidbody>()) {
        body->SetIsKinematic(false);
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    Show(true);
}

void HunterBombView::Explode() {
    if (auto* burst = GetGameObject().GetComponentInChildren<gameplay::car::DestructionView>(true)) burst->Play();
    if (auto* body = GetComponent<engine::world::Rigidbody>()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        // Comes after the velocities are cleared, the reverse of the order in Activate.
        body->SetIsKinematic(true);
    }
    Show(false);
}

}  // namespace modes::tiles
