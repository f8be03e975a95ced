#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace benchmark {
class State;
}
namespace app {
class GameLauncher;
}
namespace core::participants {
class PlayersModel;
}
namespace core::state {
class MatchStateModel;
}

namespace bench {

struct MatchSetup {
    MatchSetup(std::string sceneName, std::string script, std::uint64_t matchSeed = 7)
        : scene(std::move(sceneName)), inputScript(std::move(script)), seed(matchSeed) {}

    std::string scene;
    // A file under assets/input/scripts, or an absolute path.
    std::string inputScript;
    std::uint64_t seed = 7;
    // The mode's own count when empty.
    std::optional<int> bots;
    // Frames run after the match starts playing, before the first measured step.
    int settleFrames = 20;
    // Whether the start waits for every car of the field (the Hunter's human flies a craft
    // that is no participant).
    bool fullField = true;
};

// The game itself, headless, on a match scene with a scripted player, run until the match
// plays (past the scene load and the countdown) with every car of its field spawned unless
// told otherwise, then `settleFrames` more. One Step is one frame with exactly one fixed step in it.
class HeadlessMatch {
public:
    // Throws when the game cannot start or the match never plays with its full field.
    explicit HeadlessMatch(const MatchSetup& setup);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    void Step();
    // The cars the mode puts in the match: its bots and the player.
    int Field() const { return field_; }
    int Alive() const;
    bool Playing() const;
    bool FullFieldPlaying() const;
    app::GameLauncher& Game() { return *game_; }

private:
    std::unique_ptr<app::GameLauncher> game_;
    std::shared_ptr<core::participants::PlayersModel> players_;
    std::shared_ptr<core::state::MatchStateModel> state_;
    int field_ = 0;
};

// A match that is made afresh, untimed, whenever it no longer plays with its full field (a
// car is out, the match ended), so every measured step steps all of the mode's cars.
class FullFieldMatch {
public:
    explicit FullFieldMatch(MatchSetup setup);
    // Call before each measured step.
    void KeepFullField();
    void Step() { match_->Step(); }
    int Field() const { return match_->Field(); }
    int Restarts() const { return restarts_; }

private:
    MatchSetup setup_;
    std::unique_ptr<HeadlessMatch> match_;
    int restarts_ = 0;
};

// The match with its full field next to as many bare cars (BareCars), one fixed step each,
// alternately, as TimeSideBySide reports them ("<name>_us", "bare_cars_us", "ratio"), with
// the field and the remakes as counters "cars" and "restarts".
void TimeFullFieldNextToBareCars(benchmark::State& state, const MatchSetup& setup, const std::string& name,
                                 int settleSteps = 20);

}  // namespace bench
