/*
 * Defines the scene tree's node, which owns its transform and components and leaves state that
 * affects the wider scene to its SceneManager. AddComponent builds a component and passes it to
 * Attach, which links it and tells the manager. The lookup templates search this object, its
 * descendants or its parents, skipping components already marked for destruction. The component
 * shortcuts at the end forward to the owning object.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/Transform.h"

namespace engine::scene {

class SceneManager;

// A named node of the scene tree with a transform, a tag, a layer (0..31), an active flag
// and components. Made only by its SceneManager (CreateObject, Instantiate, scene files)
// and freed by it at the end of the frame after Destroy. Main thread only.
class GameObject {
    // The constructor is public, but only this class and its friends can name Key. The explicit
    // constructor stops outside code from passing {} in its place.
    struct Key {
        explicit Key() = default;
    };

public:
    static constexpr int kLayerCount = 32;

    GameObject(Key, SceneManager& manager, std::string name, std::uint64_t serial);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    // Refused (logged) outside 0..31.
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and all its parents, in a live scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    SceneManager& Scene() const { return manager_; }
    GameObject* Parent() const;
    // Refused (logged) when it would make a cycle or involves an object being destroyed.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // "Root/Child/This".
    std::string Path() const;

    // Gives a mutable pointer even when called on a const object.
    ObjectHandle Handle() const { return {const_cast<GameObject*>(this), life_, serial_}; }
    std::uint64_t Serial() const { return serial_; }
    bool IsDestroyRequested() const { return destroyRequested_; }
    bool IsDontDestroyOnLoad() const { return dontDestroyOnLoad_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move; the component stays at the same heap address when ownership
        // passes to components_.
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            // dynamic_cast also matches base classes, so T may be a shared base. With several
            // matches, the one attached first wins.
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) return typed;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) found.push_back(typed);
        }
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // Being active in hierarchy requires active parents, so an inactive object rules out its
        // whole subtree. An object not yet in a live scene finds nothing here unless
        // includeInactive is set.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const Transform* child : transform_.Children()) {
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // Starts with this object, then climbs to the root, taking the nearest match. Active state is
    // not checked.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->Parent()) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // Unlike the lookups, this list still includes components marked for destruction.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class SceneManager;
    friend class SceneReader;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Appends to one shared vector in the same order as GetComponentInChildren: own components
    // first, then each child's subtree.
    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) found.push_back(typed);
        }
        for (const Transform* child : transform_.Children()) {
            child->GetGameObject().CollectInChildren(found, includeInactive);
        }
    }

    SceneManager& manager_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Starts false although activeSelf_ starts true, since being active in hierarchy also needs a
    // live scene.
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool destroyRequested_ = false;
    bool dying_ = false;
    bool dontDestroyOnLoad_ = false;
    // Bound to this object's address, which stays valid because a GameObject cannot be copied or
    // moved.
    Transform transform_{*this};
    // Declared after transform_, so components are destroyed while the transform still exists.
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t storageIndex_ = 0;
    std::uint64_t serial_;
    // Declared last, so this reference is released first, before the components and transform are
    // destroyed.
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// These need the complete GameObject, so they are defined here; Component.h includes this header
// at its end, so either include brings them in. They use gameObject_, which is null until Attach,
// so a component's constructor must not call them.
inline Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }
inline SceneManager& Component::Scene() const { return gameObject_->Scene(); }
inline bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
// Adds a sibling component to the same object. This can grow components_, so code looping over
// Components() must not call it.
template <typename T, typename... Args>
T& Component::AddComponent(Args&&... args) {
    return gameObject_->AddComponent<T>(std::forward<Args>(args)...);
}

}  // namespace engine::scene
