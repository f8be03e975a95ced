/*
 * Reads typed values out of a component's JSON. Every Read looks its field up with Find, leaves
 * the caller's value alone when the field is absent, and otherwise checks the type before
 * assigning. A bad field ends in Fail, which throws before the assignment, so the caller's value
 * is either fully replaced or untouched.
 */
#include "engine/world/FieldReader.h"

#include <cmath>
#include <stdexcept>

#include <spdlog/fmt/fmt.h>

namespace engine::world {
namespace {

[[noreturn]] void Fail(const char* name, const char* expected) {
    throw std::runtime_error(fmt::format("field \"{}\": expected {}", name, expected));
}

float Number(const nlohmann::json& value, const char* name) {
    if (!value.is_number()) Fail(name, "a number");
    const double number = value.get<double>();
    // The limit keeps the cast within float range: 1e39 is a finite double but too large for a
    // float.
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38) Fail(name, "a finite number");
    return static_cast<float>(number);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

const nlohmann::json* FieldReader::Find(const char* name) const {
    // JSON that is not an object counts as having no fields, so the defaults stay.
    if (!fields_.is_object()) return nullptr;
    const auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Read(const char* name, float& value) const {
    if (const nlohmann::json* v = Find(name)) value = Number(*v, name);
}

void FieldReader::Read(const char* name, float& value, float minimum) const {
    if (const nlohmann::json* v = Find(name)) {
        const float read = Number(*v, name);
        // The minimum itself is accepted.
        if (read < minimum) Fail(name, fmt::format("a number of at least {}", minimum).c_str());
        value = read;
    }
}

void FieldReader::Read(const char* name, int& value) const {
    if (const nlohmann::json* v = Find(name)) {
        // The JSON type decides, not the value: 3 is accepted, 3.0 is refused.
        if (!v->is_number_integer()) Fail(name, "a whole number");
        const auto number = v->get<long long>();
        // The range is symmetric, so -2147483648 is refused as well.
        if (number < -2147483647LL || number > 2147483647LL) Fail(name, "a whole number in the int range");
        value = static_cast<int>(number);
    }
}

void FieldReader::Read(const char* name, bool& value) const {
    if (const nlohmann::json* v = Find(name)) {
        if (!v->is_boolean()) Fail(name, "true or false");
        value = v->get<bool>();
    }
}

void FieldReader::Read(const char* name, std::string& value) const {
    if (const nlohmann::json* v = Find(name)) {
        if (!v->is_string()) Fail(name, "a string");
        value = v->get<std::string>();
    }
}

void FieldReader::Read(const char* name, Vec3& value) const {
    if (const nlohmann::json* v = Find(name)) {
        if (!v->is_array() || v->size() != 3) Fail(name, "[x, y, z]");
        value = Vec3{Number((*v)[0], name), Number((*v)[1], name), Number((*v)[2], name)};
    }
}

void FieldReader::Read(const char* name, Vec2& value) const {
    if (const nlohmann::json* v = Find(name)) {
        if (!v->is_array() || v->size() != 2) Fail(name, "[x, y]");
        value = Vec2{Number((*v)[0], name), Number((*v)[1], name)};
    }
}

void FieldReader::Read(const char* name, Color& value) const {
    const nlohmann::json* v = Find(name);
    if (v == nullptr) return;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        // With 7 or 9 characters the digits after '#' come in whole pairs, which keeps text[i + 2]
        // inside the string below.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') Fail(name, "\"#RRGGBB\" or \"#RRGGBBAA\"");
        float channels[4] = {1, 1, 1, 1};
        // "#FF8000" runs with i = 0, 2, 4 and fills channels 0 to 2 with 1, 128/255 (about 0.502)
        // and 0; alpha keeps its 1. A nine-character string adds i = 6 for alpha.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) Fail(name, "hexadecimal digits after '#'");
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        value = Color{channels[0], channels[1], channels[2], channels[3]};
        return;
    }
    if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(name, "[r, g, b] or [r, g, b, a]");
    Color read{Number((*v)[0], name), Number((*v)[1], name), Number((*v)[2], name), 1.0f};
    if (v->size() == 4) read.a = Number((*v)[3], name);
    value = read;
}

}  // namespace engine::world
