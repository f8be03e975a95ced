#include <set>

#include "engine/world/BoxCollider.h"
#include "engine/world/MeshRenderer.h"
#include "modes/colortiles/ColorTilesBotBrain.h"
#include "modes/colortiles/ColorTilesGameModeController.h"
#include "tests/modes/colortiles/ColorTilesFixture.h"

namespace modes::colortiles::testing {
namespace {

using State = ColorTilesRoundState;

// Round entries apply from their RoundId to the next entry's: rounds 0..2 the first,
// 3..5 the second, 6 and on the third.
TEST_F(ColorTilesFixture, RoundEntriesApplyByRoundIndex) {
    config->RoundConfigs = {{0, 1, 3.0f}, {3, 2, 2.0f}, {6, 3, 1.0f}};
    const int expected[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int round = 0; round < 10; ++round) {
        Model().StartNewRound();
        EXPECT_EQ(Model().CurrentRound(), round);
        EXPECT_EQ(Model().CurrentConfigId(), expected[round]) << "round " << round;
        EXPECT_EQ(static_cast<int>(Model().ChosenColors().size()), expected[round] + 1) << "round " << round;
    }
}

TEST_F(ColorTilesFixture, AColorsCountAtOrAboveTheColoursPutsEveryColourInPlay) {
    for (int count : {3, 7}) {
        config->RoundConfigs = {{0, count, 3.0f}};
        model.reset();
        Model().StartNewRound();
        EXPECT_EQ(Model().ChosenColors().size(), 3u) << count;
    }
}

// Every tile shows one of the round's colours; the safe colour's tiles show, the others go.
TEST_F(ColorTilesFixture, TilesSplitIntoTheSafeColourAndTheRest) {
    Model().StartNewRound();
    const std::set<const ColorTileConfig*> chosen(Model().ChosenColors().begin(), Model().ChosenColors().end());
    ASSERT_TRUE(chosen.count(Model().SafeColor()));
    EXPECT_EQ(Model().TilesToShow().size() + Model().TilesToHide().size(), tiles.size());
    for (ColorTileView* tile : Model().TilesToShow()) EXPECT_EQ(tile->Mesh().Color, Model().SafeColor()->TileMesh.Color);
    for (ColorTileView* tile : Model().TilesToHide()) EXPECT_NE(tile->Mesh().Color, Model().SafeColor()->TileMesh.Color);
}

// 3 s between rounds, 3 s of countdown with the bar filling, the colour named for
// TimeBeforeFall (3 s), 2 s with the other tiles gone, then the next round with all back.
TEST_F(ColorTilesFixture, ThePhaseTimelineDrivesTheBarThePanelAndTheTiles) {
    config->TimeBetweenRounds = 3.0f;
    ColorTilesGameModeController controller(std::shared_ptr<ColorTilesModel>(&Model(), [](ColorTilesModel*) {}), nullptr);
    controller.Initialize();
    EXPECT_EQ(Model().RoundState(), State::BetweenRounds);
    EXPECT_FALSE(controller.BarShown());
    EXPECT_FALSE(controller.PanelShown());
    Advance(3.0f);
    EXPECT_EQ(Model().RoundState(), State::Countdown);
    EXPECT_TRUE(controller.BarShown());
    Advance(1.5f);
    EXPECT_NEAR(controller.BarProgress(), 0.5f, 0.05f);
    Advance(1.5f);
    ASSERT_EQ(Model().RoundState(), State::ColorReveal);
    EXPECT_FALSE(controller.BarShown());
    EXPECT_TRUE(controller.PanelShown());
    EXPECT_EQ(controller.PanelText(), Model().SafeColor()->ColorName.En());
    EXPECT_EQ(controller.PanelColor(), Model().SafeColor()->TextColor);
    for (ColorTileView* tile : tiles) EXPECT_TRUE(tile->IsShown());
    Advance(3.0f);
    ASSERT_EQ(Model().RoundState(), State::TilesHidden);
    EXPECT_TRUE(controller.PanelShown());
    for (ColorTileView* tile : Model().TilesToHide()) {
        EXPECT_FALSE(tile->IsShown());
        EXPECT_FALSE(tile->GetComponent<engine::world::MeshRenderer>()->Enabled());
        EXPECT_FALSE(tile->GetComponent<engine::world::BoxCollider>()->Enabled());
        EXPECT_TRUE(tile->GetGameObject().ActiveSelf());  // the object stays
    }
    Advance(2.0f);
    EXPECT_EQ(Model().RoundState(), State::BetweenRounds);
    EXPECT_EQ(Model().CurrentRound(), 1);
    EXPECT_FALSE(controller.PanelShown());
    for (ColorTileView* tile : tiles) EXPECT_TRUE(tile->IsShown());
}

TEST_F(ColorTilesFixture, NothingMovesUntilTheControllerStartsRoundZero) {
    Advance(20.0f);
    EXPECT_EQ(Model().RoundState(), State::None);
    EXPECT_EQ(Model().CurrentRound(), -1);
}

// The revive's restart: all tiles back and re-coloured, BetweenRounds, same round index.
TEST_F(ColorTilesFixture, RestartingTheRoundBringsTilesBackWithoutAdvancing) {
    Model().StartNewRound();
    Advance(config->TimeBetweenRounds + config->TimeBeforeColorReveal + 3.0f);
    ASSERT_EQ(Model().RoundState(), State::TilesHidden);
    Model().StartCurrentRound();
    EXPECT_EQ(Model().RoundState(), State::BetweenRounds);
    EXPECT_EQ(Model().CurrentRound(), 0);
    EXPECT_NEAR(Model().Timer().RemainingTime(), config->TimeBetweenRounds, 1e-4f);
    for (ColorTileView* tile : tiles) EXPECT_TRUE(tile->IsShown());
}

TEST_F(ColorTilesFixture, TheClosestSafeTileIsTheNearestShownOne) {
    Model().StartNewRound();
    const engine::Vec3 from{17.0f, 0.0f, 3.0f};
    ColorTileView* closest = Model().GetClosestCorrectTile(from);
    ASSERT_NE(closest, nullptr);
    for (ColorTileView* tile : Model().TilesToShow()) {
        EXPECT_LE((closest->Position() - from).SqrLength(), (tile->Position() - from).SqrLength());
    }
}

// One tile and two colours: some seeds leave no tile of the safe colour. The query has no
// answer then, and a bot keeps the target it had (no tile is recoloured).
class NoSafeTile : public ColorTilesFixture {
protected:
    NoSafeTile() : ColorTilesFixture(1) {}
};

TEST_F(NoSafeTile, TheClosestSafeTileIsNoneAndTheBotKeepsItsTarget) {
    gameplay::bots::BotLogicConfig logic;
    class Steering final : public gameplay::bots::BotSteering {
    public:
        using BotSteering::BotSteering;
        gameplay::bots::BotSteeringOutput Tick(const gameplay::bots::BotCarState&, float) override { return {}; }
    } steering(logic, random);
    ColorTilesBotBrain brain(steering, Model(), [] { return engine::Vec3{0, 0, 0}; });
    bool found = false;
    for (std::uint32_t seed = 1; seed < 64 && !found; ++seed) {
        random.Seed(seed);
        Model().StartNewRound();
        found = Model().TilesToShow().empty();
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(Model().GetClosestCorrectTile({0, 0, 0}), nullptr);
    const engine::Vec3 before = brain.CurrentTarget();
    Advance(config->TimeBetweenRounds + config->TimeBeforeColorReveal);
    ASSERT_EQ(Model().RoundState(), State::ColorReveal);
    EXPECT_EQ(brain.CurrentTarget(), before);
    EXPECT_EQ(steering.TargetPosition(), before);
    EXPECT_EQ(Model().TilesToHide().size(), 1u);
    brain.Dispose();
}

}  // namespace
}  // namespace modes::colortiles::testing
