/*
 * Plays one whole match headless with a pilot at the controls and reports how it ended. Each pass
 * of the loop runs one frame, reads the scene into a PilotView, asks the pilot for controls and
 * leaves them for the input poll of the next frame. The view lives across frames: most of it is
 * rebuilt on every pass, while the button list is refreshed less often. Speeds are worked out from
 * positions, so the code keeps the earlier positions of cars and hazards. If asked, it also
 * records the controls as an input script, saved when the match finishes.
 */
#include "tools/soak/SoakMatch.h"

#include "tools/soak/GameDriving.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/GameLauncher.h"
#include "core/modeservices/DamagingObjectView.h"
#include "core/participants/PlayersModel.h"
#include "modes/colortiles/ColorTileView.h"
#include "modes/colortiles/ColorTilesModel.h"
#include "modes/hotpotato/HotPotatoView.h"
#include "engine/di/LifetimeScope.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/PhysicsScene.h"
#include "engine/world/WorldServices.h"

namespace tools::soak {
namespace {

using engine::Vec3;
constexpr double kFrameSeconds = 1.0 / 60.0;
// Start-up and the scene load get this many frames to reach the match scene.
constexpr int kBootFrames = 1200;
// Visible buttons are listed this often, frames.
constexpr int kButtonScanFrames = 15;

// Takes the cars' layers out of the default mask, so a ground probe does not take the roof of a
// car for floor. A name with no layer gives a negative number and is skipped, as it cannot be
// shifted by.
std::uint32_t GroundMask(engine::world::PhysicsScene& physics) {
    std::uint32_t mask = engine::world::kDefaultRaycastLayers;
    for (const char* cars : {"Player", "Bot", "Ghost"}) {
        const int layer = physics.NameToLayer(cars);
        if (layer >= 0) mask &= ~(1u << layer);
    }
    return mask;
}

float Hundredths(float value) { return std::round(value * 100.0f) / 100.0f; }

// The pilot's controls as input-script steps, written only when they change.
class InputRecorder {
public:
    void Add(long frame, const PilotControls& c) {
        Axis(frame, "<Gamepad>/leftStick/y", c.throttle, throttle_);
        Axis(frame, "<Gamepad>/leftStick/x", c.steer, steer_);
        Button(frame, "<Keyboard>/space", c.handbrake, handbrake_);
        Button(frame, "<Keyboard>/shift", c.jump, jump_);
        Button(frame, "<Keyboard>/ctrl", c.boost, boost_);
        Axis(frame, "<Gamepad>/rightTrigger", c.shoot ? 1.0f : 0.0f, shoot_);
    }
    void Save(const std::filesystem::path& path) const {
        std::ofstream out(path);
        out << nlohmann::json{{"events", events_}}.dump() << "\n";
    }

private:
    // The exact comparison works because PlayMatch rounds the sticks to hundredths first, so tiny
    // changes add no events. The last values start at 0 or released, so a control is first written
    // when it leaves rest.
    void Axis(long frame, const char* path, float value, float& last) {
        if (value == last) return;
        last = value;
        // As a short decimal, which reads back as the same float.
        events_.push_back({{"frame", frame}, {"set", path}, {"value", std::round(value * 100.0) / 100.0}});
    }
    void Button(long frame, const char* path, bool down, bool& last) {
        if (down == last) return;
        last = down;
        events_.push_back({{"frame", frame}, {down ? "press" : "release", path}});
    }
    nlohmann::json events_ = nlohmann::json::array();
    float throttle_ = 0.0f;
    float steer_ = 0.0f;
    bool handbrake_ = false;
    bool jump_ = false;
    bool boost_ = false;
    float shoot_ = 0.0f;
};

}  // namespace

std::string_view OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Victory: return "victory";
        case MatchOutcome::Defeat: return "defeat";
        case MatchOutcome::TimeOut: return "timeout";
        case MatchOutcome::Left: return "left";
        case MatchOutcome::NoStart: return "nostart";
        // PlayMatch does not return this one; it is only named here.
        case MatchOutcome::Crash: return "crash";
    }
    return "?";
}

MatchRecord PlayMatch(const MatchSpec& spec) {
    using WallClock = std::chrono::steady_clock;
    const auto wallStart = WallClock::now();
    MatchRecord record;
    // Stays null until the recorder exists, so a launch that fails writes no script.
    InputRecorder* recording = nullptr;
    const auto finish = [&](MatchOutcome outcome) {
        // Goes beside the data directory, not into it: for "run/data" the script is
        // "run/input.json".
        if (recording != nullptr) recording->Save(spec.dataDir.parent_path() / "input.json");
        record.outcome = outcome;
        record.wallSeconds = std::chrono::duration<double>(WallClock::now() - wallStart).count();
        return record;
    };

    app::LaunchOptions options;
    options.headless = true;
    options.scene = spec.scene;
    options.dataDir = spec.dataDir.string();
    options.seed = spec.seed;
    app::GameLauncher::Failure failure;
    auto game = app::GameLauncher::Create(options, failure);
    if (!game) {
        record.note = failure.message;
        return finish(MatchOutcome::NoStart);
    }
    engine::host::EngineHost& host = game->Host();
    // Derived from the match seed, so a repeated spec gets the same pilot seed; seed 1 gives 7936.
    auto pilot = MakePilot(spec.pilot, spec.seed * 7919u + 17u);
    const ControlWriter controls;
    PilotControls pending{};
    InputRecorder recorder;
    if (spec.recordInput) recording = &recorder;
    // The handler refers to pending itself, so each poll sends what the latest pass of the loop
    // decided. Until the match is up, that is controls at rest.
    engine::Connection writer = host.AddPhaseHandler(engine::FramePhase::PollInput,
                                                     [&] { controls.Write(host.Input(), pending); });
    const std::uint32_t groundMask = GroundMask(host.Physics());

    PilotView view;
    // Floor within a couple of metres below the point: a piece already falling away does not
    // count.
    view.groundAt = [&](const Vec3& point) {
        // The ray starts 3 m above the point and is 5 m long, so for a point at height 1 it finds
        // floor from height 4 down to -1. Starting above lets rising ground count. Triggers are
        // ignored, as a car cannot stand on one.
        return host.Physics()
            .Raycast(point + Vec3{0.0f, 3.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 5.0f, groundMask,
                     engine::world::QueryTriggers::Ignore)
            .has_value();
    };
    view.fallingFloor = spec.hints.fallingFloor;
    // Tells a scene still loading from one that was left: the same wrong scene name means wait
    // before this is set and Left after it.
    bool matchSeen = false;
    long frame = 0;
    long matchFrames = 0;
    // Frames without a physics step leave every body where it was: speeds come from the
    // last move seen and the time since the one before.
    struct Track {
        Vec3 position{};
        Vec3 velocity{};
        double since = 0.0;
    };
    Track own;
    bool hadPosition = false;
    std::map<const void*, Track> others;
    // Divides a move by the time since the last one: 0.2 m seen after two frames is 0.2 / (2/60) =
    // 6 m/s. A frame without a move keeps the earlier velocity instead of reading as a stop. Moves
    // under about 0.01 mm do not count.
    const auto follow = [](Track& track, const Vec3& position) {
        track.since += kFrameSeconds;
        if ((position - track.position).SqrLength() > 1e-10f) {
            track.velocity = (position - track.position) / static_cast<float>(track.since);
            track.position = position;
            track.since = 0.0;
        }
    };
    // What a person sees of the mode's own things, found once the match scene is up and
    // again after a restart reloads it (the handles read dead then).
    bool sceneScanned = false;
    std::vector<engine::scene::ComponentHandle<core::modeservices::DamagingObjectView>> hazards;
    std::vector<Vec3> hazardPositions;
    engine::scene::ComponentHandle<modes::hotpotato::HotPotatoView> bombMarker;
    bool hadBombMarker = false;
    while (true) {
        // Runs first, so the controls chosen at the end of the last pass act in this frame, and
        // everything below reads the world after it.
        host.RunFrames(1, static_cast<float>(kFrameSeconds));
        ++frame;
        record.simulatedSeconds = frame * kFrameSeconds;
        if (host.Scene().ActiveSceneName() != spec.scene) {
            if (matchSeen) return finish(MatchOutcome::Left);
            // 1200 frames are 20 simulated seconds; a slow machine does not use them up faster.
            if (frame > kBootFrames) {
                record.note = "never reached the scene";
                return finish(MatchOutcome::NoStart);
            }
            continue;
        }
        auto scope = SceneScope(host);
        if (!scope) continue;
        auto state = scope->TryResolve<core::state::MatchStateModel>();
        if (!state) continue;
        matchSeen = true;
        // Counted only once the match state can be resolved, so loading does not eat into
        // maxMatchSeconds.
        ++matchFrames;
        record.matchSeconds = matchFrames * kFrameSeconds;
        if (state->State() == core::state::MatchState::MatchResults) {
            auto result = scope->Resolve<core::state::MatchResultModel>()->Result();
            // The results are looked at before the time limit, so a match that ends on its last
            // allowed frame keeps its result. Anything but a victory counts as a defeat.
            return finish(result == core::state::MatchResult::Victory ? MatchOutcome::Victory : MatchOutcome::Defeat);
        }
        if (record.matchSeconds > spec.maxMatchSeconds) return finish(MatchOutcome::TimeOut);

        view.seconds = record.matchSeconds;
        // Cleared on each pass, so a car that has gone since does not linger in the view.
        view.hasCar = false;
        view.flying = false;
        view.opponents.clear();
        view.opponentVelocities.clear();
        if (auto players = scope->TryResolve<core::participants::PlayersModel>()) {
            const auto& player = players->Player();
            engine::scene::GameObject* car = player ? player->EntityView().Get() : nullptr;
            if (car != nullptr) {
                const auto& transform = car->GetTransform();
                view.hasCar = true;
                view.position = transform.Position();
                Vec3 forward = transform.Forward();
                forward.y = 0.0f;
                // A car pointing straight up or down has almost no flat heading to normalize, so
                // the world's forward stands in.
                view.forward = forward.SqrLength() > 1e-6f ? forward.Normalized() : Vec3::Forward();
                // A quarter turn of the flat heading: forward (0, 0, 1) gives right (1, 0, 0).
                view.right = Vec3{view.forward.z, 0.0f, -view.forward.x};
            }
            for (const auto& other : players->AlivePlayers()) {
                // Keeps the pilot's own car out of its opponents.
                if (other == player) continue;
                if (engine::scene::GameObject* otherCar = other->EntityView().Get()) {
                    Track& track = others[other.get()];
                    follow(track, otherCar->GetTransform().Position());
                    // Position and velocity are added together, so the same index means the same
                    // car in both lists; ReasonablePilot::Hunt pairs them that way.
                    view.opponents.push_back(otherCar->GetTransform().Position());
                    view.opponentVelocities.push_back(track.velocity);
                }
            }
        }
        // The craft is looked for only without a car. Its axes are the world's, whichever way it
        // points, which fits Hunt steering by world x and z.
        if (!view.hasCar && !spec.hints.craft.empty()) {
            if (engine::scene::GameObject* craft = host.Scene().Find(spec.hints.craft)) {
                view.flying = true;
                view.position = craft->GetTransform().Position();
                view.forward = Vec3::Forward();
                view.right = Vec3{1.0f, 0.0f, 0.0f};
            }
        }
        if (view.hasCar || view.flying) {
            // Without this the first move would be measured from the origin: a start 50 m away
            // from it would read as 3000 m/s.
            if (!hadPosition) own.position = view.position;
            follow(own, view.position);
            view.speed = own.velocity.Length();
            hadPosition = true;
        }
        view.threat.reset();
        if (!spec.hints.threat.empty()) {
            if (engine::scene::GameObject* threat = host.Scene().Find(spec.hints.threat)) {
                view.threat = threat->GetTransform().Position();
            }
        }
        // One dead handle is enough to scan everything again. The marker counts only if one was
        // found, since an empty handle also reads as not alive and would force a scan every frame
        // in modes without a bomb.
        const bool stale = (hadBombMarker && !bombMarker.IsAlive()) ||
                           std::any_of(hazards.begin(), hazards.end(), [](const auto& h) { return !h.IsAlive(); });
        if (!sceneScanned || stale) {
            sceneScanned = true;
            hazards.clear();
            bombMarker = {};
            for (engine::scene::GameObject* root : host.Scene().RootObjects()) {
                for (auto* hazard : root->GetComponentsInChildren<core::modeservices::DamagingObjectView>(true)) {
                    hazards.push_back(hazard->HandleAs<core::modeservices::DamagingObjectView>());
                }
                if (auto* marker = root->GetComponentInChildren<modes::hotpotato::HotPotatoView>(true)) {
                    bombMarker = marker->HandleAs<modes::hotpotato::HotPotatoView>();
                }
            }
            hadBombMarker = bombMarker.IsAlive();
            hazardPositions.resize(hazards.size());
            for (std::size_t i = 0; i < hazards.size(); ++i) {
                // Starts each hazard from where it is now, so its velocity in the frame of the
                // scan is 0 rather than a jump from an old or empty entry.
                hazardPositions[i] = hazards[i]->GetGameObject().GetTransform().Position();
            }
        }
        view.hazards.clear();
        for (std::size_t i = 0; i < hazards.size(); ++i) {
            const Vec3 position = hazards[i]->GetGameObject().GetTransform().Position();
            // The move over one frame times 60: 0.1 m is 6 m/s.
            const Vec3 velocity = (position - hazardPositions[i]) * static_cast<float>(1.0 / kFrameSeconds);
            hazardPositions[i] = position;
            // Measured from the pilot's own position, so it has to come after view.position is
            // set. Without a closest point, the hazard's own position serves.
            const Vec3 closest = hazards[i]->ClosestPoint(view.position).value_or(position);
            // The last value marks a hazard as compact: its nearest point lies within 3 m of its
            // own position. A long bar met 5 m from its middle is not compact, and ReasonablePilot
            // steers round compact ones only.
            view.hazards.push_back({closest, velocity, (closest - position).Length() < 3.0f});
        }
        view.bomb.reset();
        // A marker at a height of -10 m or lower is taken as no bomb in play.
        if (auto* marker = bombMarker.Get(); marker != nullptr && marker->GetTransform().Position().y > -10.0f) {
            view.bomb = marker->GetTransform().Position();
        }
        view.safeSpots.clear();
        if (auto tiles = scope->TryResolve<modes::colortiles::ColorTilesModel>()) {
            const auto state = tiles->RoundState();
            // In other round states the list stays empty, and ReasonablePilot then goes on to its
            // other targets.
            if (state == modes::colortiles::ColorTilesRoundState::ColorReveal ||
                state == modes::colortiles::ColorTilesRoundState::TilesHidden) {
                for (const modes::colortiles::ColorTileView* tile : tiles->TilesToShow()) {
                    view.safeSpots.push_back(tile->Position());
                }
            }
        }
        view.safeCentre.reset();
        if (!spec.hints.safeArea.empty()) {
            if (engine::scene::GameObject* area = host.Scene().Find(spec.hints.safeArea)) {
                view.safeCentre = area->GetTransform().Position();
                // The x scale is used directly as the radius, so a scale of 20 means 20 m. It is
                // read on each pass, so an area that shrinks or moves is followed.
                view.safeRadius = area->GetTransform().LossyScale().x;
            }
        }
        // Four times a simulated second. In between the pilot may pick a button that has gone,
        // which PressButton can answer with false.
        if (frame % kButtonScanFrames == 0) view.pressableButtons = PressableButtons(host);
        pending = pilot->Decide(view, kFrameSeconds);
        // A stick reads in hundredths: short recordings that replay to the same match.
        pending.throttle = Hundredths(pending.throttle);
        pending.steer = Hundredths(pending.steer);
        // Written in the next frame's input poll; a script's frame N is applied as that
        // frame's input, one later in its count than this loop's.
        if (spec.recordInput) recorder.Add(frame + 1, pending);
        if (pending.pressButton) {
            // In the match's log, so a fault after a press can be traced to it.
            spdlog::info("soak: pressing {} at {:.2f} s", *pending.pressButton, record.matchSeconds);
            PressButton(host, *pending.pressButton);
            // The press may have changed the screen, so the old list is dropped and the pilot has
            // no button to pick until the next scan.
            view.pressableButtons.clear();
        }
    }
}

}  // namespace tools::soak
