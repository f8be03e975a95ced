/*
 * Checks that a MeshRenderer whose template names a model draws that model fitted into the box of
 * its primitive, and what is drawn when the model is missing or the fit is unknown. Each test
 * writes a one-piece template through Piece, which instantiates it in a scene separate from the
 * fixture's, then reads the result through Drawn, which syncs the components before looking. The
 * model library, the services and the scene share one temporary root folder, and all drawing goes
 * to the renderer inherited from the fixture.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/render/ModelLibrary.h"
#include "engine/world/MeshRenderer.h"
#include "tests/engine/world/WorldFixture.h"

namespace engine::world::testing {
namespace {

namespace fs = std::filesystem;

// Scene pieces naming a model, loaded from a template in an assets folder of its own that
// holds a copy of the hexagonal tile.
class MeshRendererModel : public WorldFixture {
protected:
    MeshRendererModel() {
        fs::create_directories(root / "templates");
        fs::create_directories(root / "models");
        // overwrite_existing matters when a folder left by an earlier process with the same id is
        // still there: without it copy_file throws on an existing target.
        fs::copy_file(fs::path(CP_ASSETS_DIR) / "models/arena_hex_tile.glb", root / "models/arena_hex_tile.glb",
                      fs::copy_options::overwrite_existing);
        // Must come before the first Piece call, since the template names its component by the
        // string "MeshRenderer".
        RegisterWorldComponents(pieceRegistry, pieceServices);
    }
    // Runs before the members are destroyed, so none of them may need the files while shutting
    // down.
    ~MeshRendererModel() override { fs::remove_all(root); }

    // A template of one piece: a MeshRenderer with the given fields at scale `scale`.
    MeshRenderer& Piece(const std::string& fields, const Vec3& scale) {
        // The stream is a temporary, closed and flushed at the end of this statement, so the file
        // is complete before Instantiate reads it. The text puts a comma before `fields`, which
        // must therefore hold at least one JSON member and no trailing comma.
        std::ofstream(root / "templates/piece.json")
            << R"({"name": "Piece", "transform": {"scale": [)" << scale.x << ", " << scale.y << ", " << scale.z
            << R"(]}, "components": [{"type": "MeshRenderer", )" << fields << "}]}";
        // Each call reuses the name piece.json, so a cached template would hide the new text.
        pieceScene.ClearTemplateCache();
        scene::GameObject* piece = pieceScene.Instantiate("piece");
        EXPECT_NE(piece, nullptr);
        return *piece->GetComponent<MeshRenderer>();
    }

    const render::RenderObject& Drawn(const MeshRenderer& renderer) {
        // Without the sync the render object could still hold the state from before the last
        // change to the component.
        pieceServices.SyncFrame();
        return *render.GetObject(renderer.RenderObject());
    }

    // The process id keeps test programs running side by side out of each other's folder. Declared
    // first because the members below are built from it.
    fs::path root = fs::temp_directory_path() / ("mesh_renderer_model_" + std::to_string(::getpid()));
    render::ModelLibrary models{render, root};
    WorldServices pieceServices{WorldFacilities{nullptr, &render, &models, nullptr, nullptr, nullptr, root}};
    scene::ComponentRegistry pieceRegistry;
    // Declared last and so destroyed first, while the registry, services and models its components
    // use still exist.
    scene::SceneManager pieceScene{scene::AssetPaths{root}, pieceRegistry};
};

TEST_F(MeshRendererModel, ModelTakesThePrimitivesBoxAndKeepsItsOtherMaterials) {
    MeshRenderer& tile =
        Piece(R"("mesh": "HexagonPrism", "model": "models/arena_hex_tile.glb", "color": [1, 0, 0])", {4, 0.5f, 4});
    const render::ModelAsset& model = models.Get("models/arena_hex_tile.glb");
    // Stops here if the copied file did not load; the comparisons below would otherwise be made
    // against the placeholder.
    ASSERT_FALSE(model.placeholder);
    EXPECT_EQ(tile.ModelPath(), "models/arena_hex_tile.glb");
    // The template names HexagonPrism, but beside a model it only supplies the box to fill, so no
    // primitive is reported.
    EXPECT_FALSE(tile.Primitive().has_value());
    EXPECT_EQ(tile.Mesh(), model.meshes[0]);

    const render::RenderObject& drawn = Drawn(tile);
    EXPECT_EQ(drawn.mesh, model.meshes[0]);
    // The first sub-mesh is the component's own (the mode recolours it), the rest the model's.
    EXPECT_EQ(drawn.MaterialOf(0), tile.Material());
    // The template gives three colour numbers; the missing alpha becomes 1.
    EXPECT_EQ(render.GetMaterial(tile.Material())->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(drawn.MaterialOf(1), model.MaterialOf(0, 1));
    // Drawn where the unit prism scaled by the object would be: 4 across, 0.5 high, centred.
    const render::Bounds prism = render.GetMesh(render.Primitive(render::PrimitiveType::HexagonPrism))->bounds;
    EXPECT_NEAR(drawn.worldBounds.extents.x, prism.extents.x * 4, 1e-3f);
    EXPECT_NEAR(drawn.worldBounds.extents.y, prism.extents.y * 0.5f, 1e-3f);
    EXPECT_NEAR(drawn.worldBounds.extents.z, prism.extents.z * 4, 1e-3f);
    EXPECT_NEAR(drawn.worldBounds.center.y, 0.0f, 1e-3f);
}

TEST_F(MeshRendererModel, UniformFitKeepsTheModelsProportions) {
    MeshRenderer& tile =
        Piece(R"("mesh": "Box", "model": "models/arena_hex_tile.glb", "modelFit": "Uniform")", {1, 1, 1});
    const render::Bounds bounds = Drawn(tile).worldBounds;
    // The tile is 4 x 0.5 x 3.46 m: its longest side fills the unit box.
    EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-3f);
    // Half height over half length is 0.25 / 2 = 0.125, so the fitted half height is about 0.0625
    // and the box is not filled vertically.
    EXPECT_NEAR(bounds.extents.y / bounds.extents.x, 0.25f / 2.0f, 1e-3f);
    EXPECT_NEAR(bounds.center.y, 0.0f, 1e-3f);
}

TEST_F(MeshRendererModel, MissingModelIsDrawnAsTheMagentaPlaceholderInTheBox) {
    MeshRenderer& crate = Piece(R"("mesh": "Box", "model": "models/no_such_piece.glb", "color": [0, 1, 0])", {2, 2, 2});
    EXPECT_TRUE(models.Get("models/no_such_piece.glb").placeholder);
    const render::RenderObject& drawn = Drawn(crate);
    // The placeholder keeps its magenta even though the template asks for green, so a missing
    // model stays easy to see.
    EXPECT_EQ(render.GetMaterial(drawn.MaterialOf(0))->color, (Color{1, 0, 1, 1}));
    EXPECT_NEAR(drawn.worldBounds.extents.x, 1.0f, 1e-3f);
}

TEST_F(MeshRendererModel, PrimitiveSetInCodeReplacesTheModel) {
    MeshRenderer& tile = Piece(R"("model": "models/arena_hex_tile.glb")", {1, 1, 1});
    tile.SetPrimitive(render::PrimitiveType::Sphere);
    EXPECT_EQ(tile.Primitive(), render::PrimitiveType::Sphere);
    const render::RenderObject& drawn = Drawn(tile);
    EXPECT_EQ(drawn.mesh, render.Primitive(render::PrimitiveType::Sphere));
    EXPECT_NEAR(drawn.worldBounds.extents.x, 0.5f, 1e-3f);
    // The second slot must be empty again, or a material of the replaced model would linger on the
    // sphere.
    EXPECT_TRUE(drawn.MaterialOf(1).IsNull());
}

TEST_F(MeshRendererModel, UnknownFitIsADataErrorAndThePrimitiveIsDrawn) {
    MeshRenderer& piece = Piece(R"("model": "models/arena_hex_tile.glb", "modelFit": "Squash")", {1, 1, 1});
    EXPECT_TRUE(piece.ModelPath().empty());
    // The template names no mesh either, so this is also the default primitive.
    EXPECT_EQ(Drawn(piece).mesh, render.Primitive(render::PrimitiveType::Box));
}

}  // namespace
}  // namespace engine::world::testing
