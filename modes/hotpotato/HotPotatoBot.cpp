/*
 * Joins a brain to a bot's car and turns car contacts into bomb transfers. The constructor gives
 * the brain the steering, a source for the car's position and a navmesh sampler, then subscribes
 * to the collisions of the car's physics world. In each tick the base bot runs before the brain,
 * which sets the target for the steering.
 */
#include "modes/hotpotato/HotPotatoBot.h"

#include "engine/scene/GameObject.h"
#include "gameplay/car/BaseCarView.h"

namespace modes::hotpotato {

HotPotatoBot::HotPotatoBot(gameplay::bots::BotModel model, HotPotatoPlayersModel& players,
                           std::shared_ptr<const HotPotatoGameModeConfig> config, core::utilities::RandomSource& random,
                           std::shared_ptr<const gameplay::bots::LevelNavMesh> mesh)
    : Bot(std::move(model)), players_(players), config_(std::move(config)) {
    brain_ = std::make_unique<HotPotatoBotBrain>(
        InputController().Steering(), players_, *config_, random, this,
        [this] {
            // The car is looked up at each call because it may be gone; the origin is then used.
            const engine::scene::GameObject* car = EntityView().Get();
            return car ? car->GetTransform().Position() : engine::Vec3{};
        },
        [mesh](const engine::Vec3& point, float distance) -> std::optional<engine::Vec3> {
            // Without a navmesh each roaming point is accepted unchanged.
            if (!mesh) return point;
            const auto hit = mesh->Mesh().SamplePosition(point, distance);
            return hit ? std::optional(hit->position) : std::nullopt;
        });
    if (gameplay::bots::BotView* view = View(); view && view->CarView && view->CarView->IsBuilt()) {
        collisions_ = view->CarView->World().Collisions().Connect(
            [this](const engine::physics::CollisionEvent& event) { OnCollision(event); });
    }
}

void HotPotatoBot::Start() {
    Bot::Start();
    brain_->Start();
}

void HotPotatoBot::Tick() {
    Bot::Tick();
    if (!Active()) return;
    brain_->Step(IsAlive());
}

void HotPotatoBot::OnCollision(const engine::physics::CollisionEvent& event) {
    if (event.phase != engine::physics::ContactPhase::Enter || !IsAlive()) return;
    gameplay::bots::BotView* view = View();
    // The subscription covers the whole physics world, so contacts reported for other objects are
    // dropped here.
    if (view == nullptr || view->CarView == nullptr || event.owner != view->GetGameObject().Serial()) return;
    engine::scene::GameObject* other = view->CarView->ObjectFromOwner(event.otherOwner);
    if (other == nullptr || other->GetComponent<gameplay::car::BaseCarView>() == nullptr) return;
    if (brain_->IsHolder()) {
        players_.TransferHotPotato(other->Handle());
        // Leaving here keeps one contact from passing the bomb to the human and then taking it
        // straight back in the branch below.
        return;
    }
    const auto& holder = players_.HotPotatoOwner();
    // Only a human holder is handled, since a holding bot passes the bomb from its own contact
    // handler.
    if (holder && holder->IsBasePlayer() && holder->EntityView() == other->Handle() && other->CompareTag("Player")) {
        players_.TransferHotPotato(players_.GetPlayerFromView(EntityView()));
    }
}

void HotPotatoBot::Dispose() {
    Bot::Dispose();
    collisions_.Disconnect();
    brain_->Dispose();
}

}  // namespace modes::hotpotato
