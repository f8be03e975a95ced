#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/ObjectHandle.h"

namespace engine::scene {

class GameObject;
class SceneManager;
class Transform;

// Behaviour attached to a GameObject. The scene calls the hooks, each at most once per
// change and never on a destroyed component:
//   Awake      once, when the object is first active in a live scene (even if disabled);
//   OnEnable   each time it becomes enabled and active in hierarchy;
//   Start      once, before its first FixedUpdate or Update, when enabled;
//   FixedUpdate / Update / LateUpdate  every fixed step / frame while enabled and active;
//   OnDisable  each time it stops being enabled and active (also before destruction);
//   OnDestroy  once, when really destroyed at the end of the frame (if Awake ran).
// An exception escaping a hook is logged with the object's path and the scene goes on.
class Component {
public:
    Component() = default;
    // Copies keep only designer state; Clone() uses this for Instantiate of a live object.
    Component(const Component& other) : enabled_(other.enabled_), typeName_(other.typeName_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    SceneManager& Scene() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The registry name it was read under, or the C++ type name.
    const std::string& TypeName() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args);

    ComponentHandle<Component> Handle() { return {this, life_, serial_}; }
    template <typename T>
    ComponentHandle<T> HandleAs() {
        return {dynamic_cast<T*>(this), dynamic_cast<T*>(this) ? life_ : nullptr, serial_};
    }

    // A copy for Instantiate of a live object; the default cannot be copied (null, logged).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class SceneReader;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableHookCalled_ = false;
    bool destroyRequested_ = false;
    mutable std::string typeName_;
    std::size_t updateIndex_ = 0;
    std::uint64_t serial_ = 0;
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// Base for components that Instantiate may copy with their copy constructor.
template <typename Derived>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine::scene

#include "engine/scene/GameObject.h"
