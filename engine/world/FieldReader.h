#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine::world {

// Designer fields of world components. An absent field keeps `value`; a field of the wrong
// type or out of range throws std::runtime_error naming it, which the scene reader logs
// with the file and object.
class FieldReader {
public:
    explicit FieldReader(const nlohmann::json& fields) : fields_(fields) {}

    void Read(const char* name, float& value) const;
    // Also refuses values below `minimum`.
    void Read(const char* name, float& value, float minimum) const;
    void Read(const char* name, int& value) const;
    void Read(const char* name, bool& value) const;
    void Read(const char* name, std::string& value) const;
    // [x, y, z]
    void Read(const char* name, Vec3& value) const;
    // [x, y]
    void Read(const char* name, Vec2& value) const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
    void Read(const char* name, Color& value) const;
    bool Has(const char* name) const { return fields_.is_object() && fields_.contains(name); }

private:
    const nlohmann::json* Find(const char* name) const;

    const nlohmann::json& fields_;
};

}  // namespace engine::world
