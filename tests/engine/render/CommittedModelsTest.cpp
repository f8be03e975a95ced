#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/render/ClosedSurface.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/ModelData.h"

namespace engine::render {
namespace {

namespace fs = std::filesystem;

std::size_t Triangles(const ModelData& model, int mesh) {
    return model.meshes[static_cast<std::size_t>(mesh)].data.indices.size() / 3;
}

ModelData Load(const std::string& name) {
    ModelData model;
    std::string error;
    EXPECT_TRUE(GltfLoader::LoadFile(fs::path(CP_ASSETS_DIR) / "models" / (name + ".glb"), model, error)) << error;
    return model;
}

// Every committed model, read by the game's own loader: each ShadowCaster node is one the
// renderer takes as a stand-in (under a mesh, no transform of its own), a closed solid wound
// outward like the meshes (the shadow pass culls by that winding) and cheaper than the mesh
// it stands for.
TEST(CommittedModelsTest, ShadowCastersAreClosedCheaperStandInsWithoutATransform) {
    std::size_t casters = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(CP_ASSETS_DIR) / "models")) {
        if (entry.path().extension() != ".glb") continue;
        const ModelData model = Load(entry.path().stem().string());
        for (std::size_t i = 0; i < model.nodes.size(); ++i) {
            const ModelNode& node = model.nodes[i];
            if (node.name != kShadowCasterNode) continue;
            const std::string where = entry.path().filename().string() + " node " + std::to_string(i);
            ++casters;
            ASSERT_TRUE(model.IsShadowCaster(i)) << where;
            EXPECT_EQ(node.local.m, Mat4::Identity().m) << where;
            const ModelNode& parent = model.nodes[static_cast<std::size_t>(node.parent)];
            EXPECT_EQ(model.ShadowMeshOf(static_cast<std::size_t>(node.parent)), node.mesh) << where;
            const MeshData& mesh = model.meshes[static_cast<std::size_t>(node.mesh)].data;
            ASSERT_EQ(mesh.SubMeshCount(), 1u) << where;
            EXPECT_EQ(ClosedSurfaceOrientation(mesh, mesh.GetSubMesh(0)), 1) << where;
            EXPECT_LT(Triangles(model, node.mesh), Triangles(model, parent.mesh)) << where;
        }
    }
    EXPECT_GE(casters, 17u);
}

// The meshes that are drawn most (44 wheels twice a frame) or that carry most of a frame's
// shadow have a stand-in.
TEST(CommittedModelsTest, WheelsCarsAndHeavyArenaPiecesCastWithAStandIn) {
    struct Case {
        const char* model;
        std::set<std::string> nodes;
    };
    for (const Case& c : {Case{"wheel_basic", {"wheel_basic"}}, Case{"wheel_sport", {"wheel_sport"}},
                          Case{"wheel_chrome", {"wheel_chrome"}}, Case{"wheel_offroad", {"wheel_offroad"}},
                          Case{"car_starter", {"Body"}}, Case{"car_runner", {"Body"}}, Case{"car_brute", {"Body"}},
                          Case{"car_rocket", {"Body"}}, Case{"car_buggy", {"Body"}},
                          Case{"car_tank", {"Body", "Turret", "Gun"}}, Case{"arena_hex_tile", {"arena_hex_tile"}},
                          Case{"arena_bomb", {"arena_bomb"}}, Case{"arena_mine", {"arena_mine"}},
                          Case{"arena_round_platform", {"arena_round_platform"}}}) {
        const ModelData model = Load(c.model);
        for (const std::string& name : c.nodes) {
            const int node = model.FindNode(name);
            ASSERT_GE(node, 0) << c.model << " " << name;
            EXPECT_GE(model.ShadowMeshOf(static_cast<std::size_t>(node)), 0) << c.model << " " << name;
        }
    }
}

// Wheels are closed solids sub-mesh by sub-mesh, so the renderer skips their far faces, and
// stay near a hundred triangles.
TEST(CommittedModelsTest, WheelsAreClosedPerSubMeshAndCheap) {
    struct Case {
        const char* model;
        std::size_t maxTriangles;
    };
    for (const Case c : {Case{"wheel_basic", 110}, Case{"wheel_chrome", 110}, Case{"wheel_sport", 160},
                         Case{"wheel_offroad", 200}}) {
        const ModelData model = Load(c.model);
        const ModelNode& root = model.nodes[0];
        ASSERT_GE(root.mesh, 0) << c.model;
        const MeshData& mesh = model.meshes[static_cast<std::size_t>(root.mesh)].data;
        EXPECT_EQ(mesh.SubMeshCount(), 3u) << c.model;
        for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s)
            EXPECT_EQ(ClosedSurfaceOrientation(mesh, mesh.GetSubMesh(s)), 1) << c.model << " sub-mesh " << s;
        EXPECT_LE(Triangles(model, root.mesh), c.maxTriangles) << c.model;
    }
}

}  // namespace
}  // namespace engine::render
