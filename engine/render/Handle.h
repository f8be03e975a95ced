#pragma once

#include <cstdint>

namespace engine::render {

// A generation-checked reference to a render resource: once the resource is destroyed its
// slot's generation moves on and every old handle reads as dead. A default handle is dead.
template <typename Tag>
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool IsNull() const { return generation == 0; }
    constexpr bool operator==(const Handle&) const = default;
};

struct MeshTag;
struct MaterialTag;
struct TextureTag;
struct ObjectTag;
struct TrailTag;
struct ParticlesTag;
struct LabelTag;

using MeshHandle = Handle<MeshTag>;
using MaterialHandle = Handle<MaterialTag>;
using TextureHandle = Handle<TextureTag>;
using ObjectHandle = Handle<ObjectTag>;
using TrailHandle = Handle<TrailTag>;
using ParticlesHandle = Handle<ParticlesTag>;
using LabelHandle = Handle<LabelTag>;

}  // namespace engine::render
