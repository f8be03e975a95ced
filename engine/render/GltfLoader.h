#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/ModelData.h"

namespace engine::render {

// Reads glTF 2.0 models (.glb or .gltf with embedded buffers): the node hierarchy with
// names, each mesh's primitives as sub-meshes of one MeshData, materials (base colour,
// metallic/roughness, emissive, alpha mode) and vertex normals. Every accessor is checked
// against its buffer view and buffer before it is read, and every index against the
// vertex count, so a truncated or inconsistent file is an error, never an out-of-bounds read.
class GltfLoader {
public:
    // False with `error` naming the file and the fault.
    static bool LoadFile(const std::filesystem::path& path, ModelData& out, std::string& error);
    // `label` names the data in errors (usually its path). Binary (.glb) when the bytes
    // start with "glTF", otherwise glTF JSON.
    static bool LoadMemory(const std::vector<std::uint8_t>& bytes, const std::string& label, ModelData& out,
                           std::string& error);
};

}  // namespace engine::render
