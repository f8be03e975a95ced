/*
 * Checks the rules that decide when an ad may be shown: cooldowns, no-ads reasons, skip mode, the
 * rewarded fallback, app-open ads and the order of preloading. Each test builds an AdsLogic on a
 * fake provider, sets which kinds are ready, moves the clock and then makes a request. The fake
 * records shows and loads and gives a result only when the test calls one of its answer functions,
 * so the state during an ad can be checked as well. The registry that stores callbacks by ad kind
 * is tested separately at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/kalden/AdsLogic.h"
#include "services/kalden/Save.h"
#include "tests/services/FakeAdsProvider.h"

namespace {

using kalden::AdType;

// The facade's rules on an injected clock over a provider that answers when told.
class AdsLogicTest : public ::testing::Test {
protected:
    // Builds the logic over an empty in-memory save. The save is installed, and FIRST_OPEN written
    // for a later run, before the logic exists, so that it finds the right kind of run when it
    // starts. The clock lambda reads now_ on each call, so changing the field is enough to move
    // time.
    void Start(bool secondRun = false, kalden::AdsSettings settings = {}) {
        save_ = std::make_shared<kalden::MemorySave>();
        if (secondRun) save_->SetInt("FIRST_OPEN", 1);
        kalden::Save::SetImplementation(save_);
        provider_ = std::make_shared<test::FakeAdsProvider>();
        logic_ = std::make_unique<kalden::AdsLogic>(settings, [this] { return now_; });
        logic_->Initialize(provider_, true);
    }
    // The save implementation is global, so it is removed to keep one test's keys out of the next.
    void TearDown() override { kalden::Save::SetImplementation(nullptr); }
    // Moves the clock and lets the logic run an update at that time. Tests that only need two
    // points in time set now_ directly.
    void At(double seconds) {
        now_ = seconds;
        logic_->Update(true);
    }
    void ShowInterstitial() {
        logic_->ShowInterstitial([this](bool r) { results_.push_back(r); }, "menu");
    }

    double now_ = 0.0;
    std::shared_ptr<kalden::MemorySave> save_;
    std::shared_ptr<test::FakeAdsProvider> provider_;
    std::unique_ptr<kalden::AdsLogic> logic_;
    std::vector<bool> results_;
};

struct CooldownCase {
    bool secondRun;
    double firstAllowed;
};

class FirstCooldownTest : public AdsLogicTest, public ::testing::WithParamInterface<CooldownCase> {};

// Checks half a second either side of the limit: 89.5 and 90.5 s on the first run, 59.5 and 60.5 s
// on a later one. The ad is loaded from the beginning, so only the cooldown can hold it back.
TEST_P(FirstCooldownTest, TheFirstInterstitialWaitsForTheRunsCooldown) {
    Start(GetParam().secondRun);
    provider_->ready[AdType::Interstitial] = true;
    At(GetParam().firstAllowed - 0.5);
    EXPECT_FALSE(logic_->IsAdReady(AdType::Interstitial));
    At(GetParam().firstAllowed + 0.5);
    EXPECT_TRUE(logic_->IsAdReady(AdType::Interstitial));
    // On a first run Start does not write this key, so the logic must have done so; the next
    // launch then counts as a later run.
    EXPECT_TRUE(save_->HasKey("FIRST_OPEN"));
}

INSTANTIATE_TEST_SUITE_P(Runs, FirstCooldownTest, ::testing::Values(CooldownCase{false, 90.0}, CooldownCase{true, 60.0}));

// At 100 s the first-run wait of 90 s is over. A failed display leaves both the cooldown and the
// first-interstitial flag as they were, so a retry is possible at once. The successful show clears
// the flag and starts the regular 60 s: 159 is too early, 160.5 is late enough.
TEST_F(AdsLogicTest, AShownInterstitialRestartsTheCooldownAFailedOneDoesNot) {
    Start();
    provider_->ready[AdType::Interstitial] = true;
    At(100.0);
    ShowInterstitial();
    provider_->AnswerInterstitial(false);
    EXPECT_TRUE(logic_->State().FirstInterFirstSession);
    EXPECT_TRUE(logic_->IsAdReady(AdType::Interstitial)) << "a failed display leaves the cooldown";
    ShowInterstitial();
    provider_->AnswerInterstitial(true);
    EXPECT_FALSE(logic_->State().FirstInterFirstSession);
    At(159.0);
    EXPECT_FALSE(logic_->IsAdReady(AdType::Interstitial));
    At(160.5);
    EXPECT_TRUE(logic_->IsAdReady(AdType::Interstitial));
    EXPECT_EQ(results_, (std::vector<bool>{false, true}));
}

// At 200 s the interstitial would be allowed, so the refusal afterwards comes from the rewarded
// ad. The full 60 s start again although the answer was false.
TEST_F(AdsLogicTest, ARewardedCompletionRestartsTheInterstitialCooldownWhateverItsResult) {
    Start(true);
    provider_->ready[AdType::Rewarded] = true;
    provider_->ready[AdType::Interstitial] = true;
    At(200.0);
    logic_->ShowRewarded([](bool) {}, "menu_money");
    EXPECT_TRUE(logic_->State().PausedByAppOpenOrReward);
    provider_->AnswerRewarded(false);
    EXPECT_FALSE(logic_->IsAdReady(AdType::Interstitial));
    EXPECT_DOUBLE_EQ(logic_->GetInterstitialCooldownRemainder(), 60.0);
}

// No kind is marked ready, so both calls answer false before they return. At 100 s the 60 s
// cooldown has run out and the remainder is 0; ShowRewarded leaves it there, while
// ShowRewardedWithFallback sets it back to 60.
TEST_F(AdsLogicTest, NothingReadyReportsFalseAtOnceAndOnlyTheFallbackRestartsTheCooldown) {
    Start(true);
    At(100.0);
    std::vector<bool> answers;
    logic_->ShowRewarded([&](bool r) { answers.push_back(r); }, "x");
    EXPECT_DOUBLE_EQ(logic_->GetInterstitialCooldownRemainder(), 0.0);
    logic_->ShowRewardedWithFallback([&](bool r) { answers.push_back(r); }, "x");
    EXPECT_DOUBLE_EQ(logic_->GetInterstitialCooldownRemainder(), 60.0);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

// The clock is still at 0, inside the interstitial cooldown, so the fallback does not wait for
// that cooldown. The interstitial's result is handed to the rewarded callback.
TEST_F(AdsLogicTest, TheFallbackShowsAnInterstitialInPlaceOfAMissingRewardedAd) {
    Start(true);
    provider_->ready[AdType::Interstitial] = true;
    logic_->SetRewardsFallbackMode(true);
    EXPECT_TRUE(logic_->IsAdReady(AdType::Rewarded));
    bool result = false;
    logic_->ShowRewarded([&](bool r) { result = r; }, "");
    // An empty placement name reaches the provider as "placeholder".
    ASSERT_EQ(provider_->interstitialShows, (std::vector<std::string>{"placeholder"}));
    provider_->AnswerInterstitial(true);
    EXPECT_TRUE(result);
}

// Adding a reason hides the banner at once, and later banner requests do not reach the provider. A
// blocked interstitial reports true, so a caller waiting for the ad can go on, and it restarts the
// cooldown as a shown one would. A rewarded ad is still sent, even with a null callback.
TEST_F(AdsLogicTest, NoAdsReasonsSkipInterstitialsAndBannersButNotRewardedAds) {
    Start(true);
    provider_->ready[AdType::Rewarded] = true;
    provider_->ready[AdType::Banner] = true;
    logic_->AddNoAdsReasons(1);
    EXPECT_EQ(provider_->bannerHides, 1);
    At(61.0);
    ShowInterstitial();
    EXPECT_EQ(results_, (std::vector<bool>{true}));
    EXPECT_TRUE(provider_->interstitialShows.empty());
    EXPECT_DOUBLE_EQ(logic_->GetInterstitialCooldownRemainder(), 60.0) << "a skipped interstitial restarts it";
    logic_->ShowBanner("");
    EXPECT_TRUE(provider_->bannerShows.empty());
    logic_->ShowRewarded(nullptr, "menu_money");
    EXPECT_EQ(provider_->rewardedShows.size(), 1u);
}

// Reasons are bits in one mask. Adding 2 | 4 gives 6; removing 2 leaves 4, which still blocks, and
// only removing 4 as well brings the mask to 0 and the banner up.
TEST_F(AdsLogicTest, RemovingTheLastReasonShowsTheBannerWhenItIsWantedFromTheStart) {
    kalden::AdsSettings settings;
    settings.ShowBannerOnStart = true;
    Start(true, settings);
    logic_->AddNoAdsReasons(2 | 4);
    logic_->RemoveNoAdsReasons(2);
    EXPECT_TRUE(provider_->bannerShows.empty());
    logic_->RemoveNoAdsReasons(4);
    EXPECT_EQ(provider_->bannerShows.size(), 1u);
}

// The provider has nothing ready, yet the interstitial reads as ready and the rewarded callback
// gets true, so flows that depend on ads can be run without them.
TEST_F(AdsLogicTest, SkipModeSucceedsWithoutShowing) {
    Start(true);
    logic_->SetSkipMode(true);
    At(61.0);
    EXPECT_TRUE(logic_->IsAdReady(AdType::Interstitial));
    bool rewarded = false;
    logic_->ShowRewarded([&](bool r) { rewarded = r; }, "x");
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(provider_->rewardedShows.empty());
}

struct BackgroundCase {
    double secondsAway;
    bool shown;
};

class AppOpenTest : public AdsLogicTest, public ::testing::WithParamInterface<BackgroundCase> {};

// The limit is exclusive: 181 s in the background shows an ad, exactly 180 s does not. The time
// away is the difference between the clock at pause and at resume.
TEST_P(AppOpenTest, AnAppOpenAdNeedsMoreThanItsCooldownInTheBackground) {
    kalden::AdsSettings settings;
    settings.AppOpenAdsActive = true;
    Start(true, settings);
    provider_->ready[AdType::AppOpen] = true;
    now_ = 10.0;
    logic_->OnPause(true);
    now_ = 10.0 + GetParam().secondsAway;
    logic_->OnPause(false);
    EXPECT_EQ(provider_->appOpenShows.size(), GetParam().shown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Away, AppOpenTest, ::testing::Values(BackgroundCase{181.0, true}, BackgroundCase{180.0, false}));

// The first absence lasts 500 s, well over the limit of 180, but the unrewarded close still holds
// the app-open ad back. A completed interstitial lifts that hold, and the second absence of 900 -
// 500 = 400 s shows the ad.
TEST_F(AdsLogicTest, ARewardedAdClosedWithoutRewardKeepsTheNextAppOpenAway) {
    kalden::AdsSettings settings;
    settings.AppOpenAdsActive = true;
    Start(true, settings);
    provider_->ready[AdType::AppOpen] = true;
    provider_->ready[AdType::Rewarded] = true;
    logic_->ShowRewarded(nullptr, "x");
    provider_->AnswerRewarded(false);
    logic_->OnPause(true);
    now_ = 500.0;
    logic_->OnPause(false);
    EXPECT_TRUE(provider_->appOpenShows.empty());
    provider_->OnAdCompleted(AdType::Interstitial, "menu");
    logic_->OnPause(true);
    now_ = 900.0;
    logic_->OnPause(false);
    EXPECT_EQ(provider_->appOpenShows.size(), 1u);
}

// Only the interstitial is requested at initialization. Each load callback then starts the next
// kind, so a callback that never came would stop the chain at that kind.
TEST_F(AdsLogicTest, ThePreloadChainLoadsOneKindAfterTheOther) {
    Start(true);
    provider_->OnInitialized();
    ASSERT_EQ(provider_->loads, (std::vector<AdType>{AdType::Interstitial}));
    provider_->loadCallbacks[0]();
    provider_->loadCallbacks[1]();
    provider_->loadCallbacks[2]();
    EXPECT_EQ(provider_->loads,
              (std::vector<AdType>{AdType::Interstitial, AdType::Rewarded, AdType::AppOpen, AdType::Banner}));
}

TEST_F(AdsLogicTest, ABoughtNoAdsKeepsTheStartUpBannerDown) {
    kalden::AdsSettings settings;
    settings.ShowBannerOnStart = true;
    // With the banner as the sole kind to preload, the first load callback below belongs to the
    // banner.
    settings.AppLovin.AutoLoad = {AdType::Banner};
    Start(true, settings);
    // The reason is in place before the provider reports that it is initialized, so the finished
    // banner load must respect it despite ShowBannerOnStart.
    logic_->AddNoAdsReasons(1);
    provider_->OnInitialized();
    provider_->loadCallbacks.at(0)();
    EXPECT_TRUE(provider_->bannerShows.empty());
}

struct RegistryCase {
    std::int32_t types;
    std::size_t kinds;
};

class RegistryTest : public ::testing::TestWithParam<RegistryCase> {};

// Counts the kinds under which one handler was stored, then removes it with the same mask and id
// and expects no kind to keep it.
TEST_P(RegistryTest, AHandlerIsStoredUnderEveryKindWhollyInTheMask) {
    kalden::AdCallbackRegistry<const std::string&> registry;
    const std::uint64_t id = registry.Add(GetParam().types, [](const std::string&) {});
    std::size_t kinds = 0;
    for (AdType type : kalden::AdTypes::Members) kinds += registry.Count(type);
    EXPECT_EQ(kinds, GetParam().kinds);
    registry.Remove(GetParam().types, id);
    for (AdType type : kalden::AdTypes::Members) EXPECT_EQ(registry.Count(type), 0u);
}

// The full mask stores the handler under four kinds and leaving out 8 gives three. A mask of 1
// covers no kind, so nothing is stored, and removing with the returned id is still allowed.
INSTANTIATE_TEST_SUITE_P(Masks, RegistryTest,
                         ::testing::Values(RegistryCase{kalden::AdTypes::All, 4},
                                           RegistryCase{kalden::AdTypes::AllExcept(8), 3},
                                           RegistryCase{2 | 4, 2}, RegistryCase{1, 0}));

}  // namespace
