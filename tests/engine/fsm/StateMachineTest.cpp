#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fsm/StateMachine.h"

namespace engine::fsm {
namespace {

// Three states that log their actions, and switches the test flips.
struct Fixture : ::testing::Test {
    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            const std::string n = name;
            machine.AddState(
                n, [this, n] { log.push_back("enter " + n); }, [this, n] { log.push_back("step " + n); },
                [this, n] { log.push_back("exit " + n); });
        }
    }
    StateMachine machine;
    std::vector<std::string> log;
    bool toB = false;
    bool toC = false;
    bool fromBToC = false;
};

TEST_F(Fixture, StartsInTheFirstStateAndStepsIt) {
    EXPECT_FALSE(machine.IsStarted());
    machine.Step();  // before Init: nothing
    EXPECT_TRUE(log.empty());
    machine.Init();
    machine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "step A"}));
    EXPECT_EQ(machine.ActiveStateName(), "A");
}

TEST_F(Fixture, TheFirstAnyStateRuleThatHoldsWinsAndTheNewStateStepsAtOnce) {
    machine.AddTransitionFromAny("C", [this] { return toC; });
    machine.AddTransitionFromAny("B", [this] { return toB; });
    machine.Init();
    toB = toC = true;
    log.clear();
    machine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter C", "step C"}));
}

TEST_F(Fixture, AnAnyStateRuleToTheCurrentStateIsSkippedSoTheNextOneIsTried) {
    machine.AddTransitionFromAny("A", [] { return true; });
    machine.AddTransitionFromAny("B", [this] { return toB; });
    machine.Init();
    log.clear();
    machine.Step();  // the rule to A holds but A is current: skipped, B does not hold
    EXPECT_EQ(log, (std::vector<std::string>{"step A"}));
    toB = true;
    machine.Step();
    EXPECT_EQ(machine.ActiveStateName(), "B");
    // Back to A from B: the A rule is no longer skipped and comes first.
    log.clear();
    machine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"exit B", "enter A", "step A"}));
}

TEST_F(Fixture, StateRulesRunOnlyWhenNoAnyStateRuleSwitched) {
    machine.AddTransitionFromAny("B", [this] { return toB; });
    int fromBEvaluations = 0;
    machine.AddTransition("B", "C", [&] {
        ++fromBEvaluations;
        return fromBToC;
    });
    machine.Init();
    toB = true;
    fromBToC = true;
    machine.Step();  // any-state rule switched to B: the B rule waits for the next step
    EXPECT_EQ(machine.ActiveStateName(), "B");
    EXPECT_EQ(fromBEvaluations, 0);
    machine.Step();  // B is current, the any-state rule is skipped, the B rule holds
    EXPECT_EQ(machine.ActiveStateName(), "C");
    EXPECT_EQ(fromBEvaluations, 1);
    fromBEvaluations = 0;
    machine.Step();  // rules of other states are never tried
    EXPECT_EQ(fromBEvaluations, 0);
}

TEST_F(Fixture, RulesFromOneStateAreTriedInOrder) {
    machine.AddTransition("A", "C", [this] { return toC; });
    machine.AddTransition("A", "B", [this] { return toB; });
    machine.Init();
    toB = true;
    machine.Step();
    EXPECT_EQ(machine.ActiveStateName(), "B");
    machine.RequestStateChange("A");
    toC = true;
    machine.Step();
    EXPECT_EQ(machine.ActiveStateName(), "C");
}

TEST_F(Fixture, AStartStateAndARequestedChangeRunTheirActions) {
    machine.SetStartState("B");
    machine.Init();
    machine.RequestStateChange("B");  // even to itself: exit and entry again
    EXPECT_EQ(log, (std::vector<std::string>{"enter B", "exit B", "enter B"}));
    EXPECT_TRUE(machine.IsInState("B"));
}

TEST(StateMachine, RefusesBadNamesWhenBuilt) {
    StateMachine machine;
    EXPECT_THROW(machine.Init(), std::logic_error);
    EXPECT_THROW(machine.AddState(""), std::invalid_argument);
    machine.AddState("Idle");
    EXPECT_THROW(machine.AddState("Idle"), std::invalid_argument);
    EXPECT_THROW(machine.AddTransition("Idle", "Missing", [] { return true; }), std::invalid_argument);
    EXPECT_THROW(machine.AddTransitionFromAny("Missing", [] { return true; }), std::invalid_argument);
    EXPECT_THROW(machine.SetStartState("Missing"), std::invalid_argument);
    EXPECT_EQ(machine.ActiveStateName(), "");
}

}  // namespace
}  // namespace engine::fsm
