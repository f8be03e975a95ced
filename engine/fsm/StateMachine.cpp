/*
 * Resolves state names to indices into states_ while the machine is being built, so that stepping
 * compares numbers and not strings. Step chooses a rule, and each entry into a state, from Init,
 * Step or RequestStateChange, goes through SwitchTo, which runs the actions. A state has to be
 * added before a rule or SetStartState names it, because IndexOf throws for a name it does not
 * find.
 */
#include "engine/fsm/StateMachine.h"

#include <stdexcept>

namespace engine::fsm {

void StateMachine::AddState(std::string name, Action onEnter, Action onStep, Action onExit) {
    if (name.empty()) throw std::invalid_argument("StateMachine: a state needs a name");
    for (const State& state : states_) {
        if (state.name == name) throw std::invalid_argument("StateMachine: state \"" + name + "\" added twice");
    }
    states_.push_back({std::move(name), std::move(onEnter), std::move(onStep), std::move(onExit)});
}

void StateMachine::SetStartState(std::string_view name) { start_ = IndexOf(name); }

void StateMachine::AddTransition(std::string_view from, std::string_view to, Condition condition) {
    stateRules_.push_back({IndexOf(from), IndexOf(to), std::move(condition)});
}

void StateMachine::AddTransitionFromAny(std::string_view to, Condition condition) {
    anyRules_.push_back({kNone, IndexOf(to), std::move(condition)});
}

void StateMachine::Init() {
    if (states_.empty()) throw std::logic_error("StateMachine: Init without states");
    // Clearing current_ first means SwitchTo runs no exit action, even when Init is called again
    // on a running machine.
    current_ = kNone;
    SwitchTo(start_);
}

void StateMachine::Step() {
    if (current_ == kNone) return;
    bool switched = false;
    for (const Rule& rule : anyRules_) {
        if (rule.to == current_) continue;
        // An empty condition counts as true, so such a rule fires whenever it is reached and hides
        // the ones after it.
        if (!rule.condition || rule.condition()) {
            SwitchTo(rule.to);
            switched = true;
            break;
        }
    }
    if (!switched) {
        for (const Rule& rule : stateRules_) {
            if (rule.from != current_) continue;
            if (!rule.condition || rule.condition()) {
                SwitchTo(rule.to);
                break;
            }
        }
    }
    const State& state = states_[current_];
    if (state.onStep) state.onStep();
}

void StateMachine::RequestStateChange(std::string_view name) { SwitchTo(IndexOf(name)); }

const std::string& StateMachine::ActiveStateName() const {
    static const std::string kEmpty;
    return current_ == kNone ? kEmpty : states_[current_].name;
}

std::size_t StateMachine::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return i;
    }
    throw std::invalid_argument("StateMachine: unknown state \"" + std::string(name) + "\"");
}

void StateMachine::SwitchTo(std::size_t state) {
    if (current_ != kNone && states_[current_].onExit) states_[current_].onExit();
    // current_ changes before the entry action runs, so ActiveStateName called from that action
    // already gives the new state.
    current_ = state;
    if (states_[state].onEnter) states_[state].onEnter();
}

}  // namespace engine::fsm
