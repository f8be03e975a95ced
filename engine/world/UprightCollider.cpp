/*
 * Reads the radius and height shared by colliders that stand along local y.
 */
#include "engine/world/UprightCollider.h"

#include "engine/world/FieldReader.h"

namespace engine::world {

void UprightCollider::ReadShapeFields(const FieldReader& fields) {
    fields.Read("radius", radius_, 0.0f);
    fields.Read("height", height_, 0.0f);
}

}  // namespace engine::world
