/*
 * Starts the real game without a display, runs it frame by frame until a match is under way, and
 * lets benchmarks step it from there. HeadlessMatch reads the match's progress from models it
 * finds in the scene's container. FullFieldMatch owns one such match and replaces it once a car is
 * lost, and the timing function sets that beside plain cars. Failures travel as exceptions up to
 * the timing function, which reports them as a skipped benchmark.
 */
#include "bench/common/HeadlessMatch.h"

#include <filesystem>
#include <stdexcept>

#include "app/GameLauncher.h"
#include "bench/common/BareCars.h"
#include "bench/common/SideBySide.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

// Long enough for any mode's load, countdown and spawns.
constexpr int kMaxStartFrames = 3000;
// Fresh matches in a row that lose a car before their first measured step.
constexpr int kMaxFailedStarts = 5;

// Returns null while the object, its component or the container is absent, so the caller can
// simply ask again next frame.
std::shared_ptr<engine::di::LifetimeScope> SceneScope(app::GameLauncher& game) {
    engine::scene::GameObject* object = game.Host().Scene().Find("SceneScope");
    auto* scope = object != nullptr ? object->GetComponent<core::scopes::InstallerLifetimeScope>() : nullptr;
    return scope != nullptr ? scope->Container() : nullptr;
}

}  // namespace

HeadlessMatch::HeadlessMatch(const MatchSetup& setup) {
    app::LaunchOptions options;
    options.headless = true;
    options.scene = setup.scene;
    options.seed = setup.seed;
    options.bots = setup.bots;
    // Scene, seed and bot count name the folder, with -1 for the mode's own count, as in
    // "..._7_-1". It is emptied first so that saves of an earlier run cannot change this one.
    options.dataDir = (fs::temp_directory_path() / ("carparty_bench_" + setup.scene + "_" + std::to_string(setup.seed) +
                                                    "_" + std::to_string(setup.bots.value_or(-1))))
                          .string();
    fs::remove_all(options.dataDir);
    fs::create_directories(options.dataDir);
    const fs::path script(setup.inputScript);
    options.inputScript =
        (script.is_absolute() ? script : fs::path(CP_ASSETS_DIR) / "input" / "scripts" / script).string();
    app::GameLauncher::Failure failure;
    game_ = app::GameLauncher::Create(options, failure);
    if (!game_) throw std::runtime_error(failure.message);

    const auto started = [&] { return setup.fullField ? FullFieldPlaying() : Playing(); };
    for (int frame = 0; frame < kMaxStartFrames && !started(); ++frame) {
        Step();
        // The models are looked up only in the requested scene, not in one active before it, and
        // no more once `players_` is found.
        if (players_ || game_->Host().Scene().ActiveSceneName() != setup.scene) continue;
        if (auto scope = SceneScope(*game_)) {
            players_ = scope->TryResolve<core::participants::PlayersModel>();
            state_ = scope->TryResolve<core::state::MatchStateModel>();
            auto config = scope->TryResolve<gameplay::match::BaseGameModeConfig>();
            // The one added is the player: 10 bots make a field of 11. A count in the setup goes
            // before the mode's config.
            field_ = setup.bots.value_or(config ? config->BotCount() : 0) + 1;
        }
    }
    // Asks again instead of looking at the frame count, since the match may have started on the
    // last frame allowed.
    if (!started()) {
        throw std::runtime_error(setup.scene + ": the match never played" +
                                 (setup.fullField ? " with its " + std::to_string(field_) + " cars" : std::string()));
    }
    for (int i = 0; i < setup.settleFrames; ++i) Step();
}

// Defined here because the header only declares GameLauncher, and the unique_ptr needs the
// complete type to delete it.
HeadlessMatch::~HeadlessMatch() = default;

// The frame lasts exactly one fixed step, which is what makes one Step one physics step.
void HeadlessMatch::Step() { game_->Host().RunFrames(1, engine::physics::kFixedStepSeconds); }

int HeadlessMatch::Alive() const { return players_ ? players_->AliveCount() : 0; }

bool HeadlessMatch::Playing() const { return state_ && state_->State() == core::state::MatchState::Game; }

// The list's size shows that every car has spawned; the alive count shows that none is out since.
bool HeadlessMatch::FullFieldPlaying() const {
    return Playing() && players_ && static_cast<int>(players_->Players().size()) == field_ && players_->AliveCount() == field_;
}

FullFieldMatch::FullFieldMatch(MatchSetup setup) : setup_(std::move(setup)), match_(std::make_unique<HeadlessMatch>(setup_)) {}

void FullFieldMatch::KeepFullField() {
    // A new match can lose a car during its settle frames, so each is checked as well. Five are
    // made at most per call; if the fifth is not full either, the next pass throws.
    for (int attempt = 0; !match_->FullFieldPlaying(); ++attempt) {
        if (attempt == kMaxFailedStarts) throw std::runtime_error(setup_.scene + ": fresh matches keep losing cars");
        // The old match must be gone first, as the new one has the same data folder and empties
        // it.
        match_.reset();
        match_ = std::make_unique<HeadlessMatch>(setup_);
        ++restarts_;
    }
}

void TimeFullFieldNextToBareCars(benchmark::State& state, const MatchSetup& setup, const std::string& name,
                                 int settleSteps) {
    try {
        FullFieldMatch match(setup);
        BareCars bare(match.Field());
        TimeSideBySide(state, match, bare, settleSteps, name, "bare_cars", [&match] { match.KeepFullField(); });
        state.counters["cars"] = match.Field();
        state.counters["restarts"] = match.Restarts();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

}  // namespace bench
