/*
 * Joins the driver's steering choices to a real car. Construction sets up the ground probe, the
 * jump controller and the listener that passes round changes to the driver. Each physics step
 * reads the car's frame, lets the driver probe the floor through IsGround, and turns the answers
 * into a target position or a jump request on the bot's input.
 */
#include "modes/hexagon/HexagonBot.h"

#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/world/Collider.h"
#include "engine/world/PhysicsScene.h"
#include "gameplay/car/BaseCarView.h"

namespace modes::hexagon {

HexagonBot::HexagonBot(gameplay::bots::BotModel model, HexagonLevelView& level, std::shared_ptr<HexagonModel> hexagon,
                       std::shared_ptr<const HexagonGameModeConfig> config, engine::world::PhysicsScene* physics,
                       core::utilities::RandomSource& random, core::timers::TimerFactory& timers)
    : Bot(std::move(model)),
      level_(&level),
      hexagon_(std::move(hexagon)),
      config_(std::move(config)),
      physics_(physics),
      driver_(*config_, random.Range(HexagonBotDriver::MIN_DEFAULT_OFFSET, HexagonBotDriver::MAX_DEFAULT_OFFSET)) {
    // The lambda holds this, so the bot must stay at one address while the probe is in use.
    probe_ = [this](const engine::Vec3& origin, const engine::Vec3& direction, float length) {
        return IsGround(origin, direction, length);
    };
    // Without a built car jump_ stays null, so Tick and Dispose test it before use.
    if (gameplay::bots::BotView* view = View(); view != nullptr && view->CarView != nullptr && view->CarView->IsBuilt()) {
        jump_ = std::make_unique<gameplay::abilities::CarJumpController>(*view->CarView, config_->BotJumpConfig,
                                                                          InputController().InputModelPtr(), timers);
        jumped_ = jump_->JumpPerformed.Connect([this] { spdlog::info("Hexagon bot '{}' jumps a gap", Name()); });
    }
    roundChanged_ = hexagon_->CurrentRoundChanged.Connect(
        [this](int round) { driver_.OnRoundChanged(round, level_->RingCount()); });
}

bool HexagonBot::IsGround(const engine::Vec3& origin, const engine::Vec3& direction, float length) const {
    // With no physics scene everything counts as ground: the bot still gets targets but asks for
    // no jump.
    if (physics_ == nullptr) return true;
    const auto hit =
        physics_->Raycast(origin, direction, length, config_->GroundLayerMask, engine::world::QueryTriggers::Ignore);
    if (!hit || hit->gameObject == nullptr) return false;
    // A car under the ray counts as missing ground, so the bot steers round other cars as it does
    // round holes.
    return !hit->gameObject->CompareTag("Player") && !hit->gameObject->CompareTag("Bot");
}

void HexagonBot::Tick() {
    Bot::Tick();
    if (jump_) jump_->Tick();
}

void HexagonBot::FixedTick() {
    Bot::FixedTick();
    if (!Active() || !IsAlive()) return;
    gameplay::bots::BotView* view = View();
    if (view == nullptr || view->CarView == nullptr || !view->CarView->IsBuilt()) return;
    const engine::Quat rotation = view->CarView->Rotation();
    const HexagonBotDriver::CarFrame car{view->CarView->Position(), rotation.Forward(), rotation.Right(), rotation.Up()};
    if (auto target = driver_.ChooseTarget(car, level_->GetTransform().Position(), probe_)) {
        InputController().SetTargetPosition(*target);
    }
    // Tested even when no target was found, so a bot with no ground on its probed sides can still
    // jump.
    if (driver_.WantsJump(car, probe_)) InputModel().TriggerJumpInput();
}

void HexagonBot::Dispose() {
    Bot::Dispose();
    jumped_.Disconnect();
    if (jump_) jump_->Dispose();
    roundChanged_.Disconnect();
}

}  // namespace modes::hexagon
