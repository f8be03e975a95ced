#include "tools/soak/SoakMatch.h"

#include "tools/soak/GameDriving.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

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

std::uint32_t GroundMask(engine::world::PhysicsScene& physics) {
    std::uint32_t mask = engine::world::kDefaultRaycastLayers;
    for (const char* cars : {"Player", "Bot", "Ghost"}) {
        const int layer = physics.NameToLayer(cars);
        if (layer >= 0) mask &= ~(1u << layer);
    }
    return mask;
}

}  // namespace

std::string_view OutcomeName(MatchOutcome outcome) {
    switch (outcome) {
        case MatchOutcome::Victory: return "victory";
        case MatchOutcome::Defeat: return "defeat";
        case MatchOutcome::TimeOut: return "timeout";
        case MatchOutcome::Left: return "left";
        case MatchOutcome::NoStart: return "nostart";
        case MatchOutcome::Crash: return "crash";
    }
    return "?";
}

MatchRecord PlayMatch(const MatchSpec& spec) {
    using WallClock = std::chrono::steady_clock;
    const auto wallStart = WallClock::now();
    MatchRecord record;
    const auto finish = [&](MatchOutcome outcome) {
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
    auto pilot = MakePilot(spec.pilot, spec.seed * 7919u + 17u);
    const ControlWriter controls;
    PilotControls pending{};
    engine::Connection writer = host.AddPhaseHandler(engine::FramePhase::PollInput,
                                                     [&] { controls.Write(host.Input(), pending); });
    const std::uint32_t groundMask = GroundMask(host.Physics());

    PilotView view;
    view.groundAt = [&](const Vec3& point) {
        return host.Physics()
            .Raycast(point + Vec3{0.0f, 3.0f, 0.0f}, Vec3{0.0f, -1.0f, 0.0f}, 8.0f, groundMask,
                     engine::world::QueryTriggers::Ignore)
            .has_value();
    };
    bool matchSeen = false;
    long frame = 0;
    long matchFrames = 0;
    Vec3 lastPosition{};
    bool hadPosition = false;
    // What a person sees of the mode's own things, found once the match scene is up.
    bool sceneScanned = false;
    std::vector<core::modeservices::DamagingObjectView*> hazards;
    std::vector<Vec3> hazardPositions;
    engine::scene::GameObject* bombMarker = nullptr;
    while (true) {
        host.RunFrames(1, static_cast<float>(kFrameSeconds));
        ++frame;
        record.simulatedSeconds = frame * kFrameSeconds;
        if (host.Scene().ActiveSceneName() != spec.scene) {
            if (matchSeen) return finish(MatchOutcome::Left);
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
        ++matchFrames;
        record.matchSeconds = matchFrames * kFrameSeconds;
        if (state->State() == core::state::MatchState::MatchResults) {
            auto result = scope->Resolve<core::state::MatchResultModel>()->Result();
            return finish(result == core::state::MatchResult::Victory ? MatchOutcome::Victory : MatchOutcome::Defeat);
        }
        if (record.matchSeconds > spec.maxMatchSeconds) return finish(MatchOutcome::TimeOut);

        view.seconds = record.matchSeconds;
        view.hasCar = false;
        view.opponents.clear();
        if (auto players = scope->TryResolve<core::participants::PlayersModel>()) {
            const auto& player = players->Player();
            engine::scene::GameObject* car = player ? player->EntityView().Get() : nullptr;
            if (car != nullptr) {
                const auto& transform = car->GetTransform();
                view.hasCar = true;
                view.position = transform.Position();
                Vec3 forward = transform.Forward();
                forward.y = 0.0f;
                view.forward = forward.SqrLength() > 1e-6f ? forward.Normalized() : Vec3::Forward();
                view.right = Vec3{view.forward.z, 0.0f, -view.forward.x};
                view.speed = hadPosition ? (view.position - lastPosition).Length() / static_cast<float>(kFrameSeconds) : 0.0f;
                lastPosition = view.position;
                hadPosition = true;
            }
            for (const auto& other : players->AlivePlayers()) {
                if (other == player) continue;
                if (engine::scene::GameObject* otherCar = other->EntityView().Get()) {
                    view.opponents.push_back(otherCar->GetTransform().Position());
                }
            }
        }
        if (!sceneScanned) {
            sceneScanned = true;
            for (engine::scene::GameObject* root : host.Scene().RootObjects()) {
                for (auto* hazard : root->GetComponentsInChildren<core::modeservices::DamagingObjectView>(true)) {
                    hazards.push_back(hazard);
                }
                if (auto* marker = root->GetComponentInChildren<modes::hotpotato::HotPotatoView>(true)) {
                    bombMarker = &marker->GetGameObject();
                }
            }
            hazardPositions.resize(hazards.size());
            for (std::size_t i = 0; i < hazards.size(); ++i) {
                hazardPositions[i] = hazards[i]->GetGameObject().GetTransform().Position();
            }
        }
        view.hazards.clear();
        for (std::size_t i = 0; i < hazards.size(); ++i) {
            const Vec3 position = hazards[i]->GetGameObject().GetTransform().Position();
            const Vec3 velocity = (position - hazardPositions[i]) * static_cast<float>(1.0 / kFrameSeconds);
            hazardPositions[i] = position;
            const Vec3 closest = hazards[i]->ClosestPoint(view.position).value_or(position);
            view.hazards.push_back({closest, velocity, (closest - position).Length() < 3.0f});
        }
        view.bomb.reset();
        if (bombMarker != nullptr && bombMarker->GetTransform().Position().y > -10.0f) {
            view.bomb = bombMarker->GetTransform().Position();
        }
        view.safeSpots.clear();
        if (auto tiles = scope->TryResolve<modes::colortiles::ColorTilesModel>()) {
            const auto state = tiles->RoundState();
            if (state == modes::colortiles::ColorTilesRoundState::ColorReveal ||
                state == modes::colortiles::ColorTilesRoundState::TilesHidden) {
                for (const modes::colortiles::ColorTileView* tile : tiles->TilesToShow()) {
                    view.safeSpots.push_back(tile->Position());
                }
            }
        }
        view.safeCentre.reset();
        if (!spec.safeAreaObject.empty()) {
            if (engine::scene::GameObject* area = host.Scene().Find(spec.safeAreaObject)) {
                view.safeCentre = area->GetTransform().Position();
                view.safeRadius = area->GetTransform().LossyScale().x;
            }
        }
        if (frame % kButtonScanFrames == 0) view.pressableButtons = PressableButtons(host);
        pending = pilot->Decide(view, kFrameSeconds);
        if (pending.pressButton) {
            // In the match's log, so a fault after a press can be traced to it.
            spdlog::info("soak: pressing {} at {:.2f} s", *pending.pressButton, record.matchSeconds);
            PressButton(host, *pending.pressButton);
            view.pressableButtons.clear();
        }
    }
}

}  // namespace tools::soak
