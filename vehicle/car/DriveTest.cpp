/*
 * Runs a drive-test session: the level's boxes and one car share a physics world, a follow camera
 * trails the car, and an attached renderer mirrors both. Construction builds the level, then the
 * car, then the camera. Input is stored on the car and used by the fixed steps, while each frame
 * updates the car's view, moves the camera and copies poses to the renderer. Level boxes, their
 * bodies and their render objects are matched by index, so the three lists must keep the same
 * order.
 */
#include "vehicle/car/DriveTest.h"

#include <cmath>

#include <SDL.h>

#include "engine/input/Keyboard.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/car/ArcadeVehicleStateService.h"
#include "vehicle/car/VehicleRenderBinding.h"
#include "vehicle/car/VehicleConfigError.h"

namespace vehicle {

using engine::Quat;
using engine::Vec3;
using namespace engine::physics;

// The car file is found by id, so "vehicle_starter" reads vehicles/vehicle_starter.json. Equipped
// tuning is applied last because the state service works on the built car's own config and
// customizer.
std::unique_ptr<DriveTest> DriveTest::Create(const DriveTestOptions& options) {
    auto config = VehicleConfigLoader::LoadFile(options.AssetsDir / "vehicles" / (options.CarId + ".json"));
    auto level = DriveTestLevel::Load(options.AssetsDir / "scenes" / "drive_test.json");
    auto test = std::make_unique<DriveTest>(std::move(level), std::move(config), options.UseSkidmarks);
    test->assetsDir_ = options.AssetsDir;
    if (!options.EquippedTuning.empty()) {
        ArcadeVehicleStateService service(test->Car().Config(), test->Car().Customizer());
        service.Load(options.EquippedTuning);
    }
    return test;
}

// Sets the camera straight to its follow position, so the first frames don't glide in from the
// origin. A session constructed directly, without Create, has an empty assets folder and so gets
// no model library.
DriveTest::DriveTest(DriveTestLevel level, std::shared_ptr<const ArcadeVehicleConfig> car, bool useSkidmarks)
    : level_(std::move(level)) {
    BuildLevel();
    ArcadeVehicleBuilder builder(std::move(car), world_);
    builder.UseSkidmark = useSkidmarks;
    car_ = builder.Build(level_.SpawnPosition, Quat::AngleAxis(level_.SpawnYaw, Vec3::Up()));
    PlaceCameraBehindCar();
}

// The binding goes first because it was given the model library and the car. Level objects are
// destroyed before the materials they use, which is why the render world must still be alive here.
DriveTest::~DriveTest() {
    binding_.reset();
    models_.reset();
    if (render_) {
        for (auto object : levelObjects_) render_->DestroyObject(object);
        for (auto material : levelMaterials_) render_->DestroyMaterial(material);
    }
    car_.reset();
}

void DriveTest::AttachRenderer(engine::render::RenderWorld& renderWorld) {
    using namespace engine::render;
    // Only the first renderer is kept; a later call does nothing, even with another render world.
    if (render_) return;
    render_ = &renderWorld;
    for (std::size_t i = 0; i < level_.Boxes.size(); ++i) {
        const LevelBox& box = level_.Boxes[i];
        Material material;
        material.name = box.Name;
        material.color = box.Color;
        levelMaterials_.push_back(render_->CreateMaterial(material));
        levelObjects_.push_back(render_->CreateObject(render_->Primitive(PrimitiveType::Box), levelMaterials_.back()));
    }
    // Without an assets folder the binding receives a null library.
    if (!assetsDir_.empty()) models_ = std::make_unique<engine::render::ModelLibrary>(renderWorld, assetsDir_);
    binding_ = std::make_unique<VehicleRenderBinding>(renderWorld, *car_, models_.get());
    SyncRender();
}

// Does nothing while headless. Once a renderer is attached, the binding must exist before this
// runs, so AttachRenderer creates it before its own call.
void DriveTest::SyncRender() {
    if (!render_) return;
    for (std::size_t i = 0; i < levelObjects_.size(); ++i) {
        const Vec3 position = world_.Position(levelBodies_[i]);
        const Quat rotation = world_.Rotation(levelBodies_[i]);
        // The scale is the full size of the box, twice its half extents: a half extent of 2 m
        // gives a scale of 4.
        render_->SetTransform(levelObjects_[i],
                              engine::Mat4::TRS(position, rotation, level_.Boxes[i].HalfExtents * 2.0f));
    }
    binding_->Sync();
    render_->MainCamera().position = cameraPosition_;
    render_->MainCamera().rotation = cameraRotation_;
}

// Creates one body with one box collider per level box and records the ids in level order, which
// SyncRender relies on to pair bodies with boxes.
void DriveTest::BuildLevel() {
    for (const LevelBox& box : level_.Boxes) {
        BodyDesc body;
        body.type = box.IsStatic ? BodyType::Static : BodyType::Dynamic;
        body.mass = box.Mass;
        body.position = box.Position;
        body.rotation = box.Rotation;
        body.angularDamping = 0.5f;
        const BodyId id = world_.CreateBody(body);
        ColliderDesc collider;
        collider.type = ShapeType::Box;
        collider.halfExtents = box.HalfExtents;
        collider.layer = box.Layer;
        collider.material.friction = 0.8f;
        world_.AddCollider(id, collider);
        levelBodies_.push_back(id);
    }
}

VehicleInput DriveTest::ReadKeyboard(const engine::input::Keyboard& keyboard) {
    VehicleInput input;
    const bool up = keyboard.IsHeld(SDL_SCANCODE_UP) || keyboard.IsHeld(SDL_SCANCODE_W);
    const bool down = keyboard.IsHeld(SDL_SCANCODE_DOWN) || keyboard.IsHeld(SDL_SCANCODE_S);
    const bool left = keyboard.IsHeld(SDL_SCANCODE_LEFT) || keyboard.IsHeld(SDL_SCANCODE_A);
    const bool right = keyboard.IsHeld(SDL_SCANCODE_RIGHT) || keyboard.IsHeld(SDL_SCANCODE_D);
    // Opposite keys cancel out: up and down held together give 1 - 1 = 0, as do left and right.
    input.Throttle = (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
    input.Steer = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    input.Handbrake = keyboard.IsHeld(SDL_SCANCODE_SPACE);
    return input;
}

void DriveTest::HandleKeyboard(const engine::input::Keyboard& keyboard) {
    SetInput(ReadKeyboard(keyboard));
    // Respawning reacts to the press alone, so holding the key doesn't put the car back every
    // frame.
    if (keyboard.WasPressedThisFrame(SDL_SCANCODE_R)) Respawn();
}

// Uses the same pose as the constructor. The camera isn't moved here; it catches up through the
// blend in Frame.
void DriveTest::Respawn() {
    car_->Car().Warp(level_.SpawnPosition, Quat::AngleAxis(level_.SpawnYaw, Vec3::Up()), true);
}

void DriveTest::FixedStep() {
    car_->Car().UpdatePhysic(kFixedStepSeconds);
    world_.Step(kFixedStepSeconds);
    world_.DispatchContacts();
}

void DriveTest::PlaceCameraBehindCar() {
    const TransformData& pose = car_->Car().Pose();
    // Dropping the vertical part keeps the camera's distance and height the same when the car
    // pitches on a slope.
    Vec3 flatForward{pose.Forward.x, 0.0f, pose.Forward.z};
    // A car pointing almost straight up or down leaves no usable flat direction (length under
    // 0.001), and normalizing it would be unstable, so the world's forward is used.
    flatForward = flatForward.SqrLength() > 1e-6f ? flatForward.Normalized() : Vec3::Forward();
    cameraPosition_ = pose.Position - flatForward * level_.Camera.Distance + Vec3::Up() * level_.Camera.Height;
    cameraRotation_ = Quat::LookRotation(pose.Position + Vec3::Up() * 0.8f - cameraPosition_);
}

void DriveTest::Frame(float deltaTime) {
    car_->Car().UpdateView(deltaTime);
    const TransformData& pose = car_->Car().Pose();
    Vec3 flatForward{pose.Forward.x, 0.0f, pose.Forward.z};
    flatForward = flatForward.SqrLength() > 1e-6f ? flatForward.Normalized() : Vec3::Forward();
    const Vec3 wanted = pose.Position - flatForward * level_.Camera.Distance + Vec3::Up() * level_.Camera.Height;
    // The exponential makes the catch-up independent of frame rate: two frames of 0.01 s close the
    // same share of the gap to a fixed target as one of 0.02 s. With a sharpness of 5 and 0.02 s
    // the share is 1 - exp(-0.1), about 0.095; a zero delta leaves the camera in place.
    const float blend = 1.0f - std::exp(-level_.Camera.Sharpness * deltaTime);
    cameraPosition_ = engine::Lerp(cameraPosition_, wanted, blend);
    // Only the position is smoothed. The rotation is rebuilt from it each frame, so the camera
    // keeps looking at a point 0.8 m above the car even while it lags behind.
    cameraRotation_ = Quat::LookRotation(pose.Position + Vec3::Up() * 0.8f - cameraPosition_);
    SyncRender();
}

}  // namespace vehicle
