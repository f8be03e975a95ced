/*
 * Draws real frames in a hidden window, reads the pixels back and compares places in the picture.
 * One window, one renderer and the renderer's world serve the whole suite. SetUp puts back the
 * light, the camera, a ground plane and a box before a test, but not the quality level, so tests
 * that change quality return it to level 1 themselves and remove what they added. Pixels are found
 * by projecting a world point through the main camera, then held against bounds that allow for
 * small differences in rendering. Without a usable OpenGL context the tests are skipped, not
 * failed.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine::render {
namespace {

// Pixel positions are worked out from these two numbers, so Render checks that the picture read
// back has this size.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// A lit box turned 45 degrees on a plane, seen from the front; the light travels along +x,
// so the box's -x side faces it and its +x side is in its own shade.
class RendererSceneTest : public ::testing::Test {
protected:
    // The window comes first because the renderer is created on it. A failure leaves renderer_
    // null and records why; SetUp then skips the tests with that reason.
    static void SetUpTestSuite() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        window_ = Window::Create(options, error);
        if (window_ == nullptr) {
            skipReason_ = "no OpenGL 3.3 context here: " + error;
            return;
        }
        renderer_ = Renderer::Create(*window_, error);
        if (renderer_ == nullptr) skipReason_ = "renderer cannot start: " + error;
    }
    // The reverse of creation: the renderer goes while the window it was made on still exists.
    static void TearDownTestSuite() {
        renderer_.reset();
        window_.reset();
    }

    void SetUp() override {
        if (renderer_ == nullptr) GTEST_SKIP() << skipReason_;
        RenderWorld& world = renderer_->World();
        objects_.clear();
        // The world outlives a test and some tests turn the light, so the starting values are set
        // again each time.
        world.Light().direction = Vec3{1.0f, -0.5f, 0.0f}.Normalized();
        world.Light().ambient = Color{0.2f, 0.2f, 0.2f, 1};
        world.ClearColor() = Color::Black();
        Camera& camera = world.MainCamera();
        camera.position = {0, 2.5f, -5};
        camera.LookAt({0, 0.5f, 0});
        camera.fieldOfView = 60;
        const MaterialHandle grey = world.CreateMaterial({.name = "ground", .color = Color{0.7f, 0.7f, 0.7f, 1}});
        const MaterialHandle white = world.CreateMaterial({.name = "box", .color = Color::White()});
        // The order is relied on: tests use objects_[0] as the ground and objects_[1] as the box.
        objects_.push_back(world.CreateObject(world.Primitive(PrimitiveType::Plane), grey));
        objects_.push_back(world.CreateObject(world.Primitive(PrimitiveType::Box), white,
                                              Mat4::TRS({0, 0.5f, 0}, Quat::Euler(0, 45, 0), Vec3::One())));
    }
    // Google Test calls TearDown after a skipped SetUp too, so there may be no renderer here.
    void TearDown() override {
        if (renderer_ == nullptr) return;
        for (ObjectHandle h : objects_) renderer_->World().DestroyObject(h);
    }

    struct Pixel {
        int r, g, b;
        int Sum() const { return r + g + b; }
    };
    // Screen point (origin bottom-left) to the pixel of the top-down read-back.
    static Pixel At(const std::vector<std::uint8_t>& rgba, float sx, float syFromBottom) {
        const int x = static_cast<int>(sx);
        const int y = kHeight - 1 - static_cast<int>(syFromBottom);
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
        return {p[0], p[1], p[2]};
    }
    // Uses the camera as it stands now, so it must not move between drawing and asking. The pixel
    // shows whatever is nearest along that line, so the point has to be in plain view.
    static Pixel AtWorld(const std::vector<std::uint8_t>& rgba, const Vec3& world) {
        const Vec3 s = renderer_->World().MainCamera().WorldToScreenPoint(world);
        return At(rgba, s.x, s.y);
    }
    // Either pointer may be null for a frame without an overlay or images. The checks are EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    std::vector<std::uint8_t> Render(const Overlay2D* overlay = nullptr, const OverlayImageStore* images = nullptr) {
        renderer_->RenderFrame(overlay, images);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer_->ReadPixels(rgba, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return rgba;
    }

    // Static, so the suite pays for one context only; objects_ is per test.
    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string skipReason_;
    std::vector<ObjectHandle> objects_;
};
std::unique_ptr<Window> RendererSceneTest::window_;
std::unique_ptr<Renderer> RendererSceneTest::renderer_;
std::string RendererSceneTest::skipReason_;

TEST_F(RendererSceneTest, LitSideOfTheBoxIsBrighterThanItsShadedSide) {
    const auto rgba = Render();
    // A face's middle is 0.5 from the axis. Turned by 45 degrees that is 0.354 along x and along
    // z, and 0.02 more puts the point just outside the surface, where it projects onto the face
    // without touching it.
    const float d = 0.5f / std::sqrt(2.0f) + 0.02f;
    const Pixel lit = AtWorld(rgba, {-d, 0.5f, -d});    // face normal (-1, 0, -1)
    const Pixel shaded = AtWorld(rgba, {d, 0.5f, -d});  // face normal (1, 0, -1)
    EXPECT_GT(lit.Sum(), shaded.Sum() + 150) << "lit " << lit.Sum() << " shaded " << shaded.Sum();
    EXPECT_GT(shaded.Sum(), 0) << "ambient light reaches the shaded side";
}

TEST_F(RendererSceneTest, ShadowsDarkenTheGroundBehindTheBoxOnlyWhenSwitchedOn) {
    QualitySettings& quality = renderer_->World().Quality();
    // The light drops 0.5 for 1 along x, so the box of height 1 throws its shadow 2 units beyond
    // itself. Its corner is at x = 0.707, so x = 1.6 is well inside. At z = -1.8 the ground is
    // clear of the box's half width of 0.707.
    const Vec3 inShadow{1.6f, 0, 0};
    const Vec3 inLight{1.6f, 0, -1.8f};
    for (ShadowQuality mode : {ShadowQuality::HardOnly, ShadowQuality::All, ShadowQuality::None}) {
        quality.SetShadows(mode);
        const auto rgba = Render();
        const Pixel shadowed = AtWorld(rgba, inShadow);
        const Pixel open = AtWorld(rgba, inLight);
        if (mode == ShadowQuality::None) {
            // With shadows off the two points look alike, which shows that the darkness in the
            // other modes comes from the shadow and not from the ground's own shading.
            EXPECT_NEAR(shadowed.Sum(), open.Sum(), 40);
        } else {
            EXPECT_LT(shadowed.Sum() + 100, open.Sum()) << static_cast<int>(mode);
        }
    }
    // Choosing a level also drops the shadow override set in the loop.
    quality.SetLevel(1);
}

TEST_F(RendererSceneTest, OverlayRectangleTextAndScreenshotLandWhereTheyWerePlaced) {
    auto font = Font::Load(Font::kBoldPath, 28);
    OverlayImageStore images;
    // The text's quads name the atlas by this id, so the same store has to go along to Render.
    const OverlayImageId atlas = images.Add(font->Atlas());
    Overlay2D overlay;
    overlay.AddRect({10, 10, 40, 30}, Color{1, 0, 0, 1});
    // A black strip under the text and the green patch gives both a known background, whatever the
    // scene shows there.
    overlay.AddRect({0, 150, 320, 60}, Color::Black());
    overlay.AddText(*font, atlas, "Привет Hi", {10, 160, 300, 40}, Color::White());
    // Half-transparent green over the black strip blends to half green.
    overlay.AddRect({250, 200, 20, 8}, Color{0, 1, 0, 0.5f});
    const auto rgba = Render(&overlay, &images);

    // The overlay and the read-back both count rows from the top, so there is no flip here as
    // there is in At.
    const auto top = [&](int x, int y) {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
        return Pixel{p[0], p[1], p[2]};
    };
    const Pixel red = top(30, 25);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 10);
    EXPECT_LT(red.b, 10);
    const Pixel blended = top(260, 204);
    // Half of 255 over black is 127.5.
    EXPECT_NEAR(blended.g, 128, 6);
    EXPECT_LT(blended.r, 10);

    int bright = 0, brightOutside = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The text starts at x = 10 and should end where MeasureWidth says, with 2 pixels to
            // spare for soft edges. White beyond that would mean that measuring and drawing
            // disagree.
            const bool inText = x >= 10 && x < 10 + static_cast<int>(font->MeasureWidth("Привет Hi")) + 2;
            // Only nearly white pixels pass 600 of 765, so the half-green patch in the strip is
            // not taken for text.
            if (top(x, y).Sum() > 600) (inText ? bright : brightOutside)++;
        }
    EXPECT_GT(bright, 150);
    EXPECT_EQ(brightOutside, 0);

    const std::string path = std::string(CP_TEST_BINARY_DIR) + "/render_scene.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    // Asking for four channels makes a pixel four bytes here, however the file stores it.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // The same red point as above, x 30 and y 25. In a file saved upside down this row would be
    // row 214 of the picture.
    const unsigned char* p = png + (25 * kWidth + 30) * 4;
    EXPECT_GT(p[0], 240);
    EXPECT_LT(p[1], 10);
    stbi_image_free(png);
}

TEST_F(RendererSceneTest, ClippedOverlayQuadsDrawOnlyInsideTheClip) {
    Overlay2D overlay;
    const OverlayRect clip{100, 100, 20, 20};
    // The quad covers 80 to 160 both ways and the clip only 100 to 120. The points at 90 and 130
    // are therefore inside the quad but outside the clip.
    overlay.AddRect({80, 80, 80, 80}, Color::Blue(), kWhiteImage, {0, 0}, {1, 1}, &clip);
    const auto rgba = Render(&overlay);
    // The +2 picks the blue byte of the pixel.
    const auto top = [&](int x, int y) { return rgba[static_cast<std::size_t>((y * kWidth + x) * 4) + 2]; };
    EXPECT_GT(top(110, 110), 240);
    // A loose limit, because the scene behind can have some blue of its own.
    EXPECT_LT(top(90, 90), 200);
    EXPECT_LT(top(130, 130), 200);
}

TEST_F(RendererSceneTest, WorldLabelIsDrawnAtItsProjectedPoint) {
    RenderWorld& world = renderer_->World();
    const LabelHandle label = world.CreateLabel({.text = "ИГРОК", .position = {0, 1.6f, 0}, .color = Color::Green(), .pixelSize = 20});
    const auto rgba = Render();
    const Vec3 s = world.MainCamera().WorldToScreenPoint({0, 1.6f, 0});
    int green = 0;
    // Glyphs leave gaps, so no single pixel is sure to be green. The search covers 81 by 25 pixels
    // around the projected point and counts.
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -40; dx <= 40; ++dx) {
            const Pixel p = At(rgba, s.x + static_cast<float>(dx), s.y + static_cast<float>(dy));
            if (p.g > 200 && p.r < 80 && p.b < 80) ++green;
        }
    EXPECT_GT(green, 40);
    // The world is shared, so the label would otherwise show up in the frames of later tests.
    world.DestroyLabel(label);
}

TEST_F(RendererSceneTest, TrailsAndParticlesDrawAndTransparencyBlends) {
    RenderWorld& world = renderer_->World();
    const TrailHandle trail = world.CreateTrail({.lifetime = 5, .width = 0.4f, .startColor = Color::Yellow(),
                                                 .endColor = Color::Yellow(), .faceCamera = false});
    // Eleven points from z = -2 to 0 in steps of 0.2. They lie 0.01 above the ground so that the
    // strip and the plane do not compete for the same depth. The pixel checked, z = -1, is halfway
    // along.
    for (int i = 0; i <= 10; ++i) world.GetTrail(trail)->SetPosition({-1.5f, 0.01f, -2.0f + 0.2f * static_cast<float>(i)});
    const auto rgba = Render();
    const Pixel onTrail = AtWorld(rgba, {-1.5f, 0.01f, -1.0f});
    EXPECT_GT(onTrail.r, 200);
    EXPECT_GT(onTrail.g, 180);
    EXPECT_LT(onTrail.b, 60);
    world.DestroyTrail(trail);

    // No speed, and the same size and colour at start and end, so the particle looks the same
    // whatever its age when the frame is drawn.
    const ParticlesHandle puff = world.CreateParticles({.speed = 0, .lifetime = 5, .startSize = 0.6f, .endSize = 0.6f,
                                                        .startColor = Color::Red(), .endColor = Color::Red()});
    world.GetParticles(puff)->SetTransform(Mat4::Translation({1.2f, 1.5f, -1.0f}));
    world.GetParticles(puff)->Burst(1);
    const auto withPuff = Render();
    const Pixel centre = AtWorld(withPuff, {1.2f, 1.5f, -1.0f});
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 80);
    world.DestroyParticles(puff);
}

TEST_F(RendererSceneTest, MaterialEditsShowNextFrameAndMissingTexturesShowMagenta) {
    RenderWorld& world = renderer_->World();
    // Unlit, so the pixel shows the material's colour without light or shadow mixed in.
    const MaterialHandle paint = world.CreateMaterial({.color = Color::Green(), .lit = false});
    const Vec3 at{-1.4f, 0.6f, -2.0f};
    const ObjectHandle box =
        world.CreateObject(world.Primitive(PrimitiveType::Box), paint, Mat4::TRS(at, Quat::Identity(), {0.6f, 0.6f, 0.6f}));
    // The box is 0.6 wide, so its near face is 0.3 in front of its centre, and 0.31 is just before
    // it.
    Pixel p = AtWorld(Render(), at + Vec3{0, 0, -0.31f});
    EXPECT_GT(p.g, 240);
    EXPECT_LT(p.r + p.b, 20);

    // The material is changed in place through the pointer, with no call to announce it; the next
    // frame must pick it up.
    world.GetMaterial(paint)->color = Color::Blue();
    p = AtWorld(Render(), at + Vec3{0, 0, -0.31f});
    EXPECT_GT(p.b, 240);
    EXPECT_LT(p.r + p.g, 20);

    // Half-transparent paint lets the grey ground through.
    world.GetMaterial(paint)->color = Color{0, 0, 1, 0.5f};
    world.GetMaterial(paint)->transparent = true;
    p = AtWorld(Render(), at + Vec3{0, 0, -0.31f});
    // Blue still leads clearly, while the red that shows can only come from what lies behind, as
    // the paint has none.
    EXPECT_GT(p.b, p.r + 60);
    EXPECT_GT(p.r, 20);

    world.GetMaterial(paint)->color = Color::White();
    world.GetMaterial(paint)->transparent = false;
    world.GetMaterial(paint)->texture = world.LoadTexture("/nonexistent/paint.png");
    const auto rgba = Render();
    const Vec3 s = world.MainCamera().WorldToScreenPoint(at + Vec3{0, 0, -0.31f});
    int magenta = 0;
    // Looks at 13 by 13 pixels and asks for more than 20 of 169, so a fallback with a pattern in
    // it passes as well as a plain one.
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const Pixel q = At(rgba, s.x + static_cast<float>(dx), s.y + static_cast<float>(dy));
            if (q.r > 200 && q.g < 40 && q.b > 200) ++magenta;
        }
    EXPECT_GT(magenta, 20);
    world.DestroyObject(box);
}

TEST_F(RendererSceneTest, EachSubMeshDrawsWithItsOwnMaterial) {
    RenderWorld& world = renderer_->World();
    // Two upright quads facing the camera at z = -2: sub-mesh 0 on the left, 1 on the right.
    MeshData data;
    data.positions = {{-1.2f, 0.8f, -2}, {-0.2f, 0.8f, -2}, {-0.2f, 1.6f, -2}, {-1.2f, 1.6f, -2},
                      {0.2f, 0.8f, -2},  {1.2f, 0.8f, -2},  {1.2f, 1.6f, -2},  {0.2f, 1.6f, -2}};
    data.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    // Each range is a first index and a count: six indices are the two triangles of one quad.
    data.subMeshes = {{0, 6}, {6, 6}};
    const MeshHandle mesh = world.CreateMesh(data);
    ASSERT_FALSE(mesh.IsNull());
    const MaterialHandle red = world.CreateMaterial({.color = Color::Red(), .lit = false});
    const MaterialHandle green = world.CreateMaterial({.color = Color::Green(), .lit = false});
    const ObjectHandle object = world.CreateObject(mesh, red);
    world.SetMaterials(object, {red, green});
    auto rgba = Render();
    Pixel left = AtWorld(rgba, {-0.7f, 1.2f, -2});
    Pixel right = AtWorld(rgba, {0.7f, 1.2f, -2});
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.g, 10);
    EXPECT_GT(right.g, 240);
    EXPECT_LT(right.r, 10);

    // The list is now one shorter than the sub-meshes, so the left quad turns green and the right
    // one is left without a material.
    world.SetMaterials(object, {green});
    rgba = Render();
    left = AtWorld(rgba, {-0.7f, 1.2f, -2});
    right = AtWorld(rgba, {0.7f, 1.2f, -2});
    EXPECT_GT(left.g, 240);
    EXPECT_LT(right.g, 200) << "a sub-mesh without a material is not drawn";
    // The object goes before the mesh it is using.
    world.DestroyObject(object);
    world.DestroyMesh(mesh);
}

TEST_F(RendererSceneTest, ObjectsSharingAMeshDrawInOneCallEachInItsOwnColour) {
    RenderWorld& world = renderer_->World();
    // Switched off so that the draw calls counted below include no shadow pass.
    world.Quality().SetShadows(ShadowQuality::None);
    struct Case {
        Vec3 at;
        Color color;
    };
    const Case cases[] = {{{-1.2f, 0.6f, -2.5f}, Color::Red()},
                          {{0.0f, 0.6f, -2.5f}, Color::Green()},
                          {{1.2f, 0.6f, -2.5f}, Color::Blue()}};
    std::vector<ObjectHandle> boxes;
    for (const Case& c : cases) {
        // A material of its own for each box: the shared mesh has to be enough to group them, with
        // the colour kept per object. The fixture's white box joins the same group.
        const MaterialHandle paint = world.CreateMaterial({.color = c.color, .lit = false});
        boxes.push_back(world.CreateObject(world.Primitive(PrimitiveType::Box), paint,
                                           Mat4::TRS(c.at, Quat::Identity(), {0.5f, 0.5f, 0.5f})));
    }
    const auto rgba = Render();
    // The ground, then every box (lit or not) in one instanced call, then the sky.
    EXPECT_EQ(renderer_->LastDrawCalls(), world.Quality().Current().skyGradient ? 3 : 2);
    for (const Case& c : cases) {
        // A box is 0.5 wide, so 0.26 is just in front of its near face.
        const Pixel p = AtWorld(rgba, c.at + Vec3{0, 0, -0.26f});
        EXPECT_NEAR(p.r, static_cast<int>(c.color.r * 255), 3) << c.at.x;
        EXPECT_NEAR(p.g, static_cast<int>(c.color.g * 255), 3) << c.at.x;
        EXPECT_NEAR(p.b, static_cast<int>(c.color.b * 255), 3) << c.at.x;
    }
    for (ObjectHandle h : boxes) world.DestroyObject(h);
    world.Quality().SetLevel(1);
}

TEST_F(RendererSceneTest, GroundThatReceivesNoShadowsStaysLitBehindTheBox) {
    RenderWorld& world = renderer_->World();
    world.Quality().SetShadows(ShadowQuality::HardOnly);
    // The last flag is the one for receiving. The box still casts, so only the ground's refusal
    // can keep it bright.
    world.SetShadowFlags(objects_[0], true, false);
    const auto rgba = Render();
    EXPECT_NEAR(AtWorld(rgba, {1.6f, 0, 0}).Sum(), AtWorld(rgba, {1.6f, 0, -1.8f}).Sum(), 40);
    world.SetShadowFlags(objects_[0], true, true);
    world.Quality().SetLevel(1);
}

TEST_F(RendererSceneTest, AStandInShapeCastsTheShadowInPlaceOfTheMesh) {
    RenderWorld& world = renderer_->World();
    world.Quality().SetShadows(ShadowQuality::HardOnly);
    MeshData sliver = Primitives::Box();
    // Shrinks the box to 0.02 across. At the object's centre, 0.5 above the ground, its shadow
    // falls near x = 1 and is far too small to reach the point at x = 1.6.
    for (Vec3& p : sliver.positions) p = p * 0.02f;
    const MeshHandle standIn = world.CreateMesh(sliver);
    world.SetShadowMesh(objects_[1], standIn);
    const auto rgba = Render();
    EXPECT_NEAR(AtWorld(rgba, {1.6f, 0, 0}).Sum(), AtWorld(rgba, {1.6f, 0, -1.8f}).Sum(), 40)
        << "the sliver's shadow is too small to reach";
    // An empty handle ends the replacement, and the box casts its own shadow again.
    world.SetShadowMesh(objects_[1], {});
    const auto back = Render();
    EXPECT_LT(AtWorld(back, {1.6f, 0, 0}).Sum() + 100, AtWorld(back, {1.6f, 0, -1.8f}).Sum());
    // Done only after the object has let go of it.
    world.DestroyMesh(standIn);
    world.Quality().SetLevel(1);
}

TEST_F(RendererSceneTest, ClosedShapesShowTheirOutsideWhateverTheirWindingOrMirroring) {
    RenderWorld& world = renderer_->World();
    world.Quality().SetShadows(ShadowQuality::None);
    // The light follows the line of sight, so surfaces that face the camera get it head on and
    // surfaces that face away get none.
    world.Light().direction = world.MainCamera().Forward();
    struct Case {
        PrimitiveType type;
        Vec3 at;
        Vec3 scale;
    };
    // The negative x scale mirrors the first box, which reverses the winding of its triangles;
    // culling that ignored this would drop the near faces and show the far ones. The second box is
    // not mirrored.
    const Case cases[] = {{PrimitiveType::Sphere, {-1.2f, 0.6f, -2.5f}, {0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Box, {0.0f, 0.6f, -2.5f}, {-0.5f, 0.5f, 0.5f}},
                          {PrimitiveType::Cylinder, {1.2f, 0.6f, -2.5f}, {0.5f, 0.25f, 0.5f}},
                          {PrimitiveType::Box, {0.0f, 1.5f, -2.5f}, {0.5f, 0.5f, 0.5f}}};
    // No smoothness, so brightness does not depend on a highlight.
    const MaterialHandle white = world.CreateMaterial({.color = Color::White(), .smoothness = 0});
    std::vector<ObjectHandle> shapes;
    for (const Case& c : cases)
        shapes.push_back(world.CreateObject(world.Primitive(c.type), white, Mat4::TRS(c.at, Quat::Identity(), c.scale)));
    const auto rgba = Render();
    // Faces toward the camera take the light head on; a far inside face would show ambient only.
    for (const Case& c : cases) EXPECT_GT(AtWorld(rgba, c.at).Sum(), 450) << static_cast<int>(c.type) << " " << c.at.x;
    for (ObjectHandle h : shapes) world.DestroyObject(h);
    world.Quality().SetLevel(1);
}

// Low draws the clear colour behind everything, without anti-aliasing; Medium and High
// draw the gradient sky and use 4x anti-aliasing where the context offers it (on a
// software rasteriser only High does).
TEST_F(RendererSceneTest, QualityLevelsSwitchAntiAliasingAndTheSky) {
    RenderWorld& world = renderer_->World();
    for (int level = 0; level < world.Quality().LevelCount(); ++level) {
        world.Quality().SetLevel(level);
        const auto rgba = Render();
        // A spot 5 pixels from the left and near the top edge, where only the background shows.
        const Pixel top = At(rgba, 5, kHeight - 3);
        if (level == 0) {
            EXPECT_EQ(renderer_->LastSampleCount(), 0);
            EXPECT_EQ(top.Sum(), 0) << "the black clear colour shows";
        } else {
            const int offered = renderer_->MaxSampleCount();
            const bool wanted = level == 2 || !renderer_->SoftwareRasterizer();
            // Four samples at most: a context offering 8 gives 4, one offering 2 gives 2, and
            // fewer than 2 means none. Level 1 expects none on a software rasteriser.
            EXPECT_EQ(renderer_->LastSampleCount(), wanted && offered >= 2 ? std::min(4, offered) : 0) << level;
            EXPECT_GT(top.b, top.r + 30) << "the sky's zenith is blue at level " << level;
            // Lower on screen (nearer the horizon) the sky is lighter.
            const Pixel nearer = At(rgba, 5, kHeight - 40);
            EXPECT_GT(nearer.Sum(), top.Sum()) << level;
        }
    }
    world.Quality().SetLevel(1);
}

TEST_F(RendererSceneTest, AntiAliasingBlendsSlantedEdges) {
    RenderWorld& world = renderer_->World();
    if (renderer_->MaxSampleCount() < 2) GTEST_SKIP() << "this context offers no multisampling";
    // Hidden, not destroyed, since the fixture still holds their handles and removes them itself.
    for (ObjectHandle h : objects_) world.SetVisible(h, false);
    const MaterialHandle black = world.CreateMaterial({.color = Color::Black(), .lit = false});
    const MaterialHandle white = world.CreateMaterial({.color = Color::White(), .lit = false});
    // Big enough to fill the view behind the slab, so that no sky or ground adds in-between
    // shades.
    const ObjectHandle back = world.CreateObject(world.Primitive(PrimitiveType::Box), black,
                                                 Mat4::TRS({0, 0.5f, 4}, Quat::Identity(), {40, 40, 0.1f}));
    // A tilt of 27 degrees makes the edges cut across pixels; level edges could fall between rows
    // and leave nothing to blend.
    const ObjectHandle slab = world.CreateObject(world.Primitive(PrimitiveType::Box), white,
                                                 Mat4::TRS({0, 0.5f, 1}, Quat::Euler(0, 0, 27), {1.5f, 1.5f, 0.1f}));
    const auto edgePixels = [&](int level) {
        // The level has to be set first, because setting it resets the shadows.
        world.Quality().SetLevel(level);
        world.Quality().SetShadows(ShadowQuality::None);
        const auto rgba = Render();
        int between = 0;
        // Steps from pixel to pixel and looks at red alone, which is enough when the picture is
        // black, white and the greys between.
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] > 40 && rgba[i] < 215) ++between;
        return between;
    };
    EXPECT_EQ(edgePixels(0), 0) << "without anti-aliasing every pixel is black or white";
    EXPECT_GT(edgePixels(2), 40) << "4x anti-aliasing leaves blended pixels along the edges";
    world.DestroyObject(back);
    world.DestroyObject(slab);
    for (ObjectHandle h : objects_) world.SetVisible(h, true);
    world.Quality().SetLevel(1);
}

TEST_F(RendererSceneTest, DistanceFogTurnsFarSurfacesToTheHorizonOnlyAtQuality) {
    RenderWorld& world = renderer_->World();
    for (ObjectHandle h : objects_) world.SetVisible(h, false);
    // Lighting from the camera's direction gives both boxes the same brightness, so a difference
    // between them is due to distance.
    world.Light().direction = world.MainCamera().Forward();
    const MaterialHandle red = world.CreateMaterial({.color = Color{0.8f, 0.1f, 0.1f, 1}, .smoothness = 0});
    // The same box near and, twenty times larger, twenty times farther: the same on screen.
    const Vec3 toward = world.MainCamera().Forward();
    const Vec3 eye = world.MainCamera().position;
    const Quat facing = world.MainCamera().rotation;
    // The far box has twenty times the distance (160 for 8), sideways shift (32 for 1.6) and size,
    // but sits on the other side, so neither hides the other.
    const ObjectHandle nearBox = world.CreateObject(world.Primitive(PrimitiveType::Box), red,
                                                    Mat4::TRS(eye + toward * 8.0f + Vec3{-1.6f, 0, 0}, facing, Vec3::One()));
    const ObjectHandle farBox = world.CreateObject(
        world.Primitive(PrimitiveType::Box), red, Mat4::TRS(eye + toward * 160.0f + Vec3{32.0f, 0, 0}, facing, {20, 20, 20}));
    for (int level : {0, 1}) {
        world.Quality().SetLevel(level);
        world.Quality().SetShadows(ShadowQuality::None);
        const auto rgba = Render();
        // The near face is 7.5 away and the far one 150, so 7.4 and 148, again twenty times as
        // much, lie just in front of them.
        const Pixel nearPixel = AtWorld(rgba, eye + toward * 7.4f + Vec3{-1.6f, 0, 0});
        const Pixel farPixel = AtWorld(rgba, eye + toward * 148.0f + Vec3{32.0f, 0, 0});
        if (level == 0) {
            // Without fog at level 0, distance must make no difference to the colour.
            EXPECT_NEAR(farPixel.r, nearPixel.r, 6);
            EXPECT_NEAR(farPixel.b, nearPixel.b, 6);
        } else {
            // The horizon colour is pale blue: fog lifts blue and green toward it.
            EXPECT_GT(farPixel.b, nearPixel.b + 60) << farPixel.b << " vs " << nearPixel.b;
        }
    }
    world.DestroyObject(nearBox);
    world.DestroyObject(farBox);
    for (ObjectHandle h : objects_) world.SetVisible(h, true);
    world.Quality().SetLevel(1);
}

}  // namespace
}  // namespace engine::render
