#include "tools/soak/SoakMatch.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/GameLauncher.h"
#include "core/participants/PlayersModel.h"
#include "core/scopes/InstallerLifetimeScope.h"
#include "core/state/MatchResultModel.h"
#include "core/state/MatchStateModel.h"
#include "engine/host/EngineHost.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/UiDriver.h"
#include "engine/world/CanvasComponent.h"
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

engine::input::Control MustParse(std::string_view path) { return *engine::input::ParseControlPath(path); }

struct Controls {
    engine::input::Control throttle = MustParse("<Gamepad>/leftStick/y");
    engine::input::Control steer = MustParse("<Gamepad>/leftStick/x");
    engine::input::Control handbrake = MustParse("<Keyboard>/space");
    engine::input::Control jump = MustParse("<Keyboard>/shift");
    engine::input::Control boost = MustParse("<Keyboard>/ctrl");
    engine::input::Control pause = MustParse("<Keyboard>/escape");

    void Write(engine::input::InputSystem& input, const PilotControls& c) const {
        input.WriteControl(throttle, {c.throttle, 0.0f});
        input.WriteControl(steer, {c.steer, 0.0f});
        input.WriteControl(handbrake, {c.handbrake ? 1.0f : 0.0f, 0.0f});
        input.WriteControl(jump, {c.jump ? 1.0f : 0.0f, 0.0f});
        input.WriteControl(boost, {c.boost ? 1.0f : 0.0f, 0.0f});
        input.WriteControl(pause, {c.pause ? 1.0f : 0.0f, 0.0f});
    }
};

std::shared_ptr<engine::di::LifetimeScope> SceneScope(engine::host::EngineHost& host) {
    engine::scene::GameObject* object = host.Scene().Find("SceneScope");
    auto* scope = object != nullptr ? object->GetComponent<core::scopes::InstallerLifetimeScope>() : nullptr;
    return scope != nullptr ? scope->Container() : nullptr;
}

void CollectButtons(const engine::ui::Element& element, std::size_t canvasIndex, std::vector<std::string>& out) {
    if (!element.ActiveSelf()) return;
    if (auto* button = element.GetWidget<engine::ui::Button>(); button != nullptr && button->IsInteractable()) {
        out.push_back(std::to_string(canvasIndex) + ":" + element.Path());
    }
    for (const auto& child : element.Children()) CollectButtons(*child, canvasIndex, out);
}

std::vector<std::string> PressableButtons(engine::host::EngineHost& host) {
    std::vector<std::string> buttons;
    const auto& canvases = host.World().ActiveCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) CollectButtons(canvases[i]->GetCanvas().Root(), i, buttons);
    return buttons;
}

void Press(engine::host::EngineHost& host, const std::string& button) {
    const auto colon = button.find(':');
    const std::size_t index = std::stoul(button.substr(0, colon));
    const auto& canvases = host.World().ActiveCanvases();
    if (index >= canvases.size()) return;
    engine::ui::UiDriver driver(canvases[index]->GetCanvas(), host.UiEvents());
    driver.Click(button.substr(colon + 1));
}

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
    const Controls controls;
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
            Press(host, *pending.pressButton);
            view.pressableButtons.clear();
        }
    }
}

}  // namespace tools::soak
