/*
 * Tests the house ad and the currency rates without a real screen, browser or network. The ad
 * tests hand LocalAd an environment of lambdas that point back into the fixture, then drive it by
 * showing, clicking and stepping time, and read the results from the fake screen and counters. The
 * rate tests check the body parser on its own, then run the fetch on a hand-stepped scheduler with
 * scripted answers. LocalAd and UsdCurrency are reached through static calls, so the fixtures
 * reset them after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/loop/Clock.h"
#include "engine/net/FakeWebClient.h"
#include "engine/tasks/TaskScheduler.h"
#include "services/kalden/LocalAd.h"
#include "services/kalden/UsdCurrency.h"
#include "tests/services/LayerFixture.h"

namespace {

using kalden::LocalAd;

// The house ad's screen as the test sees it: which objects are on, the close button and
// the timer.
class FakeLocalAdScreen final : public kalden::ILocalAdScreen {
public:
    // The parameter hides the member of the same name; without this-> the line would assign the
    // parameter to itself.
    void SetVisible(bool visible) override { this->visible = visible; }
    // Keeps the names that are on now, not a log of calls, so comparing the whole set also catches
    // an object left on by an earlier entry.
    void SetObjectActive(const std::string& name, bool active) override {
        if (active) activeObjects.insert(name);
        else activeObjects.erase(name);
    }
    void SetTimerVisible(bool visible) override { timerVisible = visible; }
    void SetTimerText(const std::string& text) override { timerText = text; }
    void SetCloseVisible(bool visible) override { closeVisible = visible; }
    float AspectRatio() const override { return aspect; }

    bool visible = false;
    bool timerVisible = false;
    bool closeVisible = false;
    std::string timerText;
    std::set<std::string> activeObjects;
    // A wide screen, for which the rotation test expects the object name ending in H.
    float aspect = 16.0f / 9.0f;
};

// One key gives both object names: the key "A" yields "AH" and "AV".
LocalAd::Ads Entry(const std::string& key, const std::string& id) { return {key + "H", key + "V", id, key, id}; }

// The app's sound and time as the house ad finds and leaves them.
struct App {
    // Neither 0 nor 1, so a test can tell a restored volume from a muted one and from one merely
    // set back to full.
    float volume = 0.8f;
    bool paused = false;
    float timeScale = 1.0f;
    // The lambdas hold a pointer to this App, so it must stay in place and outlive whatever keeps
    // the controls.
    LocalAd::AppControls Controls() {
        return {[this] { return volume; },    [this](float v) { volume = v; },
                [this] { return paused; },    [this](bool p) { paused = p; },
                [this] { return timeScale; }, [this](float s) { timeScale = s; }};
    }
};

// Owns what LocalAd's environment points to. The ads layer is started by the tests that go through
// the provider; the others call LocalAd directly.
class LocalAdTest : public ::testing::Test {
protected:
    // The default for self matches none of the identifiers passed to Entry outside the rotation
    // cases, so no entry is skipped there.
    void Configure(std::vector<LocalAd::Ads> ads, const std::string& self = "com.sennet.carparty") {
        LocalAd::Environment env;
        env.ads = std::move(ads);
        env.applicationIdentifier = self;
        env.controls = app_.Controls();
        env.createScreen = [this]() -> std::unique_ptr<kalden::ILocalAdScreen> {
            ++screensMade_;
            auto screen = std::make_unique<FakeLocalAdScreen>();
            // The screen's ownership passes to the caller on return; the fixture keeps a plain
            // pointer for looking at it and for clicking, valid only while that owner keeps the
            // screen.
            screen_ = screen.get();
            return screen;
        };
        env.openUrl = [this](const std::string& url) { urls_.push_back(url); };
        LocalAd::Configure(std::move(env));
    }
    // Runs while the fixture's members still exist. The environment's lambdas capture this fixture
    // and its App, so they must not be called after it is gone.
    void TearDown() override { LocalAd::Reset(); }
    void ShowThroughTheProvider(const std::string& placement = "house") {
        layer_.provider->ShowLocalAd([this] { ++callbacks_; }, placement);
    }
    // Feeds LocalAd frames of 1/60 s directly, past the app's time scale. Adding 0.5 rounds to the
    // nearest frame: 2.5 s gives 150 frames, 0.2 s gives 12.
    void RealSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) LocalAd::Update(1.0f / 60.0f);
    }

    test::LayerFixture layer_;
    App app_;
    FakeLocalAdScreen* screen_ = nullptr;
    int screensMade_ = 0;
    int callbacks_ = 0;
    std::vector<std::string> urls_;
};

// One starting set of three entries and the indexes that the following shows must pick, in order.
struct RotationCase {
    const char* name;
    int self;  // index of the running application's entry, -1 none
    std::vector<int> shown;
};

class LocalAdRotationTest : public LocalAdTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(LocalAdRotationTest, EntriesRotateSkippingThisApplication) {
    const RotationCase& c = GetParam();
    std::vector<LocalAd::Ads> ads;
    // The entry at index self gets the running application's identifier, the others get foreign
    // ones. With self at -1 no index matches, so none is skipped.
    for (int i = 0; i < 3; ++i)
        ads.push_back(Entry("App" + std::to_string(i), i == c.self ? "com.sennet.carparty" : "com.other.app" + std::to_string(i)));
    Configure(ads);
    // With self at 1 the shows give 0, 2, 0, 2: the rotation steps over 1 and wraps past the end.
    // Each ad is hidden before the next show, and hiding must switch its object off.
    for (int expected : c.shown) {
        LocalAd::Show();
        ASSERT_NE(LocalAd::Instance(), nullptr);
        EXPECT_EQ(LocalAd::Instance()->Index(), expected);
        EXPECT_EQ(screen_->activeObjects, (std::set<std::string>{"App" + std::to_string(expected) + "H"}));
        LocalAd::Instance()->Hide();
        EXPECT_TRUE(screen_->activeObjects.empty());
    }
    EXPECT_EQ(screensMade_, 1) << "made on the first show, then kept";
}

INSTANTIATE_TEST_SUITE_P(Rotation, LocalAdRotationTest,
                         ::testing::Values(RotationCase{"SecondIsThisApp", 1, {0, 2, 0, 2}},
                                           RotationCase{"FirstIsThisApp", 0, {1, 2, 1, 2}},
                                           RotationCase{"NoneIsThisApp", -1, {0, 1, 2, 0}}),
                         [](const ::testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

// Follows one ad from show to close, counted in frames: 150, then 204, then 12. That puts the
// checks at 2.5 s, 5.9 s and 6.1 s, just before and just after the close button is due.
TEST_F(LocalAdTest, CloseAppearsAfterSixRealSecondsWithTimeStoppedAndEverythingComesBack) {
    Configure({Entry("A", "com.other.a")});
    layer_.Start();
    std::vector<std::string> completed;
    engine::Connection c = layer_.provider->OnLocalAdCompleted.Connect([&](const std::string& p) { completed.push_back(p); });
    ShowThroughTheProvider("shop");
    // Showing stops the game and its sound. The countdown must still run, since it is fed real
    // seconds.
    EXPECT_FLOAT_EQ(app_.timeScale, 0.0f);
    EXPECT_FLOAT_EQ(app_.volume, 0.0f);
    EXPECT_TRUE(app_.paused);
    EXPECT_TRUE(screen_->visible);
    EXPECT_FALSE(screen_->closeVisible);
    EXPECT_EQ(screen_->timerText, "6");
    // After 2.5 s there are 3.5 s left, shown as "3".
    RealSeconds(2.5f);
    EXPECT_EQ(screen_->timerText, "3") << "whole seconds left, the fraction cut off";
    RealSeconds(3.4f);
    EXPECT_FALSE(screen_->closeVisible);
    RealSeconds(0.2f);
    EXPECT_TRUE(screen_->closeVisible);
    EXPECT_FALSE(screen_->timerVisible);
    // The end of the countdown merely offers the button; completion waits for the click.
    EXPECT_EQ(callbacks_, 0);
    screen_->CloseClicked();
    EXPECT_FALSE(screen_->visible);
    EXPECT_FLOAT_EQ(app_.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(app_.volume, 0.8f);
    EXPECT_FALSE(app_.paused);
    EXPECT_EQ(completed, (std::vector<std::string>{"shop"}));
    EXPECT_EQ(callbacks_, 1);
    // A second click on the ad already closed must not run the callback again.
    screen_->CloseClicked();
    EXPECT_EQ(callbacks_, 1) << "one close, one completion";
}

// With nothing to show, the callback and the event still have to fire, or a caller waiting for the
// ad would hang. No screen is made for it.
TEST_F(LocalAdTest, NoEntriesCompletesAtOnceAndRestoresWhatItChanged) {
    Configure({});
    layer_.Start();
    // Starts from values other than the defaults, so the checks below prove that the earlier state
    // is kept and not simply set to unpaused at normal speed.
    app_.paused = true;
    app_.timeScale = 0.5f;
    int completed = 0;
    engine::Connection c = layer_.provider->OnLocalAdCompleted.Connect([&](const std::string&) { ++completed; });
    ShowThroughTheProvider();
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screensMade_, 0);
    EXPECT_TRUE(app_.paused);
    EXPECT_FLOAT_EQ(app_.timeScale, 0.5f);
    EXPECT_FLOAT_EQ(app_.volume, 0.8f);
}

// The second entry's identifier holds & and =, which would add a parameter to the store address if
// it were put in as it is.
TEST_F(LocalAdTest, StorePageOpensOnlyOnAClickForAPlainIdentifier) {
    Configure({Entry("A", "com.other.a_b2"), Entry("B", "com.bad&id=1")});
    LocalAd::Show();
    EXPECT_TRUE(urls_.empty()) << "showing opens nothing";
    screen_->AdClicked();
    EXPECT_EQ(urls_, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.other.a_b2"}));
    LocalAd::Instance()->Hide();
    screen_->AdClicked();
    EXPECT_EQ(urls_.size(), 1u) << "no click reaches a hidden ad";
    // The rotation moves on to entry B here, so this click tests the bad identifier.
    LocalAd::Show();
    screen_->AdClicked();
    EXPECT_EQ(urls_.size(), 1u) << "an identifier that would need escaping opens nothing";
}

// A refused identifier gives an empty address. The table covers path characters, a space, a
// percent escape, letters outside ASCII, a trailing line break and the empty identifier.
TEST(LocalAdStoreUrlTest, OnlyLettersDigitsDotsAndUnderscores) {
    const std::pair<const char*, bool> cases[] = {{"com.sennet.tinytanks", true}, {"A_b.9", true}, {"", false},
                                                  {"com.x/../y", false},         {"a b", false},   {"a%20b", false},
                                                  {"\xc3\xa9t\xc3\xa9", false},  {"id\n", false}};
    for (const auto& [id, ok] : cases) EXPECT_EQ(LocalAd::StoreUrl(id).empty(), !ok) << id;
}

struct RateCase {
    const char* name;
    const char* body;
    // Expected result, as dollars for one unit of the currency: the inverse of the number in the
    // body.
    std::map<std::string, float> rates;
    // Expected return value of the parser: whether the body was read as complete JSON. Rates can
    // be present even when it is false.
    bool json = true;
};

class RateBodyTest : public ::testing::TestWithParam<RateCase> {};

// Equal sizes plus each expected code being found mean that no extra code slipped in. The feed
// lists units per dollar, so 0.5 is kept as 1 / 0.5 = 2 and 0.25 as 4. In the range case 1e300
// does not fit a float, and neither does the inverse of 1e-300.
TEST_P(RateBodyTest, KeepsOnlyCodesOfFinitePositiveRates) {
    const RateCase& c = GetParam();
    kalden::UsdCurrency::RateMap rates;
    EXPECT_EQ(kalden::UsdCurrency::ParseRate(c.body, rates), c.json);
    ASSERT_EQ(rates.size(), c.rates.size());
    for (const auto& [code, rate] : c.rates) {
        ASSERT_TRUE(rates.count(code)) << code;
        EXPECT_FLOAT_EQ(rates.find(code)->second, rate) << code;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, RateBodyTest,
    ::testing::Values(
        RateCase{"Feed", "{\n  \"date\": \"2024-05-01\",\n  \"usd\": {\n    \"eur\": 0.5,\n    \"gbp\": 0.25\n  }\n}", {{"eur", 2.0f}, {"gbp", 4.0f}}},
        RateCase{"FirstOfRepeatsWins", R"({"usd":{"eur":0.5,"eur":0.25}})", {{"eur", 2.0f}}},
        RateCase{"ZeroNegativeAndOutOfRange", R"({"usd":{"zero":0,"neg":-2,"big":1e300,"tiny":1e-300,"ok":4}})", {{"ok", 0.25f}}},
        RateCase{"TextsAreNotRates", R"({"usd":{"eur":"0.5","on":true,"none":null}})", {}},
        RateCase{"ArraysAndDeeperObjectsAreSkipped", R"({"usd":[1,2],"a":{"b":{"c":2}}})", {}},
        RateCase{"TopLevelMember", R"({"eur":0.5})", {{"eur", 2.0f}}},
        RateCase{"CodesAreLowerCased", R"({"USD":{"EUR":0.5}})", {{"eur", 2.0f}}},
        RateCase{"BrokenBodyKeepsWhatCameBefore", R"({"usd":{"eur":0.5,"gbp":)", {{"eur", 2.0f}}, false},
        RateCase{"NotJson", "<html>rate limited</html>", {}, false},
        RateCase{"Empty", "", {}, false}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return info.param.name; });

// The rate fetch on a stepped clock with a scripted web client.
class UsdCurrencyTest : public ::testing::Test {
protected:
    // The frame after the reset runs the scheduler once more while the clock and the web client
    // still exist.
    void TearDown() override {
        kalden::UsdCurrency::Reset();
        Frame();
    }
    // The clock steps before the scheduler, so tasks resumed in this frame see the new time.
    void Frame(float seconds = 0.5f) {
        clock_.BeginFrame(seconds);
        scheduler_.Update();
    }
    // Code 0 stands for a request that got no response at all: completed is then false. Other
    // codes count as completed, errors such as 503 included.
    static engine::net::WebResponse Answer(long code, std::string body = {}) {
        engine::net::WebResponse r;
        r.completed = code != 0;
        r.statusCode = code;
        r.body = std::move(body);
        return r;
    }

    engine::Clock clock_;
    engine::tasks::TaskScheduler scheduler_{clock_};
    std::shared_ptr<engine::net::FakeWebClient> web_ = std::make_shared<engine::net::FakeWebClient>();
};

// Walks through two failures, the pause and a success. The first request goes out within
// Initialize, before any frame; later ones need a frame to take up the answer.
TEST_F(UsdCurrencyTest, TriesEachAddressThenWaitsThirtySecondsThenFills) {
    kalden::UsdCurrency::Initialize({"http://plain.example/usd.json", "https://a.example/v1/currencies/usd.json",
                                     "https://b.example/v1/currencies/usd.json"},
                                    web_, &scheduler_);
    EXPECT_EQ(kalden::UsdCurrency::UsdRateUris().size(), 2u) << "plain http is dropped";
    ASSERT_EQ(web_->Requests().size(), 1u);
    const engine::net::WebRequest& first = web_->Requests()[0];
    EXPECT_EQ(first.url, "https://a.example/v1/currencies/usd.json");
    EXPECT_DOUBLE_EQ(first.timeoutSeconds, 10.0);
    EXPECT_EQ(first.maxBodyBytes, 64u * 1024u);
    web_->Script(Answer(0));
    web_->AnswerAll();
    Frame();
    ASSERT_EQ(web_->Requests().size(), 2u);
    EXPECT_EQ(web_->Requests()[1].url, "https://b.example/v1/currencies/usd.json");
    web_->Script(Answer(503));
    web_->AnswerAll();
    clock_.SetTimeScale(0.0f);  // real seconds count
    // 58 frames of 0.5 s make 29 s, still short of the wait; the 4 frames below bring it to 31 s.
    // The margin of a second on both sides keeps the test clear of the exact frame.
    for (int i = 0; i < 58; ++i) Frame();
    EXPECT_EQ(web_->Requests().size(), 2u) << "not before 30 s";
    for (int i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(web_->Requests().size(), 3u);
    EXPECT_EQ(kalden::UsdCurrency::GetFrom(10.0f, "EUR"), 0.0f) << "no rate yet";
    web_->Script(Answer(200, R"({"date":"2024-05-01","usd":{"eur":0.5}})"));
    web_->AnswerAll();
    Frame();
    // The rate is 1 / 0.5 = 2, so 10 becomes 20. The code is asked for in capitals though the feed
    // has it in small letters; an unknown code gives 0, as does asking before a rate has arrived.
    EXPECT_FLOAT_EQ(kalden::UsdCurrency::GetFrom(10.0f, "EUR"), 20.0f);
    EXPECT_EQ(kalden::UsdCurrency::GetFrom(10.0f, "xyz"), 0.0f);
    for (int i = 0; i < 200; ++i) Frame();
    EXPECT_EQ(web_->Requests().size(), 3u) << "no refresh after a success";
}

// No usable address means no request, whether the list is empty or its one entry is plain http.
// Later runs must not show rates from the run before.
TEST_F(UsdCurrencyTest, OffUnlessConfiguredAndANewRunStartsFromAnEmptyMap) {
    kalden::UsdCurrency::Initialize({}, web_, &scheduler_);
    kalden::UsdCurrency::Initialize({"http://only.plain/usd.json"}, web_, &scheduler_);
    Frame();
    EXPECT_TRUE(web_->Requests().empty());

    kalden::UsdCurrency::Initialize({"https://a.example/usd.json"}, web_, &scheduler_);
    web_->Script(Answer(200, R"({"usd":{"eur":0.5}})"));
    web_->AnswerAll();
    Frame();
    EXPECT_EQ(kalden::UsdCurrency::UsdConversionRate().size(), 1u);
    kalden::UsdCurrency::Initialize({"https://a.example/usd.json"}, web_, &scheduler_);
    EXPECT_TRUE(kalden::UsdCurrency::UsdConversionRate().empty()) << "the map is new before the fetch answers";
    web_->Script(Answer(200, R"({"usd":{"gbp":0.25}})"));
    web_->AnswerAll();
    Frame();
    EXPECT_FLOAT_EQ(kalden::UsdCurrency::GetFrom(1.0f, "gbp"), 4.0f);
    // The euro came from the earlier run and is absent from the new answer, so it must be gone.
    EXPECT_EQ(kalden::UsdCurrency::GetFrom(1.0f, "eur"), 0.0f);
}

}  // namespace
