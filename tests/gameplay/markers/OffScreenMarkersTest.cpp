/*
 * Runs the marker model, its controller and the overlay together on real scene objects. A test
 * puts targets into the model, then a pass of the controller reads them with the camera and leaves
 * one quad in the overlay for each arrow drawn. The model reports additions and removals through
 * signals, and the fixture counts the removals. World boxes must be brought up to date by a frame
 * before the controller judges what is in view.
 */
#include <gtest/gtest.h>

#include "engine/render/Overlay2D.h"
#include "engine/render/OverlayImageStore.h"
#include "engine/world/MeshRenderer.h"
#include "gameplay/markers/MarkerOverlay.h"
#include "gameplay/markers/OffScreenMarkersController.h"
#include "gameplay/markers/OffScreenMarkersModel.h"
#include "tests/engine/world/WorldFixture.h"

namespace gameplay::markers {
namespace {

// A camera at the origin looking along +z over a 1280 x 720 screen.
class OffScreenMarkersTest : public engine::world::testing::WorldFixture {
protected:
    OffScreenMarkersTest() {
        model = std::make_shared<OffScreenMarkersModel>();
        auto markerOverlay = std::make_shared<MarkerOverlay>(overlay, images, CP_ASSETS_DIR);
        controller = std::make_shared<OffScreenMarkersController>(nullptr, model, markerOverlay, &render);
        removedConnection = model->TargetRemoved.Connect([this](const OffScreenTarget&) { ++removed; });
    }

    // The renderer decides how visibility is judged: with one, the target's world box can count as
    // seen; without one there is no box to test.
    engine::scene::GameObject& Target(const std::string& name, const engine::Vec3& position, bool withRenderer) {
        engine::scene::GameObject& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(position);
        if (withRenderer) object.AddComponent<engine::world::MeshRenderer>(services);
        return object;
    }

    // Clearing before the pass leaves only its own quads in the overlay, so a test can call this
    // several times and count afresh.
    void Draw() {
        Frames(1);  // renderers' world boxes follow their objects
        overlay.Clear();
        controller->Draw(camera);
    }

    engine::render::Camera camera;
    engine::render::Overlay2D overlay;
    engine::render::OverlayImageStore images;
    std::shared_ptr<OffScreenMarkersModel> model;
    std::shared_ptr<OffScreenMarkersController> controller;
    engine::Connection removedConnection;
    int removed = 0;
};

TEST_F(OffScreenMarkersTest, ModelAddsAndRemovesByObjectAndIndex) {
    engine::scene::GameObject& a = Target("A", {0, 0, 5}, true);
    engine::scene::GameObject& b = Target("B", {0, 0, 5}, false);
    int added = 0;
    engine::Connection addedConnection = model->TargetAdded.Connect([&](const OffScreenTarget&) { ++added; });
    model->AddTarget(a, "ui/sumo_zone_arrow.png");
    model->AddTarget(b, "");
    ASSERT_EQ(model->Targets().size(), 2u);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(model->Targets()[0].Renderers.size(), 1u);
    EXPECT_TRUE(model->Targets()[1].Renderers.empty());
    EXPECT_EQ(model->Targets()[0].Color, engine::Color::White());

    // An index past the end removes nothing and raises no signal.
    model->RemoveTarget(5);
    EXPECT_EQ(removed, 0);
    model->RemoveTarget(a);
    ASSERT_EQ(model->Targets().size(), 1u);
    EXPECT_EQ(model->Targets()[0].Transform.Get(), &b);
    model->RemoveTarget(a);  // no longer there
    EXPECT_EQ(removed, 1);
    // Removing A moved B down to index 0, so this takes out B. Indices held from before a removal
    // are no longer valid.
    model->RemoveTarget(0);
    EXPECT_EQ(removed, 2);
    EXPECT_TRUE(model->Targets().empty());
}

TEST_F(OffScreenMarkersTest, SeenTargetGetsNoArrowAndHiddenOneOnTheBorder) {
    model->AddTarget(Target("InView", {0, 0, 10}, true), "");
    Draw();
    EXPECT_TRUE(overlay.quads.empty());

    // The first target stays in the model, so the single quad after this pass also shows that a
    // seen target still adds none.
    model->AddTarget(Target("FarRight", {200, 0, 10}, true), "ui/sumo_zone_arrow.png");
    Draw();
    ASSERT_EQ(overlay.quads.size(), 1u);
    const float size = 72.0f;
    float maxX = 0.0f;
    // The largest x belongs to the top edge: centre 1136 + 72 = 1208, plus half a side, gives
    // 1244, still inside the 1280-wide screen.
    for (const engine::Vec2& p : overlay.quads[0].positions) maxX = std::max(maxX, p.x);
    // Border at cx + (cx - 2 size) = 1136, the arrow one side further, its top toward the target.
    EXPECT_NEAR(maxX, 1136.0f + size + size / 2.0f, 0.5f);
    EXPECT_NE(overlay.quads[0].image, engine::render::kWhiteImage);  // the picture was loaded
}

TEST_F(OffScreenMarkersTest, TargetWithoutRenderersIsAlwaysPointedAt) {
    // The point is well in view, yet it gets an arrow. The offset of 0.5 keeps it off the exact
    // screen centre, where PlaceArrow returns nothing.
    model->AddTarget(Target("Bare", {0.5f, 0, 10}, false), "");
    Draw();
    EXPECT_EQ(overlay.quads.size(), 1u);
}

// Dividing by the negative depth would mirror the target: -5 / -10 = +0.5 lands on the right.
// Moving it in front of the camera first keeps its sign, so all corners stay left of the middle at
// 640.
TEST_F(OffScreenMarkersTest, TargetBehindPointsToItsOwnSide) {
    model->AddTarget(Target("BehindLeft", {-5, 0, -10}, true), "");
    Draw();
    ASSERT_EQ(overlay.quads.size(), 1u);
    for (const engine::Vec2& p : overlay.quads[0].positions) EXPECT_LT(p.x, 640.0f);
}

TEST_F(OffScreenMarkersTest, DestroyedTargetLeavesOnTheNextPassAndHiddenOneDrawsNothing) {
    engine::scene::GameObject& gone = Target("Gone", {200, 0, 10}, true);
    engine::scene::GameObject& hidden = Target("Hidden", {-200, 0, 10}, true);
    model->AddTarget(gone, "");
    model->AddTarget(hidden, "");
    // An inactive target stays in the model and is merely skipped, while a destroyed one is
    // removed with a signal. Reactivating is therefore enough to bring the arrow back, with no
    // second AddTarget.
    hidden.SetActive(false);
    scene.Destroy(gone);
    Draw();
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(model->Targets().size(), 1u);
    EXPECT_TRUE(overlay.quads.empty());
    hidden.SetActive(true);
    Draw();
    EXPECT_EQ(overlay.quads.size(), 1u);
}

// Spells out the steps of the fixture's Draw because the transform has to be set between the clear
// and the controller's pass. The target has no renderer, so an arrow is drawn and the transform is
// really put to the test. Column 3 of rows 0 and 1 holds the x and y translation.
TEST_F(OffScreenMarkersTest, DrawingKeepsTheOverlayTransform) {
    const engine::Mat4 shifted = engine::Mat4::Translation({10, 20, 0});
    model->AddTarget(Target("Bare", {200, 0, 10}, false), "");
    Frames(1);
    overlay.Clear();
    overlay.SetTransform(shifted);
    controller->Draw(camera);
    EXPECT_EQ(overlay.Transform().At(0, 3), 10.0f);
    EXPECT_EQ(overlay.Transform().At(1, 3), 20.0f);
}

}  // namespace
}  // namespace gameplay::markers
