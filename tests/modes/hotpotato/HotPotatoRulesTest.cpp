#include <nlohmann/json.hpp>

#include "modes/hotpotato/HotPotatoController.h"
#include "tests/modes/hotpotato/HotPotatoFixture.h"

namespace modes::hotpotato::testing {
namespace {

class HolderChoice : public HotPotatoFixture {};

TEST_F(HolderChoice, TheFirstHolderIsNeverTheHuman) {
    auto human = AddCar("Player", {0, 0, 0}, true);
    AddCar("A", {5, 0, 0});
    AddCar("B", {-5, 0, 0});
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        random.Seed(seed);
        ASSERT_TRUE(Players().ChooseNewOwner(false));
        EXPECT_NE(Players().HotPotatoOwner(), human) << seed;
    }
}

TEST_F(HolderChoice, NobodyOrTheHumanAloneHoldsNothing) {
    EXPECT_FALSE(Players().ChooseNewOwner(true));
    auto human = AddCar("Player", {0, 0, 0}, true);
    auto bot = AddCar("A", {5, 0, 0});
    bot->Die();
    EXPECT_FALSE(Players().ChooseNewOwner(true));
    EXPECT_EQ(Players().HotPotatoOwner(), nullptr);
}

// Human and one bot left, no holder: 0.25 directly, and the draws pick the human half of
// the other times: 0.625 in all.
TEST_F(HolderChoice, TheHumanIsDrawnAboveBombToPlayerChance) {
    auto human = AddCar("Player", {0, 0, 0}, true);
    AddCar("A", {5, 0, 0});
    int humanHolds = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        HotPotatoPlayersModel fresh(config, factory, quests, random);
        fresh.AddPlayers(Players().Players());
        fresh.ChooseNewOwner(true);
        humanHolds += fresh.HotPotatoOwner() == human ? 1 : 0;
    }
    EXPECT_NEAR(static_cast<double>(humanHolds) / draws, 0.625, 0.03);
}

// A to B, then B on to C: only B, the last giver, is immune; A may take it at once, B
// only after ImmunityAfterTransferTime.
TEST_F(HotPotatoFixture, OnlyTheLastGiverIsImmuneForItsTime) {
    auto a = AddCar("A", {0, 0, 0});
    auto b = AddCar("B", {5, 0, 0});
    auto c = AddCar("C", {10, 0, 0});
    Players().TransferHotPotato(a);  // from nobody: a holds
    Players().TransferHotPotato(b);
    EXPECT_EQ(Players().ImmuneParticipant(), a);
    Players().TransferHotPotato(a);  // straight back: refused
    EXPECT_EQ(Players().HotPotatoOwner(), b);
    Players().TransferHotPotato(c);
    EXPECT_EQ(Players().ImmuneParticipant(), b);
    Players().TransferHotPotato(b);
    EXPECT_EQ(Players().HotPotatoOwner(), c);
    Players().TransferHotPotato(a);  // a's immunity went with the next pass
    EXPECT_EQ(Players().HotPotatoOwner(), a);
    Players().TransferHotPotato(c);  // c just gave it
    EXPECT_EQ(Players().HotPotatoOwner(), a);
    Advance(config.ImmunityAfterTransferTime + 0.125f);
    EXPECT_EQ(Players().ImmuneParticipant(), nullptr);
    Players().TransferHotPotato(c);
    EXPECT_EQ(Players().HotPotatoOwner(), c);
}

TEST_F(HotPotatoFixture, ADeadCarNeverTakesTheBomb) {
    auto a = AddCar("A", {0, 0, 0});
    auto b = AddCar("B", {5, 0, 0});
    Players().TransferHotPotato(a);
    b->Die();
    Players().TransferHotPotato(b);
    EXPECT_EQ(Players().HotPotatoOwner(), a);
    Players().TransferHotPotato(b->EntityView());  // by car: no alive participant drives it
    EXPECT_EQ(Players().HotPotatoOwner(), a);
}

// Kept as the rules say: the human holder bumping an immune bot counts a pass for the
// quests although the bomb stays; passes between bots count nothing.
TEST_F(HotPotatoFixture, TheHumanHandingOnCountsAPassEvenWhenRefused) {
    auto human = AddCar("Player", {0, 0, 0}, true);
    auto bot = AddCar("A", {5, 0, 0});
    auto other = AddCar("B", {9, 0, 0});
    Players().TransferHotPotato(bot);
    Players().TransferHotPotato(other);
    EXPECT_EQ(passCount, 0);
    Players().TransferHotPotato(human);
    Players().TransferHotPotato(other);  // other is immune
    EXPECT_EQ(Players().HotPotatoOwner(), human);
    EXPECT_EQ(passCount, 1);
    Players().TransferHotPotato(bot);
    EXPECT_EQ(Players().HotPotatoOwner(), bot);
    EXPECT_EQ(passCount, 2);
}

TEST_F(HotPotatoFixture, TheClosestNeutralCarLeavesOutTheHolderAndTheDead) {
    auto a = AddCar("A", {0, 0, 0});
    auto b = AddCar("B", {3, 0, 0});
    auto c = AddCar("C", {6, 0, 0});
    Players().TransferHotPotato(b);
    EXPECT_EQ(Players().GetClosestNeutralPlayerPosition({3.5f, 0, 0}), (engine::Vec3{6, 0, 0}));
    c->Die();
    EXPECT_EQ(Players().GetClosestNeutralPlayerPosition({3.5f, 0, 0}), (engine::Vec3{0, 0, 0}));
    a->Die();
    EXPECT_EQ(Players().GetClosestNeutralPlayerPosition({3.5f, 0, 0}), (engine::Vec3{}));
}

// The fuse runs on through passes, ends on the holder (999 damage), and starts again for a
// new holder; a holder out another way gets a successor the next frame.
class FuseTest : public HotPotatoFixture {
protected:
    FuseTest() {
        a = AddCar("A", {0, 0, 0});
        b = AddCar("B", {5, 0, 0});
        c = AddCar("C", {10, 0, 0});
        controller = std::make_unique<HotPotatoController>(std::make_shared<const HotPotatoGameModeConfig>(config), nullptr,
                                                           nullptr, players, factory);
        controller->PostInitialize();
    }
    std::shared_ptr<FakeCar> a, b, c;
    std::unique_ptr<HotPotatoController> controller;
};

TEST_F(FuseTest, APassLeavesTheFuseAndItsEndDestroysTheHolder) {
    ASSERT_NE(Players().HotPotatoOwner(), nullptr);
    Advance(5.0f);
    auto holder = Players().HotPotatoOwner();
    auto next = holder == a ? b : a;
    Players().TransferHotPotato(next);
    EXPECT_NEAR(controller->Fuse().RemainingTime(), 10.0f, 0.05f);
    Advance(10.0f);
    EXPECT_FALSE(next->IsAlive());
    ASSERT_NE(Players().HotPotatoOwner(), nullptr);
    EXPECT_TRUE(Players().HotPotatoOwner()->IsAlive());
    EXPECT_NEAR(controller->Fuse().RemainingTime(), 15.0f, 0.05f);
}

TEST_F(FuseTest, AHolderThatFallsGetsASuccessorNextFrameWithAFreshFuse) {
    Advance(6.0f);
    auto holder = std::dynamic_pointer_cast<FakeCar>(Players().HotPotatoOwner());
    holder->Die();
    controller->Tick();
    ASSERT_NE(Players().HotPotatoOwner(), nullptr);
    EXPECT_NE(Players().HotPotatoOwner(), holder);
    EXPECT_NEAR(controller->Fuse().RemainingTime(), 15.0f, 0.05f);
}

TEST_F(FuseTest, TheHudShowsTheFuseInItsLastSeconds) {
    EXPECT_FALSE(controller->Hud().Shown());
    Advance(4.875f);  // 10.125 s left
    EXPECT_FALSE(controller->Hud().Shown());
    Advance(0.25f);  // 9.875 s left
    EXPECT_TRUE(controller->Hud().Shown());
    EXPECT_NEAR(controller->Hud().Progress(), 0.0125f, 1e-4f);
    Advance(5.0f);
    EXPECT_NEAR(controller->Hud().Progress(), 0.5125f, 1e-4f);
}

// Only the human alive at the start: no holder. The fuse's end hurts nobody, the draw
// finds no holder and the marker goes for good.
TEST_F(HotPotatoFixture, WithoutAHolderTheFuseEndHurtsNobody) {
    auto human = AddCar("Player", {0, 0, 0}, true);
    auto controller = std::make_unique<HotPotatoController>(std::make_shared<const HotPotatoGameModeConfig>(config),
                                                            nullptr, nullptr, players, factory);
    controller->PostInitialize();
    EXPECT_EQ(Players().HotPotatoOwner(), nullptr);
    Advance(config.BombExplosionTime + 0.25f);
    EXPECT_TRUE(human->IsAlive());
    EXPECT_FLOAT_EQ(human->Health(), 100.0f);
    EXPECT_TRUE(controller->MarkerHidden());
    controller->Tick();
}

struct ConfigCase {
    const char* name;
    const char* json;
    const char* field;
};

class HotPotatoConfigTest : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(HotPotatoConfigTest, RefusesAMapSizeMissingOrNegativeNamingTheField) {
    std::vector<std::string> problems;
    HotPotatoGameModeConfig::FromJson(nlohmann::json::parse(GetParam().json), problems);
    if (std::string(GetParam().field).empty()) {
        EXPECT_TRUE(problems.empty());
        return;
    }
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find(GetParam().field), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(Data, HotPotatoConfigTest,
                         ::testing::Values(ConfigCase{"Playable", R"({"MapSize": [40, 0, 40]})", ""},
                                           ConfigCase{"NoMapSize", R"({})", "MapSize"},
                                           ConfigCase{"NegativeMapSize", R"({"MapSize": [40, 0, -1]})", "MapSize"},
                                           ConfigCase{"BrokenMapSize", R"({"MapSize": [40, 0]})", "MapSize"},
                                           ConfigCase{"ChanceAboveOne", R"({"MapSize": [1, 0, 1], "BombToPlayerChance": 2})",
                                                      "BombToPlayerChance"}),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

}  // namespace
}  // namespace modes::hotpotato::testing
