/*
 * Covers the bookkeeping of who takes part in a match and who is still alive, plus the counter
 * shown from it and the tutorial settings. Participants are fakes whose death is raised by hand;
 * the model listens to that event, updates its alive list and passes the news on with the new
 * count. The counter controller in turn turns those changes into numbers on a view. Disposing the
 * model or the controller cuts this chain, after which deaths no longer change what was recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/participants/PlayerCounterController.h"
#include "core/participants/PlayersModel.h"
#include "core/participants/TutorialModel.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace core::participants {
namespace {

class FakeParticipant : public IGameParticipant {
public:
    // The default view is an empty handle, which is enough for tests that do not ask for
    // positions.
    explicit FakeParticipant(bool isPlayer = false, engine::scene::ObjectHandle view = {})
        : isPlayer_(isPlayer), view_(std::move(view)) {}

    engine::Event<IGameEntity&, std::shared_ptr<const state::IDamageSource>>& Death() override { return death_; }
    // Stays true even after Die(), so a participant leaves the alive list because of its Death
    // event and not because of this answer.
    bool IsAlive() const override { return true; }
    const std::string& VehicleConfig() const override { return vehicle_; }
    engine::scene::ObjectHandle EntityView() const override { return view_; }
    float LastCollisionTime() const override { return 0.0f; }
    engine::scene::ObjectHandle LastCollidedCar() const override { return {}; }
    bool IsBasePlayer() const override { return isPlayer_; }

    // Raises the event on each call without a guard, which lets a test report the same death
    // twice.
    void Die() { death_(*this, std::make_shared<state::TypedDamageSource>(state::DamageSourceType::OutOfBoundsFall)); }

private:
    engine::Event<IGameEntity&, std::shared_ptr<const state::IDamageSource>> death_;
    bool isPlayer_;
    engine::scene::ObjectHandle view_;
    std::string vehicle_ = "vehicle";
};

// Keeps the whole history of counts, so that missing or extra updates are noticed as well as a
// wrong last value.
struct CounterView : IPlayerCounterView {
    void SetCount(int count) override { shown.push_back(count); }
    std::vector<int> shown;
};

TEST(PlayersModel, DyingTwiceRemovesOnceAndReportsTheSameCount) {
    PlayersModel model;
    auto bot = std::make_shared<FakeParticipant>();
    auto other = std::make_shared<FakeParticipant>();
    model.AddPlayers({bot, other});
    std::vector<int> counts;
    engine::Connection c = model.PlayerDied.Connect(
        [&](const PlayersModel::ParticipantPtr&, int alive, const std::shared_ptr<const state::IDamageSource>& source) {
            counts.push_back(alive);
            EXPECT_EQ(source->Type(), state::DamageSourceType::OutOfBoundsFall);
        });
    bot->Die();
    bot->Die();
    // Of two participants one is left after the first death. The second report removes nobody but
    // is still passed on, again with 1. Players() keeps both, since it also holds the dead.
    EXPECT_EQ(counts, (std::vector<int>{1, 1}));
    EXPECT_EQ(model.AlivePlayers().size(), 1u);
    EXPECT_EQ(model.Players().size(), 2u);
}

TEST(PlayersModel, ReviveOfALivingParticipantDoesNotDuplicateButStillRaises) {
    PlayersModel model;
    auto bot = std::make_shared<FakeParticipant>();
    model.AddPlayer(bot);
    int added = 0;
    engine::Connection c = model.PlayerAdded.Connect([&](const PlayersModel::ParticipantPtr&, int) { ++added; });
    // The bot is alive, so the alive list must stay at one entry, while PlayerAdded is still
    // raised.
    model.AddResurrectedPlayer(bot);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(model.AlivePlayers().size(), 1u);
    bot->Die();
    // Now the bot really is dead, and reviving it brings the alive list from zero back to one.
    model.AddResurrectedPlayer(bot);
    EXPECT_EQ(model.AlivePlayers().size(), 1u);
}

TEST(PlayersModel, PlayerIsTheFirstAddedPlayerCar) {
    PlayersModel model;
    auto bot = std::make_shared<FakeParticipant>(false);
    auto player = std::make_shared<FakeParticipant>(true);
    auto secondPlayer = std::make_shared<FakeParticipant>(true);
    // The bot comes first but is not a base player, and secondPlayer comes too late, so the middle
    // one is the answer.
    model.AddPlayers({bot, player, secondPlayer});
    EXPECT_EQ(model.Player(), player);
}

TEST(PlayersModel, DisposedModelNoLongerHearsDeaths) {
    PlayersModel model;
    auto bot = std::make_shared<FakeParticipant>();
    model.AddPlayer(bot);
    model.Dispose();
    bot->Die();
    // The count stays at 1 because the disposed model did not hear the death.
    EXPECT_EQ(model.AlivePlayers().size(), 1u);
}

TEST(PlayersModel, ClosestAlivePositionPrefersTheEarlierOnATieAndIsOriginWhenNobodyLives) {
    const engine::scene::ComponentRegistry registry;
    // Declared before the model and the participants, so the scene objects outlive the handles
    // that refer to them.
    engine::scene::SceneManager scenes(engine::scene::AssetPaths{CP_TEST_BINARY_DIR}, registry);
    engine::scene::GameObject& a = scenes.CreateObject("a");
    engine::scene::GameObject& b = scenes.CreateObject("b");
    a.GetTransform().SetPosition({2, 0, 0});
    b.GetTransform().SetPosition({-2, 0, 0});
    PlayersModel model;
    auto first = std::make_shared<FakeParticipant>(false, a.Handle());
    auto second = std::make_shared<FakeParticipant>(false, b.Handle());
    model.AddPlayers({first, second});
    // Both views are 2 units from the origin, at x = 2 and x = -2, so the result x = 2 can come
    // only from the order in which they were added.
    const engine::Vec3 closest = model.GetClosestAlivePlayerPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(closest.x, 2.0f);
    EXPECT_EQ(model.GetPlayerFromView(b.Handle()), second);
    first->Die();
    second->Die();
    // The query point is away from the origin, so a zero result cannot be the query point handed
    // back.
    const engine::Vec3 none = model.GetClosestAlivePlayerPosition({5, 5, 5});
    EXPECT_FLOAT_EQ(none.x, 0.0f);
    EXPECT_FLOAT_EQ(none.y, 0.0f);
}

TEST(PlayerCounterController, ShowsAliveMinusFinished) {
    auto model = std::make_shared<PlayersModel>();
    auto view = std::make_shared<CounterView>();
    // The controller exists before anyone is added, so the view sees every single addition.
    PlayerCounterController controller(view, model);
    auto player = std::make_shared<FakeParticipant>(true);
    model->AddPlayers({player, std::make_shared<FakeParticipant>(), std::make_shared<FakeParticipant>()});
    model->FinishPlayer();
    // Three additions show 1, 2 and 3. FinishPlayer then takes one off although nobody has died,
    // giving 2.
    EXPECT_EQ(view->shown, (std::vector<int>{1, 2, 3, 2}));
    controller.Dispose();
    player->Die();
    // Still four entries: the death after Dispose does not reach the view.
    EXPECT_EQ(view->shown.size(), 4u);
}


struct TutorialTextCase {
    const char* text;
    TutorialType type;
};

class TutorialTypeText : public testing::TestWithParam<TutorialTextCase> {};

TEST_P(TutorialTypeText, ComparesExactly) { EXPECT_EQ(TutorialTypeFromText(GetParam().text), GetParam().type); }

// The comparison is case sensitive, and text that is not known, such as "simple" or an empty
// string, gives None instead of an error.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialTypeText,
                         testing::Values(TutorialTextCase{"None", TutorialType::None},
                                         TutorialTextCase{"Simple", TutorialType::Simple},
                                         TutorialTextCase{"GameMode", TutorialType::GameMode},
                                         TutorialTextCase{"simple", TutorialType::None},
                                         TutorialTextCase{"", TutorialType::None}));

TEST(TutorialModel, CopiesTheRemoteRecordAndKeepsTheRunFlag) {
    // The fields are the type text, the mode id, the bot count and the round count. The type text
    // is turned into its enum value by the model.
    TutorialModel model(TutorialRemoteConfig{"GameMode", "sumo", 3, 2});
    EXPECT_EQ(model.Type(), TutorialType::GameMode);
    EXPECT_EQ(model.ModeId(), "sumo");
    EXPECT_EQ(model.BotCount(), 3);
    EXPECT_EQ(model.RoundCount(), 2);
    EXPECT_FALSE(model.IsTutorialActive());
    model.StartTutorial();
    EXPECT_TRUE(model.IsTutorialActive());
    model.FinishTutorial();
    EXPECT_FALSE(model.IsTutorialActive());
}

}  // namespace
}  // namespace core::participants
