/*
 * Range-checks a mode's driving settings and lists each violation without altering the values, so
 * the caller decides what to do with bad data.
 */
#include "gameplay/bots/BotLogicConfig.h"

#include "gameplay/bots/ConfigProblems.h"

namespace gameplay::bots {

std::vector<std::string> BotLogicConfig::Validate() const {
    std::vector<std::string> out;
    ConfigProblems problems(out);
    // The only setting that may be negative, since it is a throttle limit and throttle runs both
    // ways.
    problems.CheckRange("BotLogicConfig.MaxAccelerationInput", MaxAccelerationInput, -1.0f, 1.0f);
    problems.CheckNonNegative("BotLogicConfig.TurnSlowDownMultiplier", TurnSlowDownMultiplier);
    problems.CheckNonNegative("BotLogicConfig.SlowDownVelocityThreshold", SlowDownVelocityThreshold);
    problems.CheckNonNegative("BotLogicConfig.StopDuration", StopDuration);
    problems.CheckNonNegative("BotLogicConfig.DistanceTolerance", DistanceTolerance);
    problems.CheckNonNegative("BotLogicConfig.TimeToStartUnstucking", TimeToStartUnstucking);
    problems.CheckNonNegative("BotLogicConfig.UnstuckingTime", UnstuckingTime);
    problems.CheckNonNegative("BotLogicConfig.UnstuckingDistance", UnstuckingDistance);
    // The threshold is used squared, so a sign error would go unnoticed in play: -2 and 2 both
    // give 4 m/s.
    problems.CheckNonNegative("BotLogicConfig.UnstuckingSpeed", UnstuckingSpeed);
    problems.CheckNonNegative("BotLogicConfig.BotKnockbackForce", BotKnockbackForce);
    return out;
}

}  // namespace gameplay::bots
