/*
 * Builds the game mode list from remote JSON text, with the built-in default text as fallback, and
 * checks order, prices and unlock state. Each model is assembled from scene information,
 * currencies and an in-memory store; the store belongs to the fixture, so a second model in the
 * same test reads what the first one's unlocks left behind. The last test stands apart and checks
 * when the update controller publishes a mode configuration and when it reports a start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "engine/store/PreferenceStore.h"
#include "gameplay/match/GameModeModel.h"
#include "gameplay/match/GameModesSaveController.h"
#include "gameplay/match/GameModeUpdateController.h"
#include "services/remoteconfig/FirebaseConstants.h"

namespace {

using core::config::CurrencyType;
using gameplay::match::GameModeModel;

// The result of Find is dereferenced unchecked, so the selector key must stay registered among the
// remote config defaults; without it these tests would crash instead of failing.
std::string DefaultText() {
    using services::remoteconfig::FirebaseConstants;
    return std::string(FirebaseConstants::Find(FirebaseConstants::kMenuGameModesSelector)->defaultText);
}

std::shared_ptr<core::config::CurrencyConfigList> Currencies() {
    auto list = std::make_shared<core::config::CurrencyConfigList>();
    // A price can be looked up by these three types. Only the type is filled in, since the tests
    // compare types and amounts and nothing else about a currency.
    for (CurrencyType type : {CurrencyType::SoftCurrency, CurrencyType::HardCurrency, CurrencyType::Ad}) {
        auto currency = std::make_shared<core::config::CurrencyConfig>();
        currency->Type = type;
        list->Currencies.push_back(currency);
    }
    return list;
}

// Mode information for every id but "city".
std::shared_ptr<core::config::ScenesConfig> Scenes() {
    auto scenes = std::make_shared<core::config::ScenesConfig>();
    for (const char* id : {"colortiles", "hotpotato", "deathskip", "walltowall", "funnel", "downhill0", "HexagonGameMode",
                           "minearena", "cube", "sumo", "hunter", "a", "b", "c"}) {
        // Each configuration holds a single sub mode whose first field is the id, the value that a
        // mode from the JSON is matched by. A new id in a test needs an entry here if its Config()
        // is to be non-null.
        core::config::GameModeInfoConfig mode{{core::config::SubModeInfo{id, std::string("mode_") + id}}};
        scenes->GameModesInfo.push_back(mode);
    }
    return scenes;
}

// Keeps the model's own order, so comparing the result checks sorting as well as membership.
std::vector<std::string> Ids(const GameModeModel& model) {
    std::vector<std::string> ids;
    for (const auto& mode : model.GameModes()) ids.push_back(mode.ID());
    return ids;
}

class GameModeCatalogueTest : public ::testing::Test {
protected:
    // One store per test, shared by every Build call in it. Nothing reaches the disk, so tests
    // can't see each other's unlocks.
    std::shared_ptr<core::Data> data_ = std::make_shared<core::Data>(engine::store::PreferenceStore::OpenInMemory());

    GameModeModel Build(const std::string& remote) { return GameModeModel(Scenes(), Currencies(), remote, DefaultText(), data_.get()); }
};

TEST_F(GameModeCatalogueTest, TheDefaultListsTwelveModesWithTheFirstFourFreeAndTheRestPricedInCoins) {
    const GameModeModel model = Build(DefaultText());
    EXPECT_EQ(Ids(model), (std::vector<std::string>{"colortiles", "hotpotato", "deathskip", "walltowall", "city", "funnel",
                                                    "downhill0", "HexagonGameMode", "minearena", "cube", "sumo", "hunter"}));
    for (std::size_t i = 0; i < model.GameModes().size(); ++i) {
        const auto& mode = model.GameModes()[i];
        // Position stands in for the free flag: indices 0 to 3 are unlocked without a price, and
        // from 4 on a mode is locked and has a coin price.
        EXPECT_EQ(mode.Unlocked, i < 4) << mode.ID();
        float price = 0.0f;
        EXPECT_EQ(mode.TryGetPrice(CurrencyType::SoftCurrency, price), i >= 4) << mode.ID();
        EXPECT_FALSE(mode.TryGetPrice(CurrencyType::HardCurrency, price));
        // A failed lookup writes -1 to the output instead of leaving it alone. For a paid mode the
        // coin lookup has just stored a real price, and the failed HardCurrency lookup overwrites
        // it, so callers must test the return value before using the price.
        EXPECT_EQ(price, -1.0f);
    }
    float sumo = 0.0f;
    ASSERT_TRUE(model.Find("sumo")->TryGetPrice(CurrencyType::SoftCurrency, sumo));
    EXPECT_EQ(sumo, 40000.0f);
    // A mode without mode information is listed without it, for the menu to leave out.
    EXPECT_EQ(model.Find("city")->Config(), nullptr);
    EXPECT_NE(model.Find("sumo")->Config(), nullptr);
}

struct OrderCase {
    const char* name;
    const char* remote;
    std::vector<std::string> ids;
};

// Takes the store and Build from the catalogue fixture and adds only the parameter, so the order
// cases run against the same set-up as the plain tests.
class GameModeOrderTest : public GameModeCatalogueTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(GameModeOrderTest, ModesFollowPriorityWithTiesInTextOrder) { EXPECT_EQ(Ids(Build(GetParam().remote)), GetParam().ids); }

// The order expected whenever the remote text is unusable. It repeats the list in the default test
// above, so a change to the default text has to be made in both.
const std::vector<std::string> kDefaultOrder = {"colortiles", "hotpotato", "deathskip", "walltowall", "city", "funnel",
                                                "downhill0", "HexagonGameMode", "minearena", "cube", "sumo", "hunter"};

// Lower priorities come first and may be negative or have gaps. In the tie case b and a both have
// 5 and keep their text order, so c with 1 leads and the result is c, b, a; sorting ties by id
// would give c, a, b. A bad member is dropped alone as long as a good one remains; when no valid
// member is left, or the text is no JSON object, the whole default list is used.
INSTANTIATE_TEST_SUITE_P(
    Remote, GameModeOrderTest,
    ::testing::Values(
        OrderCase{"Reversed", R"({"a":{"Priority":2,"IsFree":true,"CurrencyType":"None","Amount":0},
                               "b":{"Priority":1,"IsFree":true,"CurrencyType":"None","Amount":0},
                               "c":{"Priority":0,"IsFree":true,"CurrencyType":"None","Amount":0}})",
                  {"c", "b", "a"}},
        OrderCase{"TiesKeepTextOrder", R"({"b":{"Priority":5,"IsFree":true,"CurrencyType":"None","Amount":0},
                                         "a":{"Priority":5,"IsFree":true,"CurrencyType":"None","Amount":0},
                                         "c":{"Priority":1,"IsFree":true,"CurrencyType":"None","Amount":0}})",
                  {"c", "b", "a"}},
        OrderCase{"GapsAreFine", R"({"a":{"Priority":10,"IsFree":true,"CurrencyType":"None","Amount":0},
                                   "b":{"Priority":-3,"IsFree":true,"CurrencyType":"None","Amount":0}})",
                  {"b", "a"}},
        OrderCase{"BadMemberLeftOut", R"({"a":{"Priority":0,"IsFree":true,"CurrencyType":"None","Amount":0},
                                        "b":{"Priority":"first"},"c":7})",
                  {"a"}},
        OrderCase{"NotJson", "{not json", kDefaultOrder}, OrderCase{"Empty", "", kDefaultOrder},
        OrderCase{"EmptyObject", "{}", kDefaultOrder}, OrderCase{"Array", "[1,2]", kDefaultOrder},
        OrderCase{"OnlyBadMembers", R"({"a":{"Priority":0}})", kDefaultOrder}),
    [](const auto& info) { return std::string(info.param.name); });

// All three modes stay listed, as Find is dereferenced for each. An unknown or differently cased
// currency name costs the mode its price, not its place, and the Amount of 30 is then ignored.
TEST_F(GameModeCatalogueTest, CurrencyNamesMatchExactlyAndNoneMeansNoPrice) {
    const GameModeModel model = Build(R"({"a":{"Priority":0,"IsFree":false,"CurrencyType":"HardCurrency","Amount":30},
                                           "b":{"Priority":1,"IsFree":false,"CurrencyType":"hardcurrency","Amount":30},
                                           "c":{"Priority":2,"IsFree":false,"CurrencyType":"None","Amount":30}})");
    float price = 0.0f;
    EXPECT_TRUE(model.Find("a")->TryGetPrice(CurrencyType::HardCurrency, price));
    EXPECT_EQ(price, 30.0f);
    EXPECT_TRUE(model.Find("b")->Prices().empty());
    EXPECT_TRUE(model.Find("c")->Prices().empty());
}

TEST_F(GameModeCatalogueTest, UnlocksAreSavedAndReadBackAndUnknownIdsAreIgnored) {
    const std::string remote = R"({"a":{"Priority":0,"IsFree":false,"CurrencyType":"SoftCurrency","Amount":10},
                                   "b":{"Priority":1,"IsFree":true,"CurrencyType":"None","Amount":0}})";
    {
        auto model = std::make_shared<GameModeModel>(Build(remote));
        // Built before the first unlock and never called directly: the saved key checked below has
        // to come from the unlock itself.
        gameplay::match::GameModesSaveController saver(model, data_);
        std::vector<std::string> unlocked;
        auto connection = model->GameModeUnlocked.Connect([&](const std::string& id) { unlocked.push_back(id); });
        // An id that isn't in the list raises no signal and leaves no key behind, so the store
        // can't fill up with modes that don't exist.
        model->UnlockGameMode("nope");
        EXPECT_TRUE(unlocked.empty());
        EXPECT_FALSE(data_->HasKey("GameMode_nope"));
        model->UnlockGameMode("a");
        EXPECT_EQ(unlocked, std::vector<std::string>{"a"});
        EXPECT_TRUE(model->Find("a")->Unlocked);
        // The key is "GameMode_" followed by the id. Changing that form would lose the unlocks
        // players have already saved.
        EXPECT_TRUE(data_->GetBool("GameMode_a"));
        EXPECT_FALSE(data_->HasKey("GameMode_b")) << "free modes are never written";
    }
    // The first model and its saver are gone by now, so the unlocked state can only come from the
    // store. The JSON still says that a isn't free.
    EXPECT_TRUE(Build(remote).Find("a")->Unlocked);
    // A free mode is unlocked whatever is saved.
    data_->SetBool("GameMode_b", false);
    EXPECT_TRUE(Build(remote).Find("b")->Unlocked);
}

TEST(GameModeUpdateControllerTest, SetsTheModeWhenBuiltAndCountsTheStartWhenInitialized) {
    auto model = std::make_shared<GameModeModel>();
    auto bus = std::make_shared<core::gameplayevents::QuestEventBus>();
    int starts = 0;
    // The bus carries progress of several kinds; the filter keeps other quests' progress out of
    // the count.
    auto counted = bus->QuestValueProgress.Connect([&](core::progressionservices::QuestKind kind, const auto&) {
        if (kind == core::progressionservices::QuestKind::GameModePlayCount) ++starts;
    });
    auto config = std::make_shared<gameplay::match::BaseGameModeConfig>();
    std::shared_ptr<gameplay::match::BaseGameModeConfig> seen;
    // Has to be connected before the controller is built, because the constructor already
    // publishes the configuration and a later subscriber would miss it.
    auto updated = model->GameModeUpdated.Connect([&](const auto& c) { seen = c; });
    gameplay::match::GameModeUpdateController controller(config, model, bus);
    EXPECT_EQ(model->GameModeConfig(), config);
    EXPECT_EQ(seen, config);
    EXPECT_EQ(starts, 0);
    // Construction alone must not count as a play; the start is reported here, once.
    controller.Initialize();
    EXPECT_EQ(starts, 1);
}

}  // namespace
