#pragma once

#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshData.h"

namespace engine::render {

// A child of this name under a mesh node carries a cheaper shape that the mesh casts its
// shadow with (in the parent mesh's frame); it is drawn in no other pass.
inline constexpr const char* kShadowCasterNode = "ShadowCaster";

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

    // A stand-in for its parent's shadow: a mesh node named kShadowCasterNode under a mesh node.
    bool IsShadowCaster(std::size_t node) const {
        if (node >= nodes.size() || nodes[node].mesh < 0 || nodes[node].name != kShadowCasterNode) return false;
        const int parent = nodes[node].parent;
        return parent >= 0 && static_cast<std::size_t>(parent) < nodes.size() &&
               nodes[static_cast<std::size_t>(parent)].mesh >= 0;
    }
    // The mesh of the node's shadow caster child, -1 when it casts with its own mesh.
    int ShadowMeshOf(std::size_t node) const {
        for (std::size_t i = node + 1; i < nodes.size(); ++i)
            if (nodes[i].parent == static_cast<int>(node) && IsShadowCaster(i)) return nodes[i].mesh;
        return -1;
    }

    // Index of the first node of that name, -1 when there is none.
    int FindNode(const std::string& name) const {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine::render
