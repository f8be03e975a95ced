/*
 * Implements the parts of a scene object that need the full SceneManager. Activation and parenting
 * are passed on to the manager, while layer changes and new components are recorded here and
 * reported to it.
 */
#include "engine/scene/GameObject.h"

#include <spdlog/spdlog.h>

#include "engine/scene/SceneManager.h"

namespace engine::scene {

GameObject::GameObject(Key, SceneManager& manager, std::string name, std::uint64_t serial)
    : manager_(manager), name_(std::move(name)), serial_(serial) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        spdlog::error("Object '{}': layer {} refused, it must be in 0..31", Path(), layer);
        return;
    }
    // Counts real changes only, so setting the same layer again leaves the manager's counter
    // alone.
    if (layer != layer_) ++manager_.poseAndLayerChanges_;
    layer_ = layer;
}

void GameObject::SetActive(bool active) { manager_.SetActive(*this, active); }

GameObject* GameObject::Parent() const {
    const Transform* parent = transform_.Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    manager_.SetParent(*this, parent, worldPositionStays);
}

std::string GameObject::Path() const {
    std::string path = name_;
    // Walks up to the root, prepending each name: "Wheel", "Car/Wheel", "Root/Car/Wheel".
    for (const GameObject* p = Parent(); p; p = p->Parent()) path = p->name_ + "/" + path;
    return path;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Owner and serial are set before the manager is told, so the component can already reach its
    // object.
    component->gameObject_ = this;
    component->serial_ = manager_.nextSerial_++;
    Component& added = *component;
    components_.push_back(std::move(component));
    manager_.OnComponentAttached(added);
}

}  // namespace engine::scene
