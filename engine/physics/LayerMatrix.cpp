/*
 * Keeps a name and a 32-bit collision mask for each layer, and can load both from JSON. Bit b of
 * mask a says whether layers a and b collide; SetCollides writes both directions, so the table
 * stays symmetric and a query needs only one row. Invalid layer numbers are ignored by setters and
 * answered with an empty name, false or an empty mask, whereas bad JSON throws ConfigurationError.
 */
#include "engine/physics/LayerMatrix.h"

#include <nlohmann/json.hpp>

#include "engine/physics/ConfigurationError.h"

namespace engine::physics {

namespace {
// Name returns a reference, so the fallback for an invalid layer needs an object that outlives the
// call.
const std::string kEmptyName;
}

// Layer 3 and those from 6 up start unnamed but still collide with everything.
LayerMatrix::LayerMatrix() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    SetAll(true);
}

void LayerMatrix::SetName(int layer, std::string name) {
    if (IsValidLayer(layer)) names_[static_cast<std::size_t>(layer)] = std::move(name);
}

const std::string& LayerMatrix::Name(int layer) const {
    return IsValidLayer(layer) ? names_[static_cast<std::size_t>(layer)] : kEmptyName;
}

std::optional<int> LayerMatrix::LayerFromName(std::string_view name) const {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return std::nullopt;
    // SetName does not enforce unique names; with duplicates the lowest layer wins.
    for (int i = 0; i < kLayerCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return std::nullopt;
}

void LayerMatrix::SetCollides(int a, int b, bool collides) {
    // Also guards the shifts below, which are undefined for negative counts or counts of 32 and
    // more.
    if (!IsValidLayer(a) || !IsValidLayer(b)) return;
    auto& ma = masks_[static_cast<std::size_t>(a)];
    auto& mb = masks_[static_cast<std::size_t>(b)];
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (collides) {
        // Joining layers 1 and 3 sets bit 3 (0x8) in mask 1 and bit 1 (0x2) in mask 3. When a
        // equals b, both references name the same mask and the same bit is set twice.
        ma |= bitB;
        mb |= bitA;
    } else {
        ma &= ~bitB;
        mb &= ~bitA;
    }
}

bool LayerMatrix::Collides(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (masks_[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t LayerMatrix::CollisionMask(int layer) const {
    return IsValidLayer(layer) ? masks_[static_cast<std::size_t>(layer)] : 0u;
}

void LayerMatrix::SetAll(bool collides) { masks_.fill(collides ? 0xFFFFFFFFu : 0u); }

LayerMatrix LoadLayerMatrix(const nlohmann::json& json) {
    if (!json.is_object()) throw ConfigurationError("layers", "expected a JSON object");
    LayerMatrix matrix;
    // The constructor's default names and all-on table are wiped, so the result depends on the
    // JSON alone and a pair collides only if it is listed.
    for (int i = 0; i < LayerMatrix::kLayerCount; ++i) matrix.SetName(i, "");
    matrix.SetAll(false);

    const auto layers = json.find("layers");
    if (layers == json.end() || !layers->is_array()) {
        throw ConfigurationError("layers", "expected an array of layer names");
    }
    if (layers->size() > LayerMatrix::kLayerCount) {
        throw ConfigurationError("layers", "at most 32 layers");
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const auto& entry = (*layers)[i];
        const std::string field = "layers[" + std::to_string(i) + "]";
        // Null leaves the slot unnamed but still uses up its number: ["Default", null, "Water"]
        // puts "Water" on layer 2.
        if (entry.is_null()) continue;
        if (!entry.is_string()) throw ConfigurationError(field, "expected a name or null");
        const auto name = entry.get<std::string>();
        // Looked up before the name is stored, or each name would be found as its own duplicate.
        // Empty names may repeat.
        if (!name.empty() && matrix.LayerFromName(name)) {
            throw ConfigurationError(field, "duplicate layer name \"" + name + "\"");
        }
        matrix.SetName(static_cast<int>(i), name);
    }

    const auto collide = json.find("collide");
    // Without a "collide" entry the names are kept and no layers collide.
    if (collide == json.end()) return matrix;
    if (!collide->is_array()) throw ConfigurationError("collide", "expected an array of name pairs");
    for (std::size_t i = 0; i < collide->size(); ++i) {
        const auto& pair = (*collide)[i];
        const std::string field = "collide[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            throw ConfigurationError(field, "expected a pair of layer names");
        }
        // Names are resolved only after all layers are read. An empty name is reported as unknown,
        // and a layer collides with itself only through a pair that names it twice.
        const auto a = matrix.LayerFromName(pair[0].get<std::string>());
        const auto b = matrix.LayerFromName(pair[1].get<std::string>());
        if (!a) throw ConfigurationError(field, "unknown layer \"" + pair[0].get<std::string>() + "\"");
        if (!b) throw ConfigurationError(field, "unknown layer \"" + pair[1].get<std::string>() + "\"");
        matrix.SetCollides(*a, *b, true);
    }
    return matrix;
}

}  // namespace engine::physics
