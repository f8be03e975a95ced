/*
 * Sets out cars in rows on a round platform, runs their physics and films them with a circling
 * camera. Create loads the catalogue, builds the cars and settles them without a renderer;
 * AttachRenderer can then add models and scenery. After that, FixedStep advances the simulation
 * and Frame refreshes what is seen. All cars share one physics world whose ground is a single
 * static box, and the scenery placed here is visual only.
 */
#include "vehicle/car/CarGallery.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ModelInstance.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderWorld.h"
#include "vehicle/car/VehicleConfigError.h"
#include "vehicle/car/VehicleConfigLoader.h"
#include "vehicle/car/VehicleRenderBinding.h"

namespace vehicle {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using namespace engine::physics;

namespace {

constexpr float kCarSpacing = 3.6f;    // m between car centres
constexpr float kTileRadius = 2.0f;    // circumradius of the hexagonal tile model
constexpr float kFloorRadius = 14.0f;  // tiles cover this disc
constexpr float kRimRadius = 15.2f;
constexpr float kEdgeLength = 4.0f;    // length of one platform edge model
constexpr float kPi = 3.14159265f;

}  // namespace

std::unique_ptr<CarGallery> CarGallery::Create(const std::filesystem::path& assetsDir, int carCount) {
    std::unique_ptr<CarGallery> gallery(new CarGallery(assetsDir));
    const VehicleCatalog catalog = VehicleCatalog::LoadDirectory(assetsDir / "vehicles");
    const auto ids = catalog.Ids();
    if (ids.empty()) throw VehicleConfigError("", (assetsDir / "vehicles").string(), "holds no valid car");
    // Zero or less shows each catalogue car once; a larger count than the catalogue repeats cars
    // from its start.
    const std::size_t count = carCount > 0 ? static_cast<std::size_t>(carCount) : ids.size();
    constexpr std::size_t kPerRow = 6;
    for (std::size_t i = 0; i < count; ++i) {
        // Centres each row on its own number of cars. With 8 cars the second row holds min(6, 8 -
        // 6) = 2, so first is -1.8 and the cars stand at x = -1.8 and 1.8.
        const std::size_t inRow = std::min(kPerRow, count - (i / kPerRow) * kPerRow);
        const float first = -0.5f * kCarSpacing * static_cast<float>(inRow - 1);
        const Vec3 at{first + kCarSpacing * static_cast<float>(i % kPerRow), 0.6f, -6.0f * static_cast<float>(i / kPerRow)};
        ArcadeVehicleBuilder builder(catalog.Find(ids[i % ids.size()]), gallery->world_);
        builder.UseSkidmark = false;
        gallery->cars_.push_back(builder.Build(at, Quat::Identity()));
    }
    // Let every car settle on its springs before the first frame.
    for (int step = 0; step < 75; ++step) gallery->FixedStep();
    return gallery;
}

CarGallery::CarGallery(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    BodyDesc ground;
    ground.type = BodyType::Static;
    // Half a metre down with a half height of 0.5 puts the top of the box at y = 0, level with the
    // scenery.
    ground.position = {0.0f, -0.5f, 0.0f};
    const BodyId id = world_.CreateBody(ground);
    ColliderDesc floor;
    floor.type = ShapeType::Box;
    floor.halfExtents = {kRimRadius, 0.5f, kRimRadius};
    floor.layer = 10;  // "Ground"
    floor.material.friction = 0.8f;
    world_.AddCollider(id, floor);
}

// Users go before what they use: bindings refer to cars and models, and pieces show models from
// the library. The cars go while world_ still exists, because each one removes its body from it.
CarGallery::~CarGallery() {
    bindings_.clear();
    pieces_.clear();
    models_.reset();
    cars_.clear();
}

void CarGallery::AttachRenderer(engine::render::RenderWorld& renderWorld) {
    // Only the first renderer is taken; a second call would otherwise duplicate every binding and
    // piece.
    if (render_ != nullptr) return;
    render_ = &renderWorld;
    models_ = std::make_unique<engine::render::ModelLibrary>(renderWorld, assetsDir_);
    for (auto& car : cars_) bindings_.push_back(std::make_unique<VehicleRenderBinding>(renderWorld, *car, models_.get()));
    // The returned reference stays valid as pieces_ grows, because the vector moves only the
    // owning pointers.
    const auto place = [&](const char* model, Vec3 at, float yaw) -> engine::render::ModelInstance& {
        pieces_.push_back(std::make_unique<engine::render::ModelInstance>(
            renderWorld, models_->Get(model), Mat4::TRS(at, Quat::AngleAxis(yaw, Vec3::Up()), Vec3::One())));
        return *pieces_.back();
    };
    // Nothing lies under the floor, so its pieces take shadows without casting any.
    const auto placeFloor = [&](const char* model, Vec3 at, float yaw) {
        place(model, at, yaw).SetShadowFlags(false, true);
    };
    // A honeycomb of flat-sided hexagonal tiles: columns 1.5 R apart, rows sqrt(3) R apart.
    const float column = 1.5f * kTileRadius, row = std::sqrt(3.0f) * kTileRadius;
    // Columns reach 30 m and rows about 34.6 m each way, well past the floor disc; the distance
    // test below trims them to it.
    for (int c = -10; c <= 10; ++c) {
        for (int r = -10; r <= 10; ++r) {
            const Vec3 at{column * static_cast<float>(c), 0.0f,
                          row * (static_cast<float>(r) + ((c & 1) != 0 ? 0.5f : 0.0f))};
            if (std::hypot(at.x, at.z) <= kFloorRadius) placeFloor("models/arena_hex_tile.glb", at, 0.0f);
        }
    }
    // The rim is about 95.5 m round, so 95.5 / 4 rounds up to 24 pieces some 3.98 m apart;
    // rounding down to 23 would space them 4.15 m apart, wider than a piece is long.
    const int edges = static_cast<int>(std::ceil(2.0f * kPi * kRimRadius / kEdgeLength));
    for (int i = 0; i < edges; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(edges);
        // The edge runs along its x axis with its striped face toward +z: turn it to face the middle.
        place("models/arena_platform_edge.glb", {std::sin(angle) * kRimRadius, 0.0f, std::cos(angle) * kRimRadius},
              angle * 180.0f / kPi + 180.0f);
    }
    place("models/arena_ramp.glb", {-7.0f, 0.0f, -10.0f}, 0.0f);
    place("models/arena_barrier.glb", {5.5f, 0.0f, -8.0f}, 20.0f);
    place("models/arena_barrier.glb", {9.5f, 0.0f, -5.0f}, 60.0f);
    place("models/arena_bomb.glb", {1.5f, 0.0f, -6.0f}, 0.0f);
    place("models/arena_bomb.glb", {-1.5f, 0.0f, -9.0f}, 40.0f);
    placeFloor("models/arena_floor_tile.glb", {-11.0f, 0.02f, 4.5f}, 10.0f);
    // Fills in the first poses and the camera without advancing time.
    Frame(0.0f);
}

void CarGallery::FixedStep() {
    // Every car updates against the state left by the previous step; the world then moves once for
    // all of them, and contacts are sent out after that step is complete.
    for (auto& car : cars_) car->Car().UpdatePhysic(kFixedStepSeconds);
    world_.Step(kFixedStepSeconds);
    world_.DispatchContacts();
}

void CarGallery::PlaceCamera() {
    if (render_ == nullptr) return;
    // A slow turn around the row from its front right; later a high view of the arena.
    const bool wide = time_ >= kCloseSeconds;
    // Six degrees per second makes a full circle in 60 s. The angle runs on through the switch to
    // the wide view; only distance, height and focus jump.
    const float angle = 6.0f * time_ * kPi / 180.0f;
    const float radius = wide ? 27.0f : 13.0f;
    const float height = wide ? 15.0f : 3.4f;
    const Vec3 focus{0.0f, wide ? 0.0f : 0.4f, wide ? -2.0f : 0.0f};
    const Vec3 eye = focus + Vec3{std::sin(angle) * radius, height, std::cos(angle) * radius};
    render_->MainCamera().position = eye;
    render_->MainCamera().rotation = Quat::LookRotation(focus - eye);
}

void CarGallery::Frame(float deltaTime) {
    time_ += deltaTime;
    // Wheel poses are refreshed before the bindings sync, or the models would show those of the
    // previous frame. Without a renderer there are no bindings and PlaceCamera returns at once.
    for (auto& car : cars_) car->Car().UpdateView(deltaTime);
    for (auto& binding : bindings_) binding->Sync();
    PlaceCamera();
}

}  // namespace vehicle
