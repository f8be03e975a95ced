#pragma once

namespace core::progressionservices {

// The quest configuration kinds that progress is keyed by. A daily quest matches its own kind
// only; a global quest also matches the kinds its kind derives from, as the quests decide.
enum class QuestKind {
    GameModePlayCount,
    GameModeWin,
    JumpTimes,
    TouchCars,
    DontTouchCarsMinutes,
    DontTouchTheMineMinutes,
    PassTheBombCount,
    KnockOffCarsCount,
    GameModePlayMinutes,
    ReachSpeed,
    KeepSpeedMinutes,
    KeepSpeedSeconds,
    LoginDayCount,
    PurchaseCarsCount,
};

}  // namespace core::progressionservices
