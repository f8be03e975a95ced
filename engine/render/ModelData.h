#pragma once

#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine::render {

// A node of a model's hierarchy; nodes are stored parents first.
struct ModelNode {
    std::string name{};
    int parent = -1;
    Mat4 local{};
    // Relative to the model's root (parent chain applied).
    Mat4 model{};
    int mesh = -1;
};

// One mesh of a model: its sub-meshes (glTF primitives) and the model material of each
// (-1: none given, drawn with the default material).
struct ModelMesh {
    std::string name{};
    MeshData data{};
    std::vector<int> subMeshMaterials{};
};

// A loaded model as plain data: no GPU or render-world state.
struct ModelData {
    std::string path{};
    std::vector<ModelNode> nodes{};
    std::vector<ModelMesh> meshes{};
    std::vector<Material> materials{};

    // Index of the first node of that name, -1 when there is none.
    int FindNode(const std::string& name) const {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine::render
