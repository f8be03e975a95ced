#pragma once

namespace core::state {

// Fixed numbers: they reach analytics and saved statistics.
enum class AppState { None = 0, Menu = 1, Game = 2, SceneSwitch = 3 };

enum class MatchState {
    None = 0,
    PreGame = 1,
    Countdown = 2,
    StartZone = 3,
    Game = 4,
    GameOverAnimation = 5,
    MatchResults = 6,
    ResurrectionPopup = 7,
};

enum class MatchResult { None = 0, Defeat = 1, Victory = 2 };

// How a match was left; no member has the value 1.
enum class MatchFinishStatus { None = 0, Finished = 2, Restarted = 3, ClosedToMenu = 4 };

enum class MatchResultAnalytic { None = 0, Win = 1, Lose = 2, Leave = 3, Fall = 4, Death = 5, GameClosed = 6 };

}  // namespace core::state
