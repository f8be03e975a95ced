#pragma once

#include "engine/world/Collider.h"

namespace engine::world {

// A box of `size` (local units) around the centre. Field: "size" [x, y, z].
class BoxCollider final : public Collider {
public:
    using Collider::Collider;
    std::unique_ptr<scene::Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }

    const Vec3& Size() const { return size_; }
    void SetSize(const Vec3& size) {
        size_ = size;
        Refresh();
    }

protected:
    void FillShape(physics::ColliderDesc& desc, const Vec3& scale) const override;
    void ReadShapeFields(const FieldReader& fields) override;

private:
    Vec3 size_ = Vec3::One();
};

}  // namespace engine::world
