/*
 * Checks that render and audio components carry the state of their scene object into the renderer
 * and the mixer, and free what they hold there when they are destroyed. Moved transforms and
 * component settings are read back after a frame, which syncs them. Switching an object or
 * component off takes effect at once, so those checks run no frame. Destruction is followed by a
 * frame before handles and counts are examined. The renderer, mixer, services and scene come from
 * the fixture, so the counts expected here rely on nothing else having been created in them.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/world/AudioSourceComponent.h"
#include "engine/world/CameraComponent.h"
#include "engine/world/DirectionalLight.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/ParticleEmitter.h"
#include "engine/world/TrailRenderer.h"
#include "engine/world/WorldLabelComponent.h"
#include "tests/engine/world/WorldFixture.h"

namespace engine::world::testing {
namespace {

using RenderComponents = WorldFixture;

TEST_F(RenderComponents, MeshRendererFollowsItsObjectHidesWhenInactiveAndGoesWithIt) {
    scene::GameObject& crate = scene.CreateObject("Crate");
    auto& renderer = crate.AddComponent<MeshRenderer>(services);
    // Kept by value so it can still be asked about once the component is gone.
    const render::ObjectHandle handle = renderer.RenderObject();
    ASSERT_TRUE(render.IsAlive(handle));

    crate.GetTransform().SetPosition({1, 2, 3});
    crate.GetTransform().SetLocalScale({2, 2, 2});
    Frames(1);
    const render::RenderObject* drawn = render.GetObject(handle);
    EXPECT_TRUE(drawn->visible);
    EXPECT_EQ(drawn->world.TransformPoint(Vec3::Zero()), (Vec3{1, 2, 3}));
    // Extents are half sizes: the unit box has 0.5, and scale 2 makes it 1.
    EXPECT_NEAR(drawn->worldBounds.extents.x, 1.0f, 1e-4f);

    crate.SetActive(false);
    // No frame has run since SetActive, so the render object must have been hidden by the call
    // itself.
    EXPECT_FALSE(render.GetObject(handle)->visible);
    crate.SetActive(true);
    EXPECT_TRUE(render.GetObject(handle)->visible);
    renderer.SetEnabled(false);
    EXPECT_FALSE(render.GetObject(handle)->visible);

    // Destroys only the component; the crate stays in the scene, yet the render object must go.
    scene.Destroy(renderer);
    Frames(1);
    EXPECT_FALSE(render.IsAlive(handle));
}

TEST_F(RenderComponents, SharedMaterialsReplaceTheOwnOneAndGiveItBack) {
    scene::GameObject& car = scene.CreateObject("Car");
    auto& renderer = car.AddComponent<MeshRenderer>(services);
    const render::MaterialHandle own = renderer.Material();
    const render::MaterialHandle paint = render.CreateMaterial({.name = "paint", .color = Color::Red()});
    const render::MaterialHandle glass = render.CreateMaterial({.name = "glass", .transparent = true});

    renderer.SetSharedMaterials({paint, glass});
    const render::RenderObject* drawn = render.GetObject(renderer.RenderObject());
    EXPECT_EQ(drawn->MaterialOf(0), paint);
    EXPECT_EQ(drawn->MaterialOf(1), glass);
    EXPECT_EQ(renderer.MaterialAt(1), glass);
    // While a shared material is in place, editing reaches that material itself, so a change made
    // this way would show on everything drawn with paint.
    EXPECT_EQ(renderer.EditMaterial(), render.GetMaterial(paint));

    // A null handle ends the sharing: slot 0 returns to the renderer's own material and slot 1
    // becomes empty, so glass does not linger.
    renderer.SetSharedMaterial({});
    EXPECT_EQ(render.GetObject(renderer.RenderObject())->MaterialOf(0), own);
    EXPECT_TRUE(render.GetObject(renderer.RenderObject())->MaterialOf(1).IsNull());

    scene.Destroy(car);
    Frames(1);
    EXPECT_EQ(render.GetMaterial(own), nullptr);
    // The renderer frees only the material it made for itself. Shared ones belong to whoever
    // created them and must outlive the car, since others may still use them.
    EXPECT_NE(render.GetMaterial(paint), nullptr);
}

TEST_F(RenderComponents, EveryRenderComponentIsFreedWithItsObject) {
    scene::GameObject& car = scene.CreateObject("Car");
    car.AddComponent<MeshRenderer>(services);
    car.AddComponent<TrailRenderer>(services);
    car.AddComponent<ParticleEmitter>(services);
    car.AddComponent<WorldLabelComponent>(services).SetText("Bot 1");
    EXPECT_EQ(render.ObjectCount(), 1u);
    EXPECT_EQ(render.Trails().Size(), 1u);
    EXPECT_EQ(render.AllParticles().Size(), 1u);
    EXPECT_EQ(render.Labels().Size(), 1u);

    scene.Destroy(car);
    Frames(1);

    EXPECT_EQ(render.ObjectCount(), 0u);
    EXPECT_EQ(render.Trails().Size(), 0u);
    EXPECT_EQ(render.AllParticles().Size(), 0u);
    EXPECT_EQ(render.Labels().Size(), 0u);
    // The services must also have dropped the components from their sync list, or the next sync
    // would reach destroyed ones.
    EXPECT_EQ(services.SyncedCount(), 0u);
}

TEST_F(RenderComponents, TrailLabelAndParticlesFollowTheirObject) {
    scene::GameObject& car = scene.CreateObject("Car");
    auto& trail = car.AddComponent<TrailRenderer>(services);
    auto& label = car.AddComponent<WorldLabelComponent>(services);
    label.SetOffset({0, 2, 0});
    auto& particles = car.AddComponent<ParticleEmitter>(services);
    // Moves one unit in each frame, because the trail gathers points as the object moves; a single
    // jump would not build up a path.
    for (int i = 1; i <= 5; ++i) {
        car.GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    // A lower bound, so the test does not depend on whether the first or last position is stored
    // as a point.
    EXPECT_GE(trail.GetTrail()->Points().size(), 4u);
    // The car's position (5, 0, 0) plus the label's offset (0, 2, 0).
    EXPECT_EQ(render.GetLabel(label.Label())->position, (Vec3{5, 2, 0}));
    EXPECT_TRUE(render.GetLabel(label.Label())->visible);
    EXPECT_EQ(particles.GetParticles()->Transform().TransformPoint(Vec3::Zero()), (Vec3{5, 0, 0}));
    EXPECT_TRUE(particles.IsPlaying());

    car.SetActive(false);
    // Emptied at once, with no frame between, so a car that returns somewhere else does not drag a
    // streak from its old place.
    EXPECT_TRUE(trail.GetTrail()->Points().empty());
    EXPECT_FALSE(render.GetLabel(label.Label())->visible);
    EXPECT_FALSE(particles.IsPlaying());
}

TEST_F(RenderComponents, CameraAndSunComeFromTheirObjects) {
    scene::GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 5, -10});
    cameraObject.GetTransform().SetEulerAngles({30, 0, 0});
    cameraObject.AddComponent<CameraComponent>(services).SetFieldOfView(45);
    scene::GameObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({90, 0, 0});
    sun.AddComponent<DirectionalLight>(services).SetIntensity(0.5f);
    Frames(1);
    EXPECT_EQ(render.MainCamera().position, (Vec3{0, 5, -10}));
    EXPECT_FLOAT_EQ(render.MainCamera().fieldOfView, 45.0f);
    // A pitch of 90 degrees turns the forward direction straight down, hence y = -1. The rotation
    // involves rounding, so it is compared with a tolerance, unlike the camera's position above.
    EXPECT_NEAR(render.Light().direction.y, -1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(render.Light().intensity, 0.5f);
}

TEST_F(RenderComponents, AudioSourceStopsWhenInactiveAndFreesItsSlotWithItsObject) {
    scene::GameObject& horn = scene.CreateObject("Horn");
    auto& source = horn.AddComponent<AudioSourceComponent>(services);
    // A looping clip does not end by itself, so when IsPlaying turns false below it must be due to
    // SetActive.
    source.SetLoop(true);
    source.SetClip(audio::AudioClip::Silent("hum", mixer.SampleRate(), 1.0f));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    horn.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    scene.Destroy(horn);
    Frames(1);
    // Inactivity only stopped the sound; the mixer's slot is given back when the object is
    // destroyed.
    EXPECT_EQ(mixer.SourceCount(), 0);
}

// The expected numbers are those of the demo scene file, so the two have to be changed together.
TEST_F(RenderComponents, SceneFileFieldsReachTheComponents) {
    scene.LoadScene("demo");
    // The camera's values reach the renderer during a frame, so one must run before MainCamera is
    // read.
    Frames(1);
    scene::GameObject* ball = scene.Find("Ball");
    ASSERT_NE(ball, nullptr);
    const auto* renderer = ball->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Primitive(), render::PrimitiveType::Sphere);
    const render::Material* material = render.GetMaterial(renderer->Material());
    ASSERT_NE(material, nullptr);
    EXPECT_FLOAT_EQ(material->metallic, 0.6f);
    EXPECT_FLOAT_EQ(render.MainCamera().farPlane, 200.0f);
    // Aimed at the place where the scene puts the ball; a hit on it shows that its collider was
    // loaded as well as its renderer.
    const auto hit = physics.Raycast({3.5f, 5, 0}, Vec3::Down(), 10);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, ball);
    EXPECT_EQ(scene.Find("Ground")->Layer(), 10);
}

}  // namespace
}  // namespace engine::world::testing
