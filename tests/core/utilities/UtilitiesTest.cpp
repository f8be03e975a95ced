/*
 * Checks the text, math and random-pick helpers at their edges: truncation, signs, empty input,
 * NaN and values past integer range. Part of the formatting runs from tables, where a case struct
 * carries an input with its expected string and one parameterised body compares them. The random
 * helpers draw from a RandomSource built with a fixed seed, so a run repeats itself and two
 * sources with one seed can be compared. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/utilities/GeneralExtensions.h"
#include "core/utilities/MathService.h"
#include "core/utilities/MinMaxFloat.h"

namespace core::utilities {
namespace {

using sdk::LanguageType;

struct OrdinalCase {
    int n;
    LanguageType language;
    const char* text;
};

class Ordinal : public testing::TestWithParam<OrdinalCase> {};

TEST_P(Ordinal, FollowsTheDisplayLanguage) {
    EXPECT_EQ(ToStringOrdinal(GetParam().n, GetParam().language), GetParam().text);
}

// The last digit picks st, nd or rd, but 11, 12 and 13 take th, and so do 111 and 112, so the last
// two digits have to be considered too: 21 gives 21st while 111 gives 111th. Spanish shares the
// English suffixes here, Russian and Ukrainian add their own, and German and French show the bare
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, Ordinal,
    testing::Values(OrdinalCase{1, LanguageType::English, "1st"}, OrdinalCase{2, LanguageType::English, "2nd"},
                    OrdinalCase{3, LanguageType::English, "3rd"}, OrdinalCase{4, LanguageType::English, "4th"},
                    OrdinalCase{11, LanguageType::English, "11th"}, OrdinalCase{12, LanguageType::English, "12th"},
                    OrdinalCase{13, LanguageType::English, "13th"}, OrdinalCase{21, LanguageType::English, "21st"},
                    OrdinalCase{22, LanguageType::Spanish, "22nd"}, OrdinalCase{111, LanguageType::English, "111th"},
                    OrdinalCase{112, LanguageType::English, "112th"}, OrdinalCase{2, LanguageType::Russian, "2-й"},
                    OrdinalCase{3, LanguageType::Ukrainian, "3-й"}, OrdinalCase{2, LanguageType::German, "2"},
                    OrdinalCase{1, LanguageType::French, "1"}));

struct MinutesCase {
    float seconds;
    const char* text;
};

class MinutesSeconds : public testing::TestWithParam<MinutesCase> {};

TEST_P(MinutesSeconds, CutsToWholeSecondsAndDropsHours) {
    EXPECT_EQ(ToStringMinutesSeconds(GetParam().seconds), GetParam().text);
}

// The sign is dropped and the fraction is cut, not rounded: 59.6 shows 00:59 and -61.5 shows
// 01:01. Hours go by taking the remainder of 3600, so 3725 leaves 125 seconds, 02:05. 1e20f is
// stored as 100000002004087734272, which no 64-bit integer holds, so the remainder must come
// before a conversion to an integer; it is 272 seconds, 04:32.
INSTANTIATE_TEST_SUITE_P(Cases, MinutesSeconds,
                         testing::Values(MinutesCase{59.6f, "00:59"}, MinutesCase{3599.9f, "59:59"}, MinutesCase{3600.0f, "00:00"},
                                         MinutesCase{3725.0f, "02:05"}, MinutesCase{0.0f, "00:00"}, MinutesCase{-61.5f, "01:01"},
                                         MinutesCase{std::numeric_limits<float>::quiet_NaN(), "00:00"},
                                         MinutesCase{1e20f, "04:32"}, MinutesCase{-1e20f, "04:32"}));

TEST(ToStringUtilities, HoursDropDaysAndDaysShowThem) {
    // 93661 seconds are 26 h 1 min 1 s; the whole day is dropped and 2 hours remain.
    EXPECT_EQ(ToHoursString(26 * 3600 + 61), "02:01:01");
    EXPECT_EQ(ToDaysString(2 * 86400 + 3 * 3600 + 4 * 60 + 5), "02:03:04:05");
}

TEST(ToStringUtilities, MostNegativeSecondsShowTheirMagnitude) {
    // Negating the smallest long long overflows, so its magnitude 9223372036854775808 needs an
    // unsigned type. That is 106751991167300 whole days and 55808 seconds, and 55808 is 15 h 30
    // min 8 s.
    EXPECT_EQ(ToHoursString(std::numeric_limits<long long>::min()), "15:30:08");
    EXPECT_EQ(ToDaysString(std::numeric_limits<long long>::min()), "106751991167300:15:30:08");
}

struct ThousandsCase {
    double amount;
    const char* text;
};

class Thousands : public testing::TestWithParam<ThousandsCase> {};

TEST_P(Thousands, TruncatesAndGroupsWithDots) { EXPECT_EQ(ToThousandsString(GetParam().amount), GetParam().text); }

// The cut is toward zero, so -1500.7 gives -1.500, and -0.5 becomes 0 without a minus sign.
// Infinity has no digits to group and is shown as 0.
INSTANTIATE_TEST_SUITE_P(Cases, Thousands,
                         testing::Values(ThousandsCase{0.0, "0"}, ThousandsCase{999.99, "999"}, ThousandsCase{1000.0, "1.000"},
                                         ThousandsCase{1234.9, "1.234"}, ThousandsCase{1234567.0, "1.234.567"},
                                         ThousandsCase{-1500.7, "-1.500"}, ThousandsCase{-0.5, "0"},
                                         ThousandsCase{std::numeric_limits<double>::infinity(), "0"}));

TEST(GeneralExtensions, RealMoneyHasTwoDecimalsAndTheCode) { EXPECT_EQ(ToRealMoneyString(4.5, "USD"), "4.50 USD"); }

TEST(GeneralExtensions, OwnedOfPriceCutsBothToWholeNumbers) {
    EXPECT_EQ(ToOwnedOfPriceString(2.9f, 5.0f), "2/5");
    EXPECT_EQ(ToOwnedOfPriceString(0.0f, 10.7f), "0/10");
}

TEST(GeneralExtensions, SeparatedListsKeepEmptyPieces) {
    EXPECT_EQ(ToSeparatedStringList({"a", "b", "c"}), "a,b,c");
    // There is one more piece than there are commas: a,,b gives three with an empty middle, and an
    // empty string gives one empty piece, not an empty list.
    EXPECT_EQ(FromSeparatedStringList("a,,b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(FromSeparatedStringList(""), std::vector<std::string>{""});
    EXPECT_EQ(FromSeparatedStringList(","), (std::vector<std::string>{"", ""}));
}

TEST(MathService, DecibelsClampSilenceAndRoundTrip) {
    // The logarithm of 0 is minus infinity, so silence is held at -100 dB. Values above 1 are
    // clamped as well: 5 gives 0 dB, not a gain.
    EXPECT_FLOAT_EQ(MathService::GetDecibelsFromSliderValue(0.0f), -100.0f);
    EXPECT_FLOAT_EQ(MathService::GetDecibelsFromSliderValue(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(MathService::GetDecibelsFromSliderValue(5.0f), 0.0f);
    EXPECT_NEAR(MathService::GetSliderValueFromDecibels(MathService::GetDecibelsFromSliderValue(0.33f)), 0.33f, 1e-6f);
}

TEST(MathService, ClampLetsMinWin) {
    // On z the bounds cross, with minimum 2 above maximum 1. Applying the maximum first keeps 0.5,
    // and the minimum then raises it to 2; the other order would end at 1.
    const engine::Vec3 v = MathService::Clamp({5, -5, 0.5f}, {0, 0, 2}, {1, 1, 1});
    EXPECT_FLOAT_EQ(v.x, 1.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 2.0f);
}

struct DirectionCase {
    engine::Vec3 to;
    Direction eight;
    Direction four;
};

class RelativeDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(RelativeDirection, SeenAlongForward) {
    const engine::Vec3 forward{0, 0, 1};
    EXPECT_EQ(MathService::GetRelativeDirection8(forward, GetParam().to), GetParam().eight);
    EXPECT_EQ(MathService::GetRelativeDirection4(forward, GetParam().to), GetParam().four);
}

// With forward along +Z, +X is right. An exact diagonal such as {1, 0, 1} has its own name among
// eight directions but counts as Front among four, and the rear diagonals count as Rear. A vector
// of length zero or 0.000001 is too short to point anywhere and gives None in both.
INSTANTIATE_TEST_SUITE_P(Cases, RelativeDirection,
                         testing::Values(DirectionCase{{0, 0, 3}, Direction::Front, Direction::Front},
                                         DirectionCase{{0, 0, -1}, Direction::Rear, Direction::Rear},
                                         DirectionCase{{1, 0, 0}, Direction::Right, Direction::Right},
                                         DirectionCase{{-1, 0, 0}, Direction::Left, Direction::Left},
                                         DirectionCase{{1, 0, 1}, Direction::FrontRight, Direction::Front},
                                         DirectionCase{{-1, 0, 1}, Direction::FrontLeft, Direction::Front},
                                         DirectionCase{{1, 0, -1}, Direction::RearRight, Direction::Rear},
                                         DirectionCase{{-1, 0, -1}, Direction::RearLeft, Direction::Rear},
                                         DirectionCase{{0, 0, 0}, Direction::None, Direction::None},
                                         DirectionCase{{0, 0, 0.000001f}, Direction::None, Direction::None}));

TEST(WeightedPick, EmptyListPicksNothingAndAllZeroPicksTheFirstWithoutDrawing) {
    RandomSource random(1);
    // Twin of random with the same seed, left alone until the comparison: a pick that drew a
    // number would put the two sequences out of step.
    RandomSource untouched(1);
    EXPECT_EQ(MathService::GetRandomIndex(std::span<const int>(), random), -1);
    const std::array<int, 3> zeros{0, 0, 0};
    EXPECT_EQ(MathService::GetRandomIndex(zeros, random), 0);
    const std::array<int, 2> negative{-5, 0};
    EXPECT_EQ(MathService::GetRandomIndex(negative, random), 0);
    // No draw happened: the two sources still agree.
    EXPECT_EQ(random.Range(0, 1000000), untouched.Range(0, 1000000));
    const std::vector<RandomChanceConfig<std::string>> none;
    // Starts at 5 so that the -1 afterwards shows the call wrote it.
    int index = 5;
    EXPECT_EQ(MathService::GetRandomElement<std::string>(none, random, index), nullptr);
    EXPECT_EQ(index, -1);
}

TEST(WeightedPick, FollowsTheWeightsAndSkipsZeroAndNegativeEntries) {
    RandomSource random(42);
    // Only positive weights count, so they total 4: of 4000 picks about 1000 should fall on index
    // 0 and 3000 on index 2. The bounds below leave wide room around those figures.
    const std::array<int, 4> chances{1, 0, 3, -7};
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[MathService::GetRandomIndex(chances, random)];
    EXPECT_EQ(counts.count(1), 0u);
    EXPECT_EQ(counts.count(3), 0u);
    EXPECT_GT(counts[2], counts[0] * 2);
    EXPECT_GT(counts[0], 700);
}

TEST(CommonExtensions, RandomOfAnEmptyCollectionIsNothing) {
    RandomSource random(3);
    EXPECT_EQ(CommonExtensions::GetRandom(std::span<const int>(), random), nullptr);
    const std::array<int, 1> one{9};
    EXPECT_EQ(*CommonExtensions::GetRandom<int>(one, random), 9);
    EXPECT_TRUE(CommonExtensions::Contains(0b100u, 2));
    // Bit 40 lies outside a 32-bit mask. Shifting that far is undefined in C++, so the index has
    // to be checked before the shift.
    EXPECT_FALSE(CommonExtensions::Contains(0b100u, 40));
}

TEST(MinMaxFloat, SingleValueAlwaysYieldsIt) {
    RandomSource random(7);
    // Built from one number, the range has no width, so the result is 5 whatever is drawn.
    const MinMaxFloat range(5.0f);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(range.RandomValue(random), 5.0f);
    const MinMaxFloat span(1.0f, 2.0f);
    for (int i = 0; i < 100; ++i) {
        const float v = span.RandomValue(random);
        EXPECT_GE(v, 1.0f);
        EXPECT_LE(v, 2.0f);
    }
}

TEST(MathService, IndexOfAndAverage) {
    const std::array<int, 3> items{4, 5, 4};
    // 4 occurs twice, and the first position is the one returned.
    EXPECT_EQ(MathService::IndexOf<int>(items, 4), 0);
    EXPECT_EQ(MathService::IndexOf<int>(items, 9), -1);
    // Dividing an empty sum by a size of zero would give NaN, so the empty list has its own
    // answer, 0.
    EXPECT_FLOAT_EQ(MathService::Average(std::span<const float>()), 0.0f);
    const std::array<float, 2> values{1.0f, 2.0f};
    EXPECT_FLOAT_EQ(MathService::Average(values), 1.5f);
}

}  // namespace
}  // namespace core::utilities
