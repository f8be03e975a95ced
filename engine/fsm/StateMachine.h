#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fsm {

// A small state machine keyed by state names, for behaviour logic (bots). States have an
// entry, a per-step and an exit action; rules lead from one state or from any state to a
// destination when their condition holds. Built once, stepped once a frame: Step()
// allocates nothing.
//
// Each Step: the rules from any state are tried in the order added, skipping those whose
// destination is the current state; the first that holds switches and ends the rule
// evaluation. Only when none switched are the rules from the current state tried, in
// order, first holding rule wins. Then the (possibly new) current state's per-step action
// runs. A switch runs the old state's exit action, then the new state's entry action.
class StateMachine {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    // Throws std::invalid_argument for an empty or repeated name. The first state added
    // is the start state unless SetStartState names another.
    void AddState(std::string name, Action onEnter = {}, Action onStep = {}, Action onExit = {});
    // Throws std::invalid_argument for an unknown state.
    void SetStartState(std::string_view name);
    void AddTransition(std::string_view from, std::string_view to, Condition condition);
    void AddTransitionFromAny(std::string_view to, Condition condition);

    // Enters the start state (its entry action runs). Throws std::logic_error without states.
    void Init();
    // One step as described above; does nothing before Init.
    void Step();
    // Switches at once (exit, entry), even to the current state; throws for an unknown name.
    void RequestStateChange(std::string_view name);

    bool IsStarted() const { return current_ != kNone; }
    // Empty before Init.
    const std::string& ActiveStateName() const;
    bool IsInState(std::string_view name) const { return IsStarted() && ActiveStateName() == name; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    struct State {
        std::string name;
        Action onEnter;
        Action onStep;
        Action onExit;
    };
    struct Rule {
        std::size_t from = kNone;  // kNone: from any state
        std::size_t to = kNone;
        Condition condition;
    };

    std::size_t IndexOf(std::string_view name) const;
    void SwitchTo(std::size_t state);

    std::vector<State> states_;
    std::vector<Rule> anyRules_;
    std::vector<Rule> stateRules_;
    std::size_t start_ = 0;
    std::size_t current_ = kNone;
};

}  // namespace engine::fsm
