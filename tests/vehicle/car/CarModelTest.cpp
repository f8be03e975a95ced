/*
 * Checks that the car models and the vehicle configs that point into them agree. The parameterized
 * suite breaks one node or path reference in a copied config, loads it as a catalogue of one car
 * and expects a single error that names the field, the node and the model. The fixture suite goes
 * the other way: it builds real cars in a physics world, binds them to a render world and compares
 * meshes, materials and positions with the model data. Car state changes first and the tests then
 * call Sync before reading the render objects again, so a new check has to keep that order.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/car/ArcadeVehicleBuilder.h"
#include "vehicle/car/TankVehicleView.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "vehicle/car/VehicleRenderBinding.h"

namespace vehicle {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Returns the raw json rather than a loaded config, so that a test can damage it before the loader
// sees it. If the file cannot be opened the stream has nothing to read and json::parse throws.
json ReadCar(const std::string& id) {
    std::ifstream in(std::string(CP_ASSETS_DIR) + "/vehicles/" + id + ".json");
    return json::parse(in);
}

// The name does three jobs: it is the gtest case name, so it may hold only letters and digits, it
// makes the case's folder unique, and its first letter picks the car to break.
struct NodeFault {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* field;
    const char* node;
};

class CarModelNodes : public ::testing::TestWithParam<NodeFault> {};

// A car whose model lacks a node its views bind to is a data error naming the model and
// the node, and the catalogue leaves it out.
TEST_P(CarModelNodes, AMissingNodeLeavesTheCarOutOfTheCatalog) {
    // Cases get a folder of their own, so the single car.json of one case cannot be picked up or
    // overwritten by another.
    const fs::path root = fs::path(CP_TEST_BINARY_DIR) / ("model_cars_" + std::string(GetParam().name));
    fs::create_directories(root / "vehicles");
    fs::create_directories(root / "models");
    // The models are copied next to the vehicles folder so that the config's "models/..." paths
    // resolve there, and the injected fault stays the only one. Overwriting lets the test run
    // again in the same build folder, where copy_file would otherwise throw on the existing file.
    for (const char* model : {"car_starter.glb", "car_tank.glb"})
        fs::copy_file(fs::path(CP_ASSETS_DIR) / "models" / model, root / "models" / model,
                      fs::copy_options::overwrite_existing);
    // A name starting with T selects the tank: "TankTurret" edits vehicle_tank, while "Body" edits
    // vehicle_starter. A new fault for another car must therefore not start with T.
    json car = ReadCar(GetParam().name[0] == 'T' ? "vehicle_tank" : "vehicle_starter");
    GetParam().breakIt(car);
    // The stream is a temporary that is closed at the end of this statement, so the text is on
    // disk before the catalogue reads the folder.
    std::ofstream(root / "vehicles" / "car.json") << car.dump();
    const VehicleCatalog catalog = VehicleCatalog::LoadDirectory(root / "vehicles");
    EXPECT_TRUE(catalog.Ids().empty());
    // Fatal, because the next line indexes the first error. One fault must also give exactly one
    // error.
    ASSERT_EQ(catalog.Errors().size(), 1u);
    const std::string& error = catalog.Errors()[0];
    EXPECT_NE(error.find(GetParam().field), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().node), std::string::npos) << error;
    // The shared prefix fits car_starter.glb, car_tank.glb and the absent car_none.glb, so one
    // check serves all the cases.
    EXPECT_NE(error.find("models/car_"), std::string::npos) << error;
}

// Each case replaces a single value, and the field and node are matched as substrings of the
// error. "BodyNode" therefore also matches a longer path that ends in it.
INSTANTIATE_TEST_SUITE_P(
    Faults, CarModelNodes,
    ::testing::Values(
        NodeFault{"WheelPivot", [](json& c) { c["Template"]["Model"]["WheelNodes"][2] = "Wheel_XX"; },
                  "Template.Model.WheelNodes[2]", "Wheel_XX"},
        NodeFault{"Body", [](json& c) { c["Template"]["Model"]["BodyNode"] = "Chassis"; }, "BodyNode", "Chassis"},
        NodeFault{"SpoilerMount", [](json& c) { c["Template"]["VisualHubs"][0]["Node"] = "Wing"; },
                  "VisualHubs[0].Node", "Wing"},
        NodeFault{"TankTurret", [](json& c) { c["Template"]["Tank"]["TurretNode"] = "Dome"; }, "TurretNode", "Dome"},
        NodeFault{"TankTreads", [](json& c) { c["Template"]["Tank"]["TreadUpperNode"] = "Belt"; }, "TreadUpperNode",
                  "Belt"},
        NodeFault{"MissingModel", [](json& c) { c["Template"]["Model"]["Path"] = "models/car_none.glb"; },
                  "Template.Model.Path", "car_none.glb"}),
    [](const auto& info) { return std::string(info.param.name); });

class CarModelBinding : public ::testing::Test {
protected:
    // The car lives in the fixture's physics_ world, so it must be gone before the fixture is. A
    // local in the test body meets that.
    std::unique_ptr<VehicleInstance> Build(const std::string& id) {
        return ArcadeVehicleBuilder(VehicleConfigLoader::LoadFile(std::string(CP_ASSETS_DIR) + "/vehicles/" + id + ".json"),
                                    physics_)
            .Build();
    }
    // Dereferences the lookup directly, so the handle must belong to a live object. Tests that
    // search for an object assert IsAlive before they come here.
    const engine::render::RenderObject& Object(engine::render::ObjectHandle h) { return *render_.GetObject(h); }

    engine::physics::PhysicsWorld physics_;
    engine::render::RenderWorld render_;
    // Built from render_, so it has to stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    engine::render::ModelLibrary models_{render_, CP_ASSETS_DIR};
};

TEST_F(CarModelBinding, BodyWheelsAndPartsComeFromTheirModels) {
    auto car = Build("vehicle_starter");
    // Declared after the car, so the binding is destroyed first. The checks down to the Customizer
    // calls run without a Sync, which means the constructor alone must leave the objects placed
    // and dressed.
    VehicleRenderBinding binding(render_, *car, &models_);
    const engine::render::ModelAsset& body = models_.Get("models/car_starter.glb");
    const engine::render::ModelAsset& wheel = models_.Get("models/wheel_basic.glb");
    ASSERT_FALSE(body.placeholder);
    const int bodyNode = body.data->FindNode("Body");
    const auto objects = binding.Objects();
    ASSERT_FALSE(objects.empty());
    // The node holds a mesh index into the model, and the asset's meshes list turns that index
    // into a render handle. The first bound object is expected to be the body.
    EXPECT_EQ(Object(objects[0]).mesh, body.meshes[static_cast<std::size_t>(body.data->nodes[bodyNode].mesh)]);
    ASSERT_EQ(binding.WheelObjects().size(), 4u);
    for (auto h : binding.WheelObjects()) EXPECT_EQ(Object(h).mesh, wheel.meshes[0]);
    // A wheel of radius r is drawn 2r across: the model is 0.5 across, scaled by 4r.
    const float radius = car->Car().AllWheels()[0].Radius();
    // Extents are half sizes, so the expected value is the radius and not the diameter. With r =
    // 0.4 the scale is 1.6, the wheel is 0.5 × 1.6 = 0.8 across and its extent is 0.4.
    const engine::render::Bounds b = Object(binding.WheelObjects()[0]).worldBounds;
    EXPECT_NEAR(b.extents.y, radius, 0.02f);
    // The stock spoiler row is empty: its hub shows nothing until a part is fitted.
    ASSERT_EQ(binding.HubObjects().size(), 1u);
    EXPECT_FALSE(Object(binding.HubObjects()[0]).visible);

    const ArcadeVehicleConfig& c = car->Config();
    car->Customizer().Apply(*c.Wheel->Item(1));
    car->Customizer().Apply(*c.Visuals[0]->Item(2));
    // The rows were applied to the car, not to the render world, so the objects are synced before
    // they are read again.
    binding.Sync();
    for (auto h : binding.WheelObjects()) EXPECT_EQ(Object(h).mesh, models_.Get("models/wheel_sport.glb").meshes[0]);
    const engine::render::RenderObject& spoiler = Object(binding.HubObjects()[0]);
    EXPECT_TRUE(spoiler.visible);
    EXPECT_EQ(spoiler.mesh, models_.Get("models/spoiler_gt.glb").meshes[0]);
    // The part sits on the model's mount node, not on the primitive's position.
    const engine::Vec3 mount = body.data->nodes[body.data->FindNode("SpoilerMount")].model.TransformPoint({});
    // Transforming the zero vector gives an origin, here the part's in the world and the mount's
    // in the model. Adding the two heights without a rotation is right only because the newly
    // built car stands level.
    EXPECT_NEAR(spoiler.world.TransformPoint({}).y, mount.y + car->Car().Pose().Position.y, 1e-3f);
    // Row 2 is carbon: its painted sub-mesh takes the carbon material, not the car's paint.
    EXPECT_EQ(render_.GetMaterial(spoiler.material)->name, "carbon");
}

TEST_F(CarModelBinding, PaintAndTintReachTheBodyAndGlassSubMeshes) {
    auto car = Build("vehicle_rocket");
    VehicleRenderBinding binding(render_, *car, &models_);
    const engine::render::RenderObject& body = Object(binding.Objects()[0]);
    const engine::render::ModelData& data = *models_.Get("models/car_rocket.glb").data;
    // Holds one material index per sub-mesh of the body, in the same order that MaterialOf counts
    // them, so s addresses both sides.
    const auto& subMaterials = data.meshes[static_cast<std::size_t>(data.nodes[data.FindNode("Body")].mesh)].subMeshMaterials;
    // Without these flags a model with no "body" or "glass" material would pass, since the loop
    // would then never compare the painted sub-meshes.
    bool sawBody = false, sawGlass = false;
    for (std::size_t s = 0; s < subMaterials.size(); ++s) {
        const std::string& authored = data.materials[static_cast<std::size_t>(subMaterials[s])].name;
        const engine::render::MaterialHandle drawn = body.MaterialOf(s);
        if (authored == "body") {
            EXPECT_EQ(drawn, binding.BodyMaterial());
            sawBody = true;
        } else if (authored == "glass") {
            EXPECT_EQ(drawn, binding.GlassMaterial());
            sawGlass = true;
        } else {
            // Sub-meshes with other authored names must not share the paint or glass material, or
            // a colour change on the car would recolour them too.
            EXPECT_NE(drawn, binding.BodyMaterial()) << authored;
            EXPECT_NE(drawn, binding.GlassMaterial()) << authored;
        }
    }
    EXPECT_TRUE(sawBody && sawGlass);
    // The fourth channel of a body colour is its metallic value, not opacity: 0.75 is expected in
    // metallic while the paint's alpha stays 1. For glass the same channel is the opacity, so 0.4
    // arrives as alpha.
    car->Customizer().SetBodyColor({0.1f, 0.2f, 0.9f, 0.75f});
    car->Customizer().SetGlassColor({0.5f, 0.1f, 0.1f, 0.4f});
    binding.Sync();
    const engine::render::Material& paint = *render_.GetMaterial(binding.BodyMaterial());
    EXPECT_FLOAT_EQ(paint.color.b, 0.9f);
    EXPECT_FLOAT_EQ(paint.color.a, 1.0f);
    EXPECT_FLOAT_EQ(paint.metallic, 0.75f);
    const engine::render::Material& glass = *render_.GetMaterial(binding.GlassMaterial());
    EXPECT_FLOAT_EQ(glass.color.r, 0.5f);
    EXPECT_FLOAT_EQ(glass.color.a, 0.4f);
    EXPECT_TRUE(glass.transparent);
}

TEST_F(CarModelBinding, TankTurretAndGunFollowTheirViewRotations) {
    auto car = Build("vehicle_tank");
    VehicleRenderBinding binding(render_, *car, &models_);
    auto* tank = dynamic_cast<TankVehicleView*>(&car->View());
    ASSERT_NE(tank, nullptr);
    const engine::render::ModelData& data = *models_.Get("models/car_tank.glb").data;
    // Find the barrel: the object drawing the Gun node's mesh.
    const engine::render::MeshHandle gunMesh =
        models_.Get("models/car_tank.glb").meshes[static_cast<std::size_t>(data.nodes[data.FindNode("Gun")].mesh)];
    // Keeps its default value when no object draws the gun mesh, and the IsAlive assertion below
    // then ends the test before the handle is used.
    engine::render::ObjectHandle barrel{};
    for (auto h : binding.Objects())
        if (Object(h).mesh == gunMesh) barrel = h;
    ASSERT_TRUE(render_.IsAlive(barrel));
    const engine::Vec3 before = Object(barrel).worldBounds.center;
    EXPECT_GT(before.z, car->Car().Pose().Position.z);  // the gun points forward
    // Aim well to the right: the turret turns and the barrel swings to +x.
    for (int i = 0; i < 200; ++i) tank->UpdateGunRotation(car->Car().Pose().Position + engine::Vec3{30, 1.5f, 0}, 0.02f);
    // The 200 calls above amount to 4 s of turning at 0.02 s each. Physics is not stepped
    // meanwhile, so the target stays 30 to the right of a car that does not move. Sync then
    // carries the turned barrel into the render world.
    binding.Sync();
    const engine::Vec3 after = Object(barrel).worldBounds.center;
    EXPECT_GT(after.x - car->Car().Pose().Position.x, 0.5f);
}

TEST_F(CarModelBinding, TankTreadBarsRunWithTheTracks) {
    auto car = Build("vehicle_tank");
    VehicleRenderBinding binding(render_, *car, &models_);
    auto* tank = dynamic_cast<TankVehicleView*>(&car->View());
    ASSERT_NE(tank, nullptr);
    const engine::render::ModelAsset& model = models_.Get("models/car_tank.glb");
    // Finds an object through the mesh of its node and returns the first match, so it needs a mesh
    // that no other object shares. An empty handle means nothing was found, which the assertions
    // after the call catch.
    const auto objectOf = [&](const char* node) {
        const int mesh = model.data->nodes[static_cast<std::size_t>(model.data->FindNode(node))].mesh;
        for (auto h : binding.Objects())
            if (Object(h).mesh == model.meshes[static_cast<std::size_t>(mesh)]) return h;
        return engine::render::ObjectHandle{};
    };
    const engine::render::ObjectHandle upper = objectOf("TreadUpper"), lower = objectOf("TreadLower");
    ASSERT_TRUE(render_.IsAlive(upper));
    ASSERT_TRUE(render_.IsAlive(lower));
    // Undoes the car's position and rotation, leaving the object's forward distance in the car's
    // own frame. The car's own movement thus drops out and only the travel of the tread bars is
    // measured.
    const auto alongCar = [&](engine::render::ObjectHandle h) {
        const TransformData& pose = car->Car().Pose();
        return (pose.Rotation.Inverse() * (Object(h).world.TransformPoint({}) - pose.Position)).z;
    };
    binding.Sync();
    const float upperAtRest = alongCar(upper), lowerAtRest = alongCar(lower);
    // Driving forward a little under a pitch: the upper run moves forward, the lower back.
    const float pitch = car->Config().Template.Tank.TreadPitch;
    const engine::Vec3 forward = car->Car().Pose().Rotation * engine::Vec3::Forward();
    // 2 m/s over one 0.02 s step is 0.04 m of track, less than a pitch. A faster car could pass a
    // whole pitch, and the wrap would then hide part of the travel.
    car->Car().World().SetLinearVelocity(car->Car().Body(), forward * 2.0f);
    car->Car().UpdatePhysic(0.02f);
    car->Car().UpdateView(0.02f);
    binding.Sync();
    ASSERT_LT(tank->TrackOffset(), 0.0f);
    // The offset counts in pitches and goes negative when driving forward, so the sign is turned.
    // Only the fraction shows, because the bars wrap after a whole pitch: 1.25 units would shift
    // them by 0.25 of a pitch, just as 0.25 units do.
    const float units = -tank->TrackOffset();
    const float shift = (units - std::floor(units)) * pitch;
    // A shift of zero would let the two comparisons below pass on treads that never moved.
    EXPECT_GT(shift, 0.0f);
    EXPECT_NEAR(alongCar(upper) - upperAtRest, shift, 1e-3f);
    EXPECT_NEAR(alongCar(lower) - lowerAtRest, -shift, 1e-3f);
}

// The starter's config names a model, yet a binding made without a library must ignore it and fall
// back to primitives.
TEST_F(CarModelBinding, WithoutALibraryTheCarIsDrawnFromPrimitives) {
    auto car = Build("vehicle_starter");
    VehicleRenderBinding binding(render_, *car);
    for (auto h : binding.WheelObjects())
        EXPECT_EQ(Object(h).mesh, render_.Primitive(engine::render::PrimitiveType::Cylinder));
}

}  // namespace
}  // namespace vehicle
