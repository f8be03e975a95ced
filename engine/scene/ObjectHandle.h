#pragma once

#include <cstdint>
#include <memory>

namespace engine::scene {

class GameObject;

// A reference to a scene object that knows when the object is gone. Each object has a
// serial number never reused in a run (its generation) and a life token; once the object
// is destroyed at the end of a frame, Get() returns null. Cheap to copy and to test.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(GameObject* object, std::weak_ptr<const void> life, std::uint64_t serial)
        : object_(object), life_(std::move(life)), serial_(serial) {}

    GameObject* Get() const { return life_.expired() ? nullptr : object_; }
    GameObject* operator->() const { return Get(); }
    bool IsAlive() const { return !life_.expired(); }
    explicit operator bool() const { return IsAlive(); }
    std::uint64_t Serial() const { return serial_; }
    bool operator==(const ObjectHandle& other) const { return serial_ == other.serial_; }

private:
    GameObject* object_ = nullptr;
    std::weak_ptr<const void> life_;
    std::uint64_t serial_ = 0;
};

// The same for a component of type T (or a base of it).
template <typename T>
class ComponentHandle {
public:
    ComponentHandle() = default;
    ComponentHandle(T* component, std::weak_ptr<const void> life, std::uint64_t serial)
        : component_(component), life_(std::move(life)), serial_(serial) {}

    T* Get() const { return life_.expired() ? nullptr : component_; }
    T* operator->() const { return Get(); }
    bool IsAlive() const { return !life_.expired(); }
    explicit operator bool() const { return IsAlive(); }
    std::uint64_t Serial() const { return serial_; }
    bool operator==(const ComponentHandle& other) const { return serial_ == other.serial_; }

    template <typename Base>
    operator ComponentHandle<Base>() const {
        return ComponentHandle<Base>(component_, life_, serial_);
    }

private:
    T* component_ = nullptr;
    std::weak_ptr<const void> life_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine::scene
