#include <gtest/gtest.h>

#include "engine/tween/TweenManager.h"
#include "engine/world/MeshCollider.h"
#include "engine/world/MeshRenderer.h"
#include "modes/hexagon/HexagonTileView.h"
#include "tests/engine/world/WorldFixture.h"

namespace modes::hexagon {
namespace {

const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// One tile as the arena builds it: solid collider on the tile, look on "Visual", trigger on
// "Trigger", and the tween clock stepped by hand.
class HexagonTileTest : public engine::world::testing::WorldFixture {
protected:
    HexagonTileTest() {
        engine::scene::GameObject& object = scene.CreateObject("Tile");
        object.AddComponent<engine::world::BoxCollider>(services).SetSize({8, 1, 8});
        engine::scene::GameObject& visual = scene.CreateObject("Visual");
        visual.GetTransform().SetParent(&object.GetTransform(), false);
        visual.AddComponent<engine::world::MeshRenderer>(services);
        tile = &object.AddComponent<HexagonTileView>(&tweens);
        tile->Bind();
    }

    // Advances the tweens in 10 ms steps.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.01f) tweens.Update(0.01f, 0.01f);
    }
    bool Solid() const { return tile->SolidCollider()->Enabled(); }
    bool Shown() const { return tile->GetGameObject().ActiveSelf(); }

    engine::tween::TweenManager tweens;
    HexagonTileView* tile = nullptr;
};

TEST_F(HexagonTileTest, ATouchColoursTheTileShrinksItAwayAndBringsItBackOnTheDefaultTimeline) {
    tile->Hide(kRed);
    EXPECT_FALSE(tile->IsActive());
    EXPECT_TRUE(tile->IsHiding());
    Run(0.51f);
    EXPECT_EQ(tile->CurrentColor(), kRed);
    Run(0.47f);  // 0.98 s: still solid
    EXPECT_TRUE(Solid());
    Run(0.04f);  // 1.02 s
    EXPECT_FALSE(Solid());
    EXPECT_TRUE(Shown());
    Run(0.5f);  // 1.52 s: gone
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(tile->IsHiding());
    EXPECT_NEAR(tile->VisualScale(), 0.0f, 1e-4f);
    Run(2.45f);  // 3.97 s: still away
    EXPECT_FALSE(Shown());
    Run(0.05f);  // 4.02 s: growing back, solid again, default look
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(Solid());
    EXPECT_TRUE(tile->IsShowing());
    EXPECT_FALSE(tile->IsActive());
    EXPECT_EQ(tile->CurrentColor(), engine::Color::White());
    Run(0.5f);  // 4.52 s: standing
    EXPECT_TRUE(tile->IsActive());
    EXPECT_FALSE(tile->IsShowing());
    EXPECT_NEAR(tile->VisualScale(), 1.0f, 1e-4f);
}

// A second touch while the tile is in each state changes nothing.
struct Refusal {
    const char* name;
    float touchAt;  // seconds after the first touch
};

class HexagonTileRefusal : public HexagonTileTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(HexagonTileRefusal, ASecondTouchNeitherRecoloursNorDelaysTheTile) {
    tile->Hide(kRed);
    Run(GetParam().touchAt);
    tile->Hide(kBlue);
    bool sawBlue = false;
    for (float t = GetParam().touchAt; t < 4.6f; t += 0.01f) {
        tweens.Update(0.01f, 0.01f);
        sawBlue = sawBlue || tile->CurrentColor() == kBlue;
    }
    EXPECT_FALSE(sawBlue);
    EXPECT_TRUE(tile->IsActive());  // back at 4.5 s, as without the second touch
}

INSTANTIATE_TEST_SUITE_P(States, HexagonTileRefusal,
                         ::testing::Values(Refusal{"WhileColouring", 0.2f}, Refusal{"WhileShrinking", 1.2f},
                                           Refusal{"WhileGrowingBack", 4.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HexagonTileTest, ARemovedTileRefusesTouchesAndRestores) {
    tile->Deactivate(kMagenta);
    Run(2.0f);
    EXPECT_FALSE(tile->IsEnabled());
    EXPECT_FALSE(Shown());
    tile->Hide(kRed);
    tile->Restore();
    Run(5.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tile->CurrentColor(), kMagenta);
}

TEST_F(HexagonTileTest, ATileWhoseRingGoesWhileItIsAwayNeverComesBack) {
    tile->Hide(kRed);
    Run(2.0f);  // away
    tile->Deactivate(kMagenta);
    Run(5.0f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(tile->IsActive());
}

TEST_F(HexagonTileTest, ATileWhoseRingGoesWhileItGrowsBackIsCutShortAndRemoved) {
    tile->Hide(kRed);
    Run(4.2f);  // growing back
    ASSERT_TRUE(tile->IsShowing());
    tile->Deactivate(kMagenta);
    EXPECT_FALSE(tile->IsShowing());
    Run(2.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tile->CurrentColor(), kMagenta);
    Run(5.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(HexagonTileTest, ATileRemovedWhileColouringFinishesItsHideAndStaysAway) {
    tile->Hide(kRed);
    Run(0.3f);
    tile->Deactivate(kMagenta);
    Run(6.0f);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(tile->CurrentColor(), kRed);  // the running hide finished in the car's colour
}

}  // namespace
}  // namespace modes::hexagon
