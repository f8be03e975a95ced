/*
 * Local position, rotation and scale are the stored truth, and world values are worked out from
 * them through the parent chain. World setters convert into the parent's space, store the local
 * value and call MarkChanged, which flags the subtree as stale. Position and Rotation recompute on
 * demand, cache the result and call ClearStaleSubtree so that the next change spreads down again.
 * These const reads write mutable fields, here and in ancestors, so threads sharing a hierarchy
 * need a lock even to read.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine::scene {

namespace {
// A scale axis of zero has no inverse; it gives 0 here instead of infinity or NaN.
float SafeDivide(float value, float by) { return std::fabs(by) < 1e-12f ? 0.0f : value / by; }
Vec3 SafeDivide(const Vec3& v, const Vec3& by) {
    return {SafeDivide(v.x, by.x), SafeDivide(v.y, by.y), SafeDivide(v.z, by.z)};
}
}  // namespace

void Transform::MarkChanged() {
    // Everything below is stale already, so repeated moves with no read in between cost one check
    // and do not raise the scene's counter again.
    if (staleSubtree_) return;
    ++gameObject_.Scene().poseAndLayerChanges_;
    positionStale_ = true;
    rotationStale_ = true;
    staleSubtree_ = true;
    for (Transform* child : children_) child->MarkChanged();
}

void Transform::ClearStaleSubtree() const {
    // A clear flag implies clear flags on all ancestors, so the walk can stop at the first one. An
    // ancestor left set would return early from its next MarkChanged, and the value just cached
    // here would be kept out of date.
    for (const Transform* t = this; t != nullptr && t->staleSubtree_; t = t->parent_) t->staleSubtree_ = false;
}

Vec3 Transform::Position() const {
    if (positionStale_) {
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        positionStale_ = false;
        ClearStaleSubtree();
    }
    return worldPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    // With an unrotated parent at x = 10 and scale 2, world x = 14 becomes local (14 - 10) / 2 =
    // 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkChanged();
}

Quat Transform::Rotation() const {
    if (rotationStale_) {
        worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        rotationStale_ = false;
        ClearStaleSubtree();
    }
    return worldRotation_;
}

void Transform::SetRotation(const Quat& world) {
    const Quat q = world.Normalized();
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q;
    MarkChanged();
}

Vec3 Transform::LossyScale() const { return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_; }

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, rotate, then move: x = 3 with scale 2 and position 1 gives 1 + 2 * 3 = 7.
    // InverseTransformPoint undoes these steps in reverse, starting from the root.
    const Vec3 inParent = localPosition_ + localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::TransformVector(const Vec3& local) const {
    const Vec3 inParent = localRotation_ * Scale(localScale_, local);
    return parent_ ? parent_->TransformVector(inParent) : inParent;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - Position();
    // A target within about 1e-6 units gives no usable direction, so the rotation stays.
    if (direction.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::Translate(const Vec3& delta, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool inWorldSpace) {
    const Quat by = Quat::Euler(eulerDegrees);
    if (inWorldSpace) {
        SetRotation(by * Rotation());
    } else {
        localRotation_ = (localRotation_ * by).Normalized();
        MarkChanged();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject_.SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Each name is matched against direct children only, and the first match wins without
// backtracking. Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this
// transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const auto it = std::find_if(current->children_.begin(), current->children_.end(),
                                     [name](const Transform* c) { return c->gameObject_.Name() == name; });
        if (it == current->children_.end()) return nullptr;
        current = *it;
    }
    return const_cast<Transform*>(current);
}

std::size_t Transform::SiblingIndex() const {
    if (!parent_) return 0;
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

}  // namespace engine::scene
