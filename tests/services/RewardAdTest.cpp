/*
 * Tests the rewarded-ad wrapper on top of the real ads logic, with a fake provider that answers on
 * demand. A show passes from the wrapper through the logic to the provider, and the answer comes
 * back as either the reward or the close callback. Counters record which path ran and how often.
 * The wrapper, the ads layer and the save are static, so each test sets them up afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "services/ads/RewardAd.h"
#include "services/kalden/Ads.h"
#include "services/kalden/Save.h"
#include "tests/services/FakeAdsProvider.h"

namespace {

using services::ads::RewardAd;

class RewardAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        kalden::Save::SetImplementation(std::make_shared<kalden::MemorySave>());
        provider_ = std::make_shared<test::FakeAdsProvider>();
        // The clock reads now_, which stays at 0 in these tests, so no result here depends on time
        // passing.
        auto logic = std::make_unique<kalden::AdsLogic>(kalden::AdsSettings{}, [this] { return now_; });
        logic->Initialize(provider_, true);
        kalden::Ads::Install(std::move(logic));
        auto context = std::make_shared<services::ads::AdsWrapperContext>();
        context->realTime = [this] { return now_; };
        context->playSuccessSound = [this] { ++sounds_; };
        // Clears what an earlier test left in the wrapper before the new context is bound.
        RewardAd::Reset();
        RewardAd::Bind(context);
        closedConnection_ = RewardAd::AdClosed.Connect([this] { ++adClosed_; });
    }
    void TearDown() override {
        RewardAd::Reset();
        kalden::Ads::Reset();
    }
    void Show() {
        RewardAd::Show("menu_money", [this] { ++rewards_; }, [this] { ++closes_; });
    }

    double now_ = 0.0;
    std::shared_ptr<test::FakeAdsProvider> provider_;
    engine::Connection closedConnection_;
    int rewards_ = 0;
    int closes_ = 0;
    int sounds_ = 0;
    int adClosed_ = 0;
};

// The provider has an ad, yet the wrapper holds back until its remote data is set: the cooldown
// reads 999 and a show runs neither callback.
TEST_F(RewardAdTest, NothingIsReadyBeforeRemoteConfiguration) {
    provider_->ready[kalden::AdType::Rewarded] = true;
    EXPECT_FALSE(RewardAd::IsReady());
    EXPECT_FLOAT_EQ(RewardAd::Cooldown(), 999.0f);
    Show();
    EXPECT_TRUE(provider_->rewardedShows.empty());
    EXPECT_EQ(rewards_ + closes_, 0);
}

// Readiness follows the provider's flag alone once the remote data is set; the cooldown is 0 with
// no time having passed.
TEST_F(RewardAdTest, ReadyWheneverTheLayerHasOneWhateverTheDelays) {
    RewardAd::InitializeRemoteConfigData();
    EXPECT_FALSE(RewardAd::IsReady());
    provider_->ready[kalden::AdType::Rewarded] = true;
    EXPECT_TRUE(RewardAd::IsReady());
    EXPECT_FLOAT_EQ(RewardAd::Cooldown(), 0.0f);
}

TEST_F(RewardAdTest, AnEarnedRewardRunsTheRewardPathOnceAndKeepsTheAdVisible) {
    RewardAd::InitializeRemoteConfigData();
    provider_->ready[kalden::AdType::Rewarded] = true;
    Show();
    ASSERT_EQ(provider_->rewardedShows.size(), 1u);
    EXPECT_EQ(provider_->rewardedShows[0], "menu_money");
    EXPECT_TRUE(RewardAd::IsRewardedVisible());
    // The callback was held by the fake until now. Success runs the reward path and the shared
    // closed event, but not the close callback.
    provider_->AnswerRewarded(true);
    EXPECT_EQ(rewards_, 1);
    EXPECT_EQ(closes_, 0);
    EXPECT_EQ(adClosed_, 1);
    EXPECT_EQ(sounds_, 1);
    // Success does not clear the visible flag, whereas a failed show does.
    EXPECT_TRUE(RewardAd::IsRewardedVisible());
}

TEST_F(RewardAdTest, AFailedShowRunsTheClosePathOnceAndHidesTheAd) {
    RewardAd::InitializeRemoteConfigData();
    provider_->ready[kalden::AdType::Rewarded] = true;
    Show();
    provider_->AnswerRewarded(false);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(adClosed_, 1);
    EXPECT_FALSE(RewardAd::IsRewardedVisible());
}

// The last argument, true, gets past the wrapper's own check even though no remote data is set. No
// ad is marked ready, so the layer refuses at once and the close path runs without the provider
// being answered.
TEST_F(RewardAdTest, IgnoringTheCooldownStillAsksTheLayerWhoseRefusalRunsTheClosePath) {
    RewardAd::Show("win_multiply_reward", [this] { ++rewards_; }, [this] { ++closes_; }, true);
    EXPECT_EQ(rewards_, 0);
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(adClosed_, 1);
}

// The reward arrives within Show itself: the fake provider is never told to answer.
TEST_F(RewardAdTest, SkipModeRunsOnlyTheRewardPath) {
    RewardAd::InitializeRemoteConfigData();
    provider_->ready[kalden::AdType::Rewarded] = true;
    kalden::Ads::Logic()->SetSkipMode(true);
    Show();
    EXPECT_EQ(rewards_, 1);
    EXPECT_EQ(closes_, 0);
    EXPECT_TRUE(RewardAd::IsRewardedVisible());
}

}  // namespace
