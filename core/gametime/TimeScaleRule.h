#pragma once

#include "core/state/StateEnums.h"

namespace core::gametime {

// What the time scale and the game clock do in a situation; the first matching row of the
// match feel wins.
struct TimeScaleRule {
    float scale = 1.0f;
    // Seconds of real time to ease there (ease-out quadratic); 0 = at once.
    float duration = 0.0f;
    // Jump to 1 before easing (the slow motion at the end of a match).
    bool startFromNormal = false;
    bool clockRuns = true;

    static constexpr float NORMAL_TIME_SCALE = 1.0f;
    static constexpr float SLOW_TIME_SCALE = 0.25f;
    static constexpr float PAUSE_TIME_SCALE = 0.0f;

    static TimeScaleRule Decide(bool switchingScenes, bool popupVisible, bool paused, state::MatchState matchState) {
        using state::MatchState;
        if (switchingScenes || popupVisible) return {NORMAL_TIME_SCALE, 0.0f, false, false};
        if (paused) return {PAUSE_TIME_SCALE, 0.0f, false, false};
        switch (matchState) {
            case MatchState::PreGame:
            case MatchState::MatchResults: return {PAUSE_TIME_SCALE, 0.0f, false, false};
            case MatchState::StartZone: return {NORMAL_TIME_SCALE, 0.0f, false, false};
            case MatchState::GameOverAnimation: return {SLOW_TIME_SCALE, 1.25f, true, false};
            case MatchState::ResurrectionPopup: return {PAUSE_TIME_SCALE, 1.5f, false, false};
            default: return {NORMAL_TIME_SCALE, 0.0f, false, true};
        }
    }
};

}  // namespace core::gametime
