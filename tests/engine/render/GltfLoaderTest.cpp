/*
 * Loads .glb models and checks both what comes out and how bad ones are refused. Good models are
 * read from the assets directory and looked up by node and material name. The refusal cases take a
 * working wheel, split it into JSON and binary, break one thing, join it again and hand the bytes
 * to the loader from memory. The library tests go one step further: ModelLibrary turns files into
 * assets whose meshes live in a RenderWorld, and ModelInstance puts objects for them into that
 * world and takes them out when it is destroyed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/render/GltfLoader.h"
#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"

namespace engine::render {
namespace {

// A file that cannot be opened gives an empty vector and no error, so a caller that depends on the
// contents has to check the size.
std::vector<std::uint8_t> ReadBytes(const std::string& relative) {
    std::ifstream in(std::string(CP_ASSETS_DIR) + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A .glb split into its JSON and binary chunks and put together again after a change.
struct Glb {
    nlohmann::json json;
    std::vector<std::uint8_t> bin;

    // The offsets are those of binary glTF: 12 bytes of file header, the JSON chunk's length at
    // 12, its type at 16 and its text from 20. Nothing is checked against the size, so the input
    // must be a whole file with the JSON chunk first.
    static Glb Split(const std::vector<std::uint8_t>& bytes) {
        std::uint32_t jsonLength = 0;
        std::memcpy(&jsonLength, bytes.data() + 12, 4);
        Glb g;
        g.json = nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength);
        // The last 8 bytes skipped are the binary chunk's own length and type: with 1000 bytes of
        // JSON the data starts at 1028.
        const std::size_t binStart = 20 + jsonLength + 8;
        g.bin.assign(bytes.begin() + static_cast<std::ptrdiff_t>(binStart), bytes.end());
        return g;
    }
    // The lengths are worked out afresh, so an edit that makes the JSON longer or shorter still
    // gives a well-formed container. The loader then stumbles over the edit itself and not over a
    // stale header.
    std::vector<std::uint8_t> Join() const {
        // Chunks must be a multiple of four bytes long. Spaces after the JSON are ignored by a
        // parser, so they serve as filler.
        std::string text = json.dump();
        while (text.size() % 4 != 0) text += ' ';
        std::vector<std::uint8_t> out;
        // glTF stores its numbers low byte first; shifting gives that order on whatever machine
        // runs the test.
        const auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        };
        out.insert(out.end(), {'g', 'l', 'T', 'F'});
        put32(2);
        // Header, JSON chunk header, text, binary chunk header, data: 1000 bytes of text and 400
        // of data make 1428.
        put32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
        put32(static_cast<std::uint32_t>(text.size()));
        out.insert(out.end(), {'J', 'S', 'O', 'N'});
        out.insert(out.end(), text.begin(), text.end());
        put32(static_cast<std::uint32_t>(bin.size()));
        out.insert(out.end(), {'B', 'I', 'N', '\0'});
        out.insert(out.end(), bin.begin(), bin.end());
        return out;
    }
};

TEST(GltfLoaderTest, CarModelKeepsNamedNodesSubMeshesAndMaterials) {
    ModelData model;
    std::string error;
    ASSERT_TRUE(GltfLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/models/car_tank.glb", model, error)) << error;
    for (const char* name : {"car_tank", "Body", "SpoilerMount", "Wheel_FL", "Wheel_RR", "Turret", "Gun", "Muzzle"})
        EXPECT_GE(model.FindNode(name), 0) << name;
    EXPECT_EQ(model.FindNode("Nope"), -1);
    // The gun hangs under the turret, the muzzle under the gun, and their model matrices chain.
    const ModelNode& gun = model.nodes[static_cast<std::size_t>(model.FindNode("Gun"))];
    EXPECT_EQ(gun.parent, model.FindNode("Turret"));
    const ModelNode& muzzle = model.nodes[static_cast<std::size_t>(model.FindNode("Muzzle"))];
    // The node's own origin, taken through its model matrix, is its place in the whole model. The
    // expected values add up the offsets along the chain, y 1.65 and z 1.5, so a matrix that left
    // out the parents would miss them.
    const Vec3 tip = muzzle.model.TransformPoint(Vec3::Zero());
    EXPECT_NEAR(tip.y, 1.5f + 0.15f, 1e-4f);
    EXPECT_NEAR(tip.z, -0.1f + 0.5f + 1.1f, 1e-4f);

    const ModelNode& body = model.nodes[static_cast<std::size_t>(model.FindNode("Body"))];
    // A node without a mesh has a negative index, which the cast below would turn into a huge one,
    // so the test has to stop here.
    ASSERT_GE(body.mesh, 0);
    const ModelMesh& mesh = model.meshes[static_cast<std::size_t>(body.mesh)];
    // The two lists run in parallel: entry i is the material index of sub-mesh i.
    EXPECT_EQ(mesh.data.SubMeshCount(), mesh.subMeshMaterials.size());
    EXPECT_GE(mesh.data.SubMeshCount(), 3u);
    EXPECT_EQ(mesh.data.normals.size(), mesh.data.positions.size());
    EXPECT_EQ(model.materials[static_cast<std::size_t>(mesh.subMeshMaterials[0])].name, "body");
    EXPECT_TRUE(mesh.data.Validate().empty());
}

TEST(GltfLoaderTest, MaterialsReadBaseColourMetallicRoughnessAlphaAndEmission) {
    ModelData model;
    std::string error;
    ASSERT_TRUE(GltfLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/models/car_starter.glb", model, error)) << error;
    // Throwing on an unknown name ends the test there, instead of comparing against some default
    // material. The reference points into model.materials, so it is good only while that vector
    // stays unchanged.
    const auto find = [&](const std::string& name) -> const Material& {
        for (const Material& m : model.materials)
            if (m.name == name) return m;
        throw std::runtime_error("no material " + name);
    };
    EXPECT_TRUE(find("glass").transparent);
    EXPECT_FALSE(find("body").transparent);
    EXPECT_NEAR(find("glass").color.a, 0.55f, 1e-4f);
    // Stored linear, read back as the shown colour.
    EXPECT_NEAR(find("trim").color.r, 0.09f, 2e-3f);
    EXPECT_NEAR(find("steel").metallic, 0.8f, 1e-4f);
    // glTF describes roughness and has no smoothness factor, so this value is the loader's
    // conversion.
    EXPECT_NEAR(find("steel").smoothness, 0.65f, 1e-4f);
    EXPECT_FALSE(find("headlight").lit);
    EXPECT_TRUE(find("body").lit);
}

struct Corruption {
    // Also the test's name, through the generator at the end of the list, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    // Edits the split file in place, before it is joined again.
    std::function<void(Glb&)> apply;
    const char* expected;  // part of the error
};

class GltfCorruptionTest : public ::testing::TestWithParam<Corruption> {};

// The wheel is read and split anew for each row, so one row's damage cannot reach the next.
TEST_P(GltfCorruptionTest, IsRefusedWithAClearError) {
    Glb glb = Glb::Split(ReadBytes("models/wheel_basic.glb"));
    GetParam().apply(glb);
    ModelData model;
    std::string error;
    EXPECT_FALSE(GltfLoader::LoadMemory(glb.Join(), "wheel.glb", model, error));
    // Bytes from memory have no path, so the name passed in is what the error must show the user.
    EXPECT_NE(error.find("wheel.glb"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// The expected texts are pieces of the loader's messages: rewording a message means changing its
// row here. The cycle row makes node 0 its own child, the shortest loop there is.
INSTANTIATE_TEST_SUITE_P(
    Faults, GltfCorruptionTest,
    ::testing::Values(
        Corruption{"AccessorPastItsView", [](Glb& g) { g.json["accessors"][0]["count"] = 100000; },
                   "runs past the end"},
        Corruption{"AccessorOffsetPastItsView", [](Glb& g) { g.json["accessors"][0]["byteOffset"] = 1 << 20; },
                   "past the end"},
        Corruption{"ViewPastItsBuffer",
                   [](Glb& g) { g.json["bufferViews"][0]["byteLength"] = g.bin.size() + 64; }, ""},
        Corruption{"IndexPastTheVertices",
                   [](Glb& g) {
                       // Accessor 2 stands for the indices here. Its view gives the byte offset in
                       // the binary chunk, which is right as long as the indices begin at the
                       // start of that view.
                       const int view = g.json["accessors"][2]["bufferView"];
                       const std::size_t at = g.json["bufferViews"][view]["byteOffset"];
                       // Written as the bytes FF FF FF 00 on a little-endian machine: the first
                       // index reads as 65535 if indices are 16 bits wide, or 16777215 if they are
                       // 32.
                       const std::uint32_t huge = 0xFFFFFFu;
                       std::memcpy(g.bin.data() + at, &huge, 4);
                   },
                   "is outside the"},
        Corruption{"MissingMaterial", [](Glb& g) { g.json["meshes"][0]["primitives"][0]["material"] = 42; },
                   "material 42"},
        Corruption{"NodeCycle", [](Glb& g) { g.json["nodes"][0]["children"] = {0}; }, "not a tree"},
        Corruption{"OutsideBufferFile", [](Glb& g) { g.json["buffers"][0]["uri"] = "../../../etc/passwd"; },
                   "not a valid glTF"},
        Corruption{"WrongPositionType", [](Glb& g) { g.json["accessors"][0]["type"] = "VEC2"; }, "wrong element type"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GltfLoaderTest, TruncatedAndForeignFilesAreRefused) {
    const std::vector<std::uint8_t> bytes = ReadBytes("models/wheel_basic.glb");
    // An unreadable file would come back empty, and size - 4 below would wrap round to a huge
    // number.
    ASSERT_GT(bytes.size(), 100u);
    // The cuts leave nothing at all, part of the 12-byte header, half the file, and a file short
    // of just its last four bytes.
    for (const std::size_t keep : {std::size_t{0}, std::size_t{10}, bytes.size() / 2, bytes.size() - 4}) {
        ModelData model;
        std::string error;
        EXPECT_FALSE(GltfLoader::LoadMemory({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)},
                                            "cut.glb", model, error))
            << keep;
        EXPECT_NE(error.find("cut.glb"), std::string::npos);
    }
    ModelData model;
    std::string error;
    EXPECT_FALSE(GltfLoader::LoadFile("/nonexistent/model.glb", model, error));
    EXPECT_NE(error.find("/nonexistent/model.glb"), std::string::npos);
}

TEST(ModelLibraryTest, LoadsOnceAndDrawsAPlaceholderForAMissingModel) {
    RenderWorld world;
    ModelLibrary library(world, CP_ASSETS_DIR);
    const ModelAsset& wheel = library.Get("models/wheel_sport.glb");
    EXPECT_FALSE(wheel.placeholder);
    // Addresses are compared, not contents: the second request must return the very same asset.
    EXPECT_EQ(&library.Get("models/wheel_sport.glb"), &wheel);
    // The wheel and the cheaper solid it casts in the shadow pass.
    ASSERT_EQ(wheel.meshes.size(), 2u);
    EXPECT_NE(world.GetMesh(wheel.meshes[0]), nullptr);
    const ModelAsset& missing = library.Get("models/none_such.glb");
    EXPECT_TRUE(missing.placeholder);
    {
        // Both instances end with this inner scope and take their objects along, which is why the
        // world is empty at the last check.
        ModelInstance instance(world, missing, Mat4::Translation({1, 2, 3}));
        ASSERT_EQ(instance.Objects().size(), 1u);
        const RenderObject* object = world.GetObject(instance.Objects()[0]);
        ASSERT_NE(object, nullptr);
        EXPECT_FLOAT_EQ(world.GetMaterial(object->material)->color.g, 0.0f);
        ModelInstance car(world, library.Get("models/car_starter.glb"));
        // The placeholder and the car's body: the solid the body casts shadows with is no object.
        EXPECT_EQ(world.ObjectCount(), 2u);
        // The body's sub-meshes keep their own materials, in order.
        const RenderObject* body = world.GetObject(car.Objects()[0]);
        EXPECT_EQ(world.GetMaterial(body->material)->name, "body");
        // An object keeps the first sub-mesh's material in `material`, so its list starts with the
        // second one. In ModelMesh the list of the same name starts with the first.
        EXPECT_EQ(world.GetMaterial(body->subMeshMaterials[0])->name, "glass");
    }
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(ModelLibraryTest, AShadowCasterStandsInForItsParentAndIsNotDrawnItself) {
    RenderWorld world;
    ModelAsset model;
    auto data = std::make_shared<ModelData>();
    data->meshes.resize(2);
    data->meshes[0].data = Primitives::Box();
    data->meshes[1].data = Primitives::Box();
    // The model has no materials, so -1 is the index that points at none.
    for (ModelMesh& m : data->meshes) m.subMeshMaterials = {-1};
    // Body > ShadowCaster is a stand-in; a root node of that name is only a name.
    data->nodes = {{.name = "Body", .mesh = 0},
                   {.name = kShadowCasterNode, .parent = 0, .mesh = 1},
                   {.name = kShadowCasterNode, .mesh = 1},
                   {.name = "Empty"},
                   {.name = kShadowCasterNode, .parent = 3, .mesh = 1}};
    // Handles go in the same order as data->meshes, because a node's mesh number is used for both
    // lists.
    for (const ModelMesh& m : data->meshes) model.meshes.push_back(world.CreateMesh(m.data));
    model.data = data;
    // The name alone is not enough: the node needs a parent, and that parent needs a mesh. Node 1
    // has both, node 2 has no parent, and node 4 hangs under node 3, which has no mesh.
    EXPECT_TRUE(data->IsShadowCaster(1));
    EXPECT_FALSE(data->IsShadowCaster(2));
    EXPECT_FALSE(data->IsShadowCaster(4)) << "its parent has no mesh to stand in for";
    // The argument is a node, not a mesh: node 0 finds its child node 1, whose mesh is number 1.
    EXPECT_EQ(model.ShadowMeshOf(0), model.meshes[1]);
    EXPECT_TRUE(model.ShadowMeshOf(2).IsNull());

    ModelInstance instance(world, model);
    ASSERT_EQ(instance.Objects().size(), 3u) << "Body, the root node and the orphan are drawn; the stand-in is not";
    EXPECT_EQ(world.GetObject(instance.Objects()[0])->shadowMesh, model.meshes[1]);
    EXPECT_TRUE(world.GetObject(instance.Objects()[1])->shadowMesh.IsNull());
    // A new shape drops the stand-in made for the old one.
    world.SetMesh(instance.Objects()[0], model.meshes[0]);
    EXPECT_TRUE(world.GetObject(instance.Objects()[0])->shadowMesh.IsNull());
}

}  // namespace
}  // namespace engine::render
