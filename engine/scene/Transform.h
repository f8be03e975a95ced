#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::scene {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the tree of
// objects. World values are computed from the parent chain when asked and kept until this
// transform or one above it changes, so unmoved objects (static colliders, level pieces)
// cost nothing to ask again. Rotations are unit quaternions; Euler angles are degrees
// (z, x, y applied in that order).
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return gameObject_; }

    const Vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        MarkChanged();
    }
    const Quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q.Normalized();
        MarkChanged();
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& degrees) {
        localRotation_ = Quat::Euler(degrees);
        MarkChanged();
    }
    const Vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        MarkChanged();
    }

    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::Euler(degrees)); }
    // Product of the scales up the chain; exact without rotated non-uniform scale.
    Vec3 LossyScale() const;
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotation only (no scale).
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Rotation().Inverse() * world; }
    // Rotation and scale, no position.
    Vec3 TransformVector(const Vec3& local) const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Vec3::Up());
    void LookAt(const Transform& target, const Vec3& worldUp = Vec3::Up()) { LookAt(target.Position(), worldUp); }
    void Translate(const Vec3& delta, bool inWorldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool inWorldSpace = false);

    Transform* Parent() const { return parent_; }
    // Same as GameObject::SetParent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children_.size(); }
    Transform& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // A descendant by name path ("Wheels/FrontLeft"), or null.
    Transform* Find(std::string_view path) const;
    std::size_t SiblingIndex() const;

private:
    friend class GameObject;
    friend class SceneManager;

    // The world values of this transform and of everything under it are stale. Called on
    // every change of a local value or of the parent.
    void MarkChanged();
    // A world value was just computed: ancestors no longer have a wholly stale subtree.
    void ClearStaleSubtree() const;

    GameObject& gameObject_;
    Vec3 localPosition_ = Vec3::Zero();
    Quat localRotation_ = Quat::Identity();
    Vec3 localScale_ = Vec3::One();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The last world values, computed the same way as without them. When staleSubtree_ is
    // set, this transform and all below it are stale, so MarkChanged stops there.
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable bool positionStale_ = true;
    mutable bool rotationStale_ = true;
    mutable bool staleSubtree_ = true;
};

}  // namespace engine::scene
