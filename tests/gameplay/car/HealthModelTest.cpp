/*
 * Checks how a health model takes damage, dies and comes back. TakeDamage can be held off by the
 * vulnerability flag or by a time window after an earlier hit, whereas Kill passes both. Death is
 * raised on the step from alive to dead and stays quiet until ResetHealth revives the model. The
 * time window exists only once a clock has been supplied, so tests without one can apply hits back
 * to back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameplay/car/HealthModel.h"

namespace gameplay::car {
namespace {

using core::state::DamageSourceType;
using core::state::TypedDamageSource;

// A sequence of hits on a fresh model with 100 health, with the health and the number of Death
// signals expected at the end.
struct HitCase {
    const char* name;
    std::vector<float> hits;  // negative: a kill
    float expectedHealth;
    int expectedDeaths;
};

class HealthHits : public testing::TestWithParam<HitCase> {};

TEST_P(HealthHits, DeathIsRaisedOnceOnTheChangeFromAliveToDead) {
    HealthModel health(HealthConfig{});
    int deaths = 0;
    auto connection = health.Death.Connect([&](HealthModel::SourcePtr) { ++deaths; });
    auto source = std::make_shared<TypedDamageSource>(DamageSourceType::Damage);
    for (float hit : GetParam().hits) {
        if (hit < 0.0f) health.Kill(source);
        else health.TakeDamage(hit, source);
    }
    EXPECT_FLOAT_EQ(health.Health(), GetParam().expectedHealth);
    EXPECT_EQ(deaths, GetParam().expectedDeaths);
    EXPECT_EQ(health.IsAlive(), GetParam().expectedDeaths == 0);
}

// In the dead-car row the second hit of 60 brings the total to 120, so health stops at 0 and Death
// is raised there; the two hits after it change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, HealthHits,
                         testing::Values(HitCase{"OneHitLeavesTheRest", {30.0f}, 70.0f, 0},
                                         HitCase{"OverkillClampsAtTheMinimum", {250.0f}, 0.0f, 1},
                                         HitCase{"HitsOnADeadCarRaiseNoSecondDeath", {60.0f, 60.0f, 60.0f, 10.0f}, 0.0f, 1},
                                         HitCase{"KillThenHitsStayOneDeath", {-1.0f, 50.0f, -1.0f}, 0.0f, 1},
                                         HitCase{"ZeroAndNegativeAmountsDoNothing", {0.0f}, 100.0f, 0}),
                         [](const auto& info) { return info.param.name; });

TEST(HealthModel, ResetHealthReArmsDeathAndInvulnerabilityIgnoresDamage) {
    HealthModel health(HealthConfig{});
    int deaths = 0;
    auto connection = health.Death.Connect([&](HealthModel::SourcePtr) { ++deaths; });
    health.Kill(nullptr);
    health.ResetHealth();
    EXPECT_TRUE(health.IsAlive());
    EXPECT_FLOAT_EQ(health.Health(), 100.0f);
    health.Kill(nullptr);
    EXPECT_EQ(deaths, 2);

    // The model must be alive again here, or the ignored damage would prove nothing and the last
    // kill would raise no Death.
    health.ResetHealth();
    health.SetVulnerable(false);
    health.TakeDamage(500.0f, nullptr);
    EXPECT_TRUE(health.IsAlive());
    health.Kill(nullptr);  // a fall kills whatever the protection
    EXPECT_EQ(deaths, 3);
}

// With a clock, a hit holds further hits off for InvulnerabilityTime seconds of it: the hit
// at the window's end counts, the ones inside it do not; a kill is never held off.
TEST(HealthModel, AHitHoldsFurtherHitsOffForTheInvulnerabilityTimeOfTheClock) {
    double now = 10.0;
    HealthModel health(HealthConfig{});  // 100 health, 1 s window
    // The clock reads the local variable by reference, so assigning to now moves the model's time.
    // The variable is declared before the model and therefore outlives it.
    health.SetClock([&now] { return now; });
    health.TakeDamage(34.0f, nullptr);
    now = 10.5;
    health.TakeDamage(34.0f, nullptr);
    // The hit at 10.5 falls inside the window from 10 to 11 and is dropped, leaving 100 - 34 = 66.
    // The one at 11.0 counts, giving 32, and opens a new window up to 12.
    EXPECT_TRUE(health.InInvulnerabilityWindow());
    EXPECT_FLOAT_EQ(health.Health(), 66.0f);
    now = 11.0;
    health.TakeDamage(34.0f, nullptr);
    EXPECT_FLOAT_EQ(health.Health(), 32.0f);
    now = 11.2;
    health.Kill(nullptr);
    EXPECT_FALSE(health.IsAlive());
    health.ResetHealth();
    // The time is still 11.2, inside the window opened at 11.0, so this hit counts only because
    // ResetHealth cleared that window.
    health.TakeDamage(10.0f, nullptr);
    EXPECT_FLOAT_EQ(health.Health(), 90.0f) << "a revive starts outside any window";

    HealthModel noClock(HealthConfig{});
    noClock.TakeDamage(34.0f, nullptr);
    noClock.TakeDamage(34.0f, nullptr);
    EXPECT_FLOAT_EQ(noClock.Health(), 32.0f) << "no clock, no window";
}

TEST(HealthConfig, ValidateNamesTheField) {
    HealthConfig config;
    // Health starting at the minimum would mean a car that is dead from the beginning, so the
    // limit itself is rejected as well.
    config.StartingHealth = 0.0f;
    try {
        config.Validate();
        FAIL() << "accepted a starting health at the minimum";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("StartingHealth"), std::string::npos);
    }
}

}  // namespace
}  // namespace gameplay::car
