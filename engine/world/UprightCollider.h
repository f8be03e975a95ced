#pragma once

#include "engine/world/Collider.h"

namespace engine::world {

// A round shape standing along local y, as capsules and cylinders are: "height" and
// "radius"; x and z scale the radius. Each shape says how it fills its description.
class UprightCollider : public Collider {
public:
    using Collider::Collider;

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    void SetSize(float radius, float height) {
        radius_ = radius;
        height_ = height;
        Refresh();
    }

protected:
    void ReadShapeFields(const FieldReader& fields) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine::world
