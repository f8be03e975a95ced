#include "engine/render/ClosedSurface.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::render {

namespace {

struct PositionKey {
    std::int64_t x, y, z;
    bool operator==(const PositionKey&) const = default;
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& k) const {
        return (static_cast<std::size_t>(k.x) * 73856093u) ^ (static_cast<std::size_t>(k.y) * 19349663u) ^
               (static_cast<std::size_t>(k.z) * 83492791u);
    }
};

// Positions within a hundredth of a millimetre join: seams built from sin and cos at 0 and
// at a full turn differ in the last bits.
PositionKey KeyOf(const Vec3& p) {
    const auto q = [](float v) { return std::llround(static_cast<double>(v) * 1e5); };
    return {q(p.x), q(p.y), q(p.z)};
}

}  // namespace

int ClosedSurfaceOrientation(const MeshData& mesh, const SubMesh& range) {
    if (range.indexCount < 12 || static_cast<std::size_t>(range.firstIndex) + range.indexCount > mesh.indices.size())
        return 0;
    // Vertices at the same position share one id, so split seams still join.
    std::unordered_map<PositionKey, std::uint32_t, PositionKeyHash> ids;
    std::vector<std::uint32_t> idOf(mesh.positions.size(), 0);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
        idOf[i] = ids.try_emplace(KeyOf(mesh.positions[i]), static_cast<std::uint32_t>(ids.size())).first->second;

    // Directed edge (a, b) -> uses; a closed, consistently wound surface uses each once.
    std::unordered_map<std::uint64_t, int> edges;
    const auto edgeKey = [](std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; };
    double volume = 0.0;
    for (std::uint32_t t = range.firstIndex; t < range.firstIndex + range.indexCount; t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
        const std::uint32_t a = idOf[i0], b = idOf[i1], c = idOf[i2];
        if (a == b || b == c || c == a) continue;
        for (const std::uint64_t e : {edgeKey(a, b), edgeKey(b, c), edgeKey(c, a)})
            if (++edges[e] > 1) return 0;
        const Vec3& p0 = mesh.positions[i0];
        const Vec3& p1 = mesh.positions[i1];
        const Vec3& p2 = mesh.positions[i2];
        volume += static_cast<double>(Dot(p0, Cross(p1, p2)));
    }
    if (edges.empty() || volume == 0.0) return 0;
    for (const auto& [e, uses] : edges) {
        const auto a = static_cast<std::uint32_t>(e >> 32), b = static_cast<std::uint32_t>(e & 0xffffffffu);
        if (edges.find(edgeKey(b, a)) == edges.end()) return 0;
    }
    return volume > 0.0 ? 1 : -1;
}

}  // namespace engine::render
