/*
 * Checks three small containers: a weighted picker, a map that can be searched from both sides,
 * and a list of callbacks run in passes. The picker is tested through ItemAt with fixed fractions,
 * so no randomness is involved. The callback tests concentrate on callbacks that change the
 * collection, or throw, while a pass is running.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vehicle/util/TwoWayMap.h"
#include "vehicle/util/UpdateblesCollection.h"
#include "vehicle/util/WeightedRandom.h"

namespace vehicle::util {
namespace {

TEST(WeightedRandom, PicksByCumulativeWeight) {
    WeightedRandom<std::string> picker;
    picker.Add("light", 1.0f);
    picker.Add("heavy", 3.0f);
    EXPECT_EQ(picker.ItemAt(0.0f), "light");
    EXPECT_EQ(picker.ItemAt(0.2499f), "light");
    // The total weight is 4, so "light" owns the fractions below 1 / 4. The boundary itself
    // already belongs to the next item.
    EXPECT_EQ(picker.ItemAt(0.25f), "heavy");
    EXPECT_EQ(picker.ItemAt(0.999f), "heavy");
}

TEST(WeightedRandom, RejectsBadWeightsAndEmptyPicks) {
    WeightedRandom<int> picker;
    EXPECT_THROW(picker.Add(1, 0.0f), std::invalid_argument);
    EXPECT_THROW(picker.ItemAt(0.5f), std::logic_error);
}

TEST(WeightedRandom, RemoveRecomputesTheFollowingWeights) {
    WeightedRandom<int> picker;
    picker.Add(1, 1.0f);
    picker.Add(2, 2.0f);
    picker.Add(3, 1.0f);
    EXPECT_TRUE(picker.Remove(2));
    EXPECT_FALSE(picker.Remove(7));
    EXPECT_FLOAT_EQ(picker.TotalWeight(), 2.0f);
    // The weights left are 1 and 1, so 0.6 of the total 2 is 1.2, which lies past the first item.
    EXPECT_EQ(picker.ItemAt(0.6f), 3);
}

TEST(TwoWayMap, SettingAPairDropsBothOldPartners) {
    TwoWayMap<int, std::string> map;
    map.Add(1, "a");
    map.Add(2, "b");
    EXPECT_THROW(map.Add(1, "c"), std::invalid_argument);
    // Key 1 was paired with "a" and value "b" with 2. Joining them frees both former partners, so
    // a single pair is left.
    map.Set(1, "b");
    EXPECT_EQ(map.Count(), 1u);
    EXPECT_EQ(map.AtForward(1), "b");
    EXPECT_EQ(map.AtReverse("b"), 1);
    EXPECT_FALSE(map.ContainsForward(2));
    EXPECT_FALSE(map.ContainsReverse("a"));
}

TEST(UpdateblesCollection, AddsAndRemovesAreDeferredAroundThePass) {
    UpdateblesCollection collection;
    std::vector<std::string> calls;
    collection.Add(1, [&] {
        calls.push_back("first");
        collection.Add(3, [&] { calls.push_back("late"); }, "late");
        // Item 2 still runs in this pass because its removal waits for the end, just as the new
        // item waits for the next pass. The second pass repeats both requests, which then have no
        // effect on the calls.
        collection.Remove(2);
    }, "first");
    collection.Add(2, [&] { calls.push_back("second"); }, "second");
    collection.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    collection.Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(UpdateblesCollection, AThrowingCallbackIsRemovedAndOthersRun) {
    UpdateblesCollection collection;
    int runs = 0;
    collection.Add(1, [] { throw std::runtime_error("broken"); }, "broken");
    collection.Add(2, [&] { ++runs; }, "counter");
    collection.Add(2, [&] { runs += 100; }, "counter");  // duplicate: ignored with a warning
    collection.Run();
    collection.Run();
    // One call in each of two passes. Had the duplicate replaced the first callback or joined it,
    // the steps of 100 would show in the total.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(collection.Count(), 1u);
}

TEST(UpdateblesCollection, ACallbackThatClearsTheCollectionFinishesSafely) {
    UpdateblesCollection collection;
    std::vector<std::string> calls;
    auto label = std::make_shared<std::string>("owner destroyed");
    collection.Add(1, [&collection, &calls, label] {
        collection.Clear();
        // Runs after the collection was emptied from inside this very callback. The captured label
        // lives in the callback object, so the collection must keep that object alive until the
        // call returns.
        calls.push_back(*label);
    }, "owner");
    collection.Add(2, [&] { calls.push_back("second"); }, "second");
    collection.Run();
    // Clearing also stops the running pass: the second callback is not called, though its turn was
    // still to come.
    EXPECT_EQ(calls, (std::vector<std::string>{"owner destroyed"}));
    EXPECT_EQ(collection.Count(), 0u);
    collection.Add(3, [&] { calls.push_back("after"); }, "after");
    collection.Run();
    EXPECT_EQ(calls.back(), "after");
}

}  // namespace
}  // namespace vehicle::util
