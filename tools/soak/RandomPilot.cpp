/*
 * Plays by chance from a seeded generator: it holds a set of driving controls for a while, then
 * draws new ones, with pauses and button presses in between. Each frame takes the first case that
 * applies: pause key down, waiting in a pause, starting a pause, or driving. The order of draws is
 * part of the result, so an added or moved draw changes the play a seed gives.
 */
#include "tools/soak/RandomPilot.h"

#include <cmath>

namespace tools::soak {
namespace {

// Per second of play.
constexpr double kPauseRate = 0.02;
constexpr double kButtonRate = 0.15;
constexpr double kJumpRate = 0.1;
// A pause key is held this many frames, so the action map sees one press.
constexpr int kPauseHoldFrames = 2;

}  // namespace

float RandomPilot::Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random_); }

// The chance of at least one event in the time step, so the rate does not depend on frame length:
// 0.1 per second over 1/60 s gives about 0.0017.
bool RandomPilot::Chance(double perSecond, double deltaSeconds) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < 1.0 - std::exp(-perSecond * deltaSeconds);
}

void RandomPilot::PickControls() {
    // Mostly forward, sometimes backing up, now and then coasting.
    const float roll = Uniform(0.0f, 1.0f);
    held_.throttle = roll < 0.7f ? Uniform(0.4f, 1.0f) : (roll < 0.85f ? Uniform(-1.0f, -0.3f) : 0.0f);
    const float steerRoll = Uniform(0.0f, 1.0f);
    held_.steer = steerRoll < 0.35f ? 0.0f : Uniform(-1.0f, 1.0f);
    held_.handbrake = Uniform(0.0f, 1.0f) < 0.12f;
    held_.boost = Uniform(0.0f, 1.0f) < 0.1f;
    holdSecondsLeft_ = Uniform(0.3f, 2.0f);
}

PilotControls RandomPilot::Decide(const PilotView& view, double deltaSeconds) {
    PilotControls controls{};
    // Comes before the countdown, so the key is released before the pause time starts to run; the
    // same two frames of key then end the pause.
    if (pauseFramesHeld_ > 0) {
        --pauseFramesHeld_;
        controls.pause = true;
        return controls;
    }
    if (pauseSecondsLeft_ > 0.0) {
        pauseSecondsLeft_ -= deltaSeconds;
        if (pauseSecondsLeft_ <= 0.0) pauseFramesHeld_ = kPauseHoldFrames;  // resume
        return controls;
    }
    if (Chance(kPauseRate, deltaSeconds)) {
        pauseSecondsLeft_ = Uniform(0.3f, 3.0f);
        pauseFramesHeld_ = kPauseHoldFrames;
        return controls;
    }
    holdSecondsLeft_ -= deltaSeconds;
    // The hold time starts at 0, so the first driving frame draws controls.
    if (holdSecondsLeft_ <= 0.0) PickControls();
    controls = held_;
    controls.jump = Chance(kJumpRate, deltaSeconds);
    // The check for an empty list also guards the pick, where size() - 1 would wrap round.
    if (!view.pressableButtons.empty() && Chance(kButtonRate, deltaSeconds)) {
        std::uniform_int_distribution<std::size_t> pick(0, view.pressableButtons.size() - 1);
        controls.pressButton = view.pressableButtons[pick(random_)];
    }
    return controls;
}

}  // namespace tools::soak
