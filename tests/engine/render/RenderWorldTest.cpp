/*
 * Checks the scene's state and its rules without a graphics device. The first tests work on a bare
 * RenderWorld: handles, materials, bounds, mesh checks, texture fallback and built-in shapes.
 * Quality settings, trails and particle systems are then tried on their own, with time moved by
 * hand through Update so that the counts can be worked out in advance. The last test puts them
 * together under NullRenderer, which owns a world and counts what a frame would draw.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"

namespace engine::render {
namespace {

TEST(RenderWorldTest, DestroyedObjectHandlesReadAsDeadEvenWhenTheSlotIsReused) {
    RenderWorld world;
    const MaterialHandle red = world.CreateMaterial({.name = "red", .color = Color::Red()});
    const ObjectHandle a = world.CreateObject(world.Primitive(PrimitiveType::Box), red);
    EXPECT_TRUE(world.IsAlive(a));
    EXPECT_TRUE(world.DestroyObject(a));
    EXPECT_FALSE(world.IsAlive(a));
    const ObjectHandle b = world.CreateObject(world.Primitive(PrimitiveType::Sphere), red);
    // The new object takes over the old slot, so the index cannot tell the two apart. Something
    // else in the handle has to, or `a` would silently point at the sphere.
    EXPECT_EQ(a.index, b.index);
    EXPECT_FALSE(world.IsAlive(a));
    // Calls through a dead handle report failure and must leave the slot's new owner alone; the
    // mesh check below confirms that `b` is still the sphere.
    EXPECT_FALSE(world.SetTransform(a, Mat4::Identity()));
    EXPECT_FALSE(world.DestroyObject(a));
    EXPECT_EQ(world.GetObject(a), nullptr);
    EXPECT_EQ(world.GetObject(b)->mesh, world.Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(world.ObjectCount(), 1u);
    EXPECT_FALSE(world.IsAlive(ObjectHandle{}));
}

TEST(RenderWorldTest, ClonedMaterialChangesIndependently) {
    RenderWorld world;
    const MaterialHandle body = world.CreateMaterial({.name = "body", .color = Color::White()});
    const MaterialHandle paint = world.CloneMaterial(body);
    world.GetMaterial(paint)->color = Color::Blue();
    world.GetMaterial(paint)->metallic = 0.8f;
    // The edits went to the clone, and the source must not show them.
    EXPECT_EQ(world.GetMaterial(body)->color, Color::White());
    EXPECT_EQ(world.GetMaterial(paint)->color, Color::Blue());
    EXPECT_FLOAT_EQ(world.GetMaterial(paint)->metallic, 0.8f);
}

TEST(RenderWorldTest, BoundsFollowTheWorldMatrix) {
    RenderWorld world;
    const ObjectHandle box = world.CreateObject(world.Primitive(PrimitiveType::Box), {},
                                                Mat4::TRS({10, 0, 0}, Quat::Euler(0, 45, 0), {2, 1, 2}));
    const Bounds& b = world.GetObject(box)->worldBounds;
    EXPECT_NEAR(b.center.x, 10, 1e-4f);
    // The scaled box is 2 by 2 seen from above, so half its side is 1. Turned by 45 degrees it
    // reaches cos 45 + sin 45 = 1.414 along x, while its half height of 0.5 stays as it was.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(b.extents.y, 0.5f, 1e-4f);
}

TEST(RenderWorldTest, InvalidMeshDataIsRejected) {
    RenderWorld world;
    MeshData bad;
    bad.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 5 points past the three vertices.
    bad.indices = {0, 1, 5};
    EXPECT_TRUE(world.CreateMesh(bad).IsNull());
    MeshData badRange = bad;
    badRange.indices = {0, 1, 2};
    // The indices are in order now, so the ranges are to blame: the first uses up the three
    // indices and the second wants three more from position 3.
    badRange.subMeshes = {{0, 3}, {3, 3}};
    EXPECT_TRUE(world.CreateMesh(badRange).IsNull());
    MeshData good = bad;
    good.indices = {0, 1, 2};
    const MeshHandle h = world.CreateMesh(good);
    ASSERT_FALSE(h.IsNull());
    // Normals are made from the face when missing.
    const auto& n = world.GetMesh(h)->data.normals;
    ASSERT_EQ(n.size(), 3u);
    // The triangle lies in the z = 0 plane, so its normal runs along z. The absolute value leaves
    // open which side counts as the front.
    EXPECT_NEAR(std::fabs(n[0].z), 1.0f, 1e-5f);
}

TEST(RenderWorldTest, MissingTextureFileGivesAFallbackNamingThePath) {
    RenderWorld world;
    // The handle can be used like that of a loaded texture; only the fallback flag tells them
    // apart.
    const TextureHandle t = world.LoadTexture("/nonexistent/skin.png");
    ASSERT_NE(world.GetTexture(t), nullptr);
    EXPECT_TRUE(world.GetTexture(t)->fallback);
    EXPECT_EQ(world.GetTexture(t)->path, "/nonexistent/skin.png");
    EXPECT_GT(world.GetTexture(t)->width, 0);
}

TEST(RenderWorldTest, PrimitivesAreCentredWithTheirDocumentedSizes) {
    struct Case {
        PrimitiveType type;
        Vec3 extents;
    };
    // Half sizes. The hexagon's corners lie 0.5 from the axis along x, so its flat sides lie 0.5 x
    // cos 30 = 0.433 away along z. Cylinder and capsule are 2 high, and the plane is 10 by 10 with
    // no thickness.
    const Case cases[] = {{PrimitiveType::Box, {0.5f, 0.5f, 0.5f}},     {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}}, {PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
                          {PrimitiveType::HexagonPrism, {0.5f, 0.5f, 0.433f}}, {PrimitiveType::Plane, {5, 0, 5}}};
    RenderWorld world;
    for (const Case& c : cases) {
        const MeshResource* mesh = world.GetMesh(world.Primitive(c.type));
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->data.Validate().empty());
        EXPECT_NEAR(mesh->bounds.center.Length(), 0.0f, 1e-4f);
        EXPECT_NEAR(mesh->bounds.extents.x, c.extents.x, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(mesh->bounds.extents.y, c.extents.y, 1e-3f) << static_cast<int>(c.type);
        EXPECT_NEAR(mesh->bounds.extents.z, c.extents.z, 1e-3f) << static_cast<int>(c.type);
        // Normals point away from the centre (closed convex shapes) or up (plane).
        for (std::size_t i = 0; i < mesh->data.positions.size(); ++i) {
            const Vec3 p = mesh->data.positions[i];
            const Vec3 n = mesh->data.normals[i];
            EXPECT_NEAR(n.Length(), 1.0f, 1e-3f);
            if (c.type != PrimitiveType::Plane) {
                // With the centre at the origin, p itself points outward. On the plane p lies
                // within the surface, so the product would be zero and prove nothing.
                EXPECT_GT(Dot(n, p), 0.0f) << static_cast<int>(c.type);
            }
        }
    }
}

TEST(QualitySettingsTest, ChoosingALevelResetsShadowsToTheLevelsOwn) {
    QualitySettings q;
    EXPECT_EQ(q.LevelCount(), 3);
    EXPECT_EQ(q.Level(), 1);
    // An override on top of level 1, which the next SetLevel must throw away.
    q.SetShadows(ShadowQuality::None);
    q.SetLevel(2);
    EXPECT_EQ(q.Shadows(), ShadowQuality::All);
    // Levels out of range are clamped to the nearest end: 7 becomes 2 and -1 becomes 0.
    q.SetLevel(7);
    EXPECT_EQ(q.Level(), 2);
    q.SetLevel(-1);
    EXPECT_EQ(q.Level(), 0);
    EXPECT_EQ(q.Shadows(), ShadowQuality::None);
    EXPECT_EQ(q.Levels()[1].name, "Medium");
}

TEST(TrailTest, EmitsOnlyWhileOnAndPointsExpireAfterTheLifetime) {
    Trail trail({.lifetime = 1.0f, .width = 0.2f, .minVertexDistance = 0.5f});
    trail.SetPosition({0, 0, 0});
    trail.SetPosition({0.2f, 0, 0});  // closer than the minimum distance
    trail.SetPosition({1, 0, 0});
    // The step of 0.2 is under the minimum of 0.5 and adds nothing; the step to x = 1 adds the
    // second point.
    EXPECT_EQ(trail.Points().size(), 2u);
    trail.SetEmitting(false);
    // While emission is off the trail still remembers where it was moved, though it adds no point.
    trail.SetPosition({5, 0, 0});
    EXPECT_EQ(trail.Points().size(), 2u);
    EXPECT_FALSE(trail.IsEmitting());
    trail.Update(0.6f);
    // Switching on again adds a point at once, at the remembered position.
    trail.SetEmitting(true);
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_TRUE(trail.Points()[2].strokeStart);  // not joined across the gap
    EXPECT_EQ(trail.Points()[2].position, (Vec3{5, 0, 0}));
    // The first two points are now 0.6 + 0.5 = 1.1 seconds old, past their lifetime of 1, and the
    // third is 0.5 old and stays.
    trail.Update(0.5f);
    EXPECT_EQ(trail.Points().size(), 1u);
    trail.Update(1.0f);
    EXPECT_TRUE(trail.Points().empty());
}

TEST(ParticleSystemTest, RateOverTimeAndDistanceBurstAndStop) {
    ParticleSystem ps({.ratePerSecond = 10, .ratePerMetre = 2, .lifetime = 10, .maxParticles = 1000});
    EXPECT_FALSE(ps.IsPlaying());
    // Time passing before Play must not build up particles to be released later.
    ps.Update(1.0f);
    EXPECT_TRUE(ps.Particles().empty());
    ps.Play();
    // One second in ten steps at 10 per second, so a step is worth one particle. The lifetime of
    // 10 is longer than the whole test, so no particle dies of age and the counts simply add up.
    for (int i = 0; i < 10; ++i) ps.Update(0.1f);
    EXPECT_EQ(ps.Particles().size(), 10u);
    ps.SetTransform(Mat4::Translation({5, 0, 0}));
    // No time passes, so what is added comes from the distance moved.
    ps.Update(0.0f);
    EXPECT_EQ(ps.Particles().size(), 20u);  // 5 metres x 2 per metre
    ps.Burst(7);
    EXPECT_EQ(ps.Particles().size(), 27u);
    // A plain Stop ends emission and leaves the living particles, so the system still counts as
    // alive. Stop(true) below removes them as well.
    ps.Stop();
    ps.Update(1.0f);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.Particles().size(), 27u);
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(true);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystemTest, WorldParticlesStayBehindLocalOnesFollowTheEmitter) {
    for (bool worldSpace : {true, false}) {
        ParticleSystem ps({.speed = 0, .lifetime = 5, .worldSpace = worldSpace});
        // A burst works without Play. The particle is born at the origin with no speed, so only
        // the emitter's later move can shift it.
        ps.Burst(1);
        ps.SetTransform(Mat4::Translation({3, 0, 0}));
        ps.Update(0.1f);
        ASSERT_EQ(ps.Particles().size(), 1u);
        // A world particle stays at x = 0 where it was born; a local one is carried along by the
        // emitter's present transform and reads 3.
        EXPECT_NEAR(ps.WorldPosition(ps.Particles()[0]).x, worldSpace ? 0.0f : 3.0f, 1e-5f);
    }
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    ParticleSystem a({.speed = 3, .speedRandomness = 0.5f, .seed = 42});
    ParticleSystem b({.speed = 3, .speedRandomness = 0.5f, .seed = 42});
    a.Burst(20);
    b.Burst(20);
    a.Update(0.3f);
    b.Update(0.3f);
    // Exact equality is meant: the same seed and the same calls in the same order must give the
    // same numbers.
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
}

TEST(ParticleSystemTest, DurationEndsEmissionByItself) {
    ParticleSystem ps({.ratePerSecond = 100, .lifetime = 0.5f, .duration = 1.0f});
    ps.Play();
    // 1.5 seconds, well past the duration of 1. The further second below outlasts the 0.5 lifetime
    // of the last particles born.
    for (int i = 0; i < 15; ++i) ps.Update(0.1f);
    EXPECT_FALSE(ps.IsPlaying());
    for (int i = 0; i < 10; ++i) ps.Update(0.1f);
    EXPECT_TRUE(ps.Particles().empty());
}

TEST(NullRendererTest, KeepsTheStateAndCountsWhatAFrameWouldDraw) {
    NullRenderer renderer(640, 360);
    RenderWorld& world = renderer.World();
    world.MainCamera().position = {0, 2, -10};
    world.MainCamera().LookAt({0, 0, 0});
    const MaterialHandle m = world.CreateMaterial({});
    world.CreateObject(world.Primitive(PrimitiveType::Box), m, Mat4::Translation({0, 0, 0}));
    world.CreateObject(world.Primitive(PrimitiveType::Box), m, Mat4::Translation({0, 0, -50}));  // behind
    const TrailHandle trail = world.CreateTrail({});
    world.GetTrail(trail)->SetEmitting(false);
    const ParticlesHandle smoke = world.CreateParticles({});
    world.GetParticles(smoke)->Play();
    const LabelHandle label = world.CreateLabel({.text = "Игрок"});

    Overlay2D overlay;
    overlay.AddRect({0, 0, 10, 10}, Color::Red());
    // No image store is needed, since the rectangle uses no image of its own.
    renderer.RenderFrame(&overlay, nullptr);
    EXPECT_EQ(renderer.FrameCount(), 1u);
    // The camera is at z = -10 and looks toward the origin, so the box at z = -50 is behind it.
    EXPECT_EQ(renderer.LastVisibleObjectCount(), 1u);
    EXPECT_EQ(renderer.LastOverlayQuadCount(), 1u);
    // Drawing a frame must not change what was set: the trail is still off, the particles still
    // play and the label keeps its text.
    EXPECT_FALSE(world.GetTrail(trail)->IsEmitting());
    EXPECT_TRUE(world.GetParticles(smoke)->IsPlaying());
    EXPECT_EQ(world.GetLabel(label)->text, "Игрок");
    EXPECT_TRUE(renderer.IsHeadless());
    // There are no pixels to save, so the call reports failure.
    EXPECT_FALSE(renderer.SaveScreenshot(std::string(CP_TEST_BINARY_DIR) + "/null.png"));
    EXPECT_TRUE(world.DestroyParticles(smoke));
    EXPECT_EQ(world.GetParticles(smoke), nullptr);
}

}  // namespace
}  // namespace engine::render
