/*
 * Flies the hunter after the closest living car and shoots once it is near enough. Each Tick finds
 * the target, moves the view and compares the distance with a randomly drawn limit, which is
 * replaced after every shot request.
 */
#include "modes/prey/HunterBotController.h"

namespace modes::prey {

using engine::Vec3;

HunterBotController::HunterBotController(std::shared_ptr<const PreyGameModeConfig> config,
                                         std::shared_ptr<core::participants::PlayersModel> players, HunterBotView& view,
                                         std::unique_ptr<tiles::BombShooter> shooter,
                                         std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                                         core::utilities::RandomSource& random)
    : config_(std::move(config)),
      players_(std::move(players)),
      view_(&view),
      shooter_(std::move(shooter)),
      gameTime_(std::move(gameTime)),
      random_(&random) {
    // Without a first draw the limit would stay 0, and no squared distance is below that.
    DrawDropDistance();
}

void HunterBotController::DrawDropDistance() {
    // Stored squared to spare a root when comparing: a draw of 5 is kept as 25.
    const float r = random_->Range(config_->MinShootDistance, config_->MaxShootDistance);
    dropDistanceSquared_ = r * r;
}

void HunterBotController::Tick() {
    if (disposed_) return;
    engine::scene::Transform& transform = view_->GetTransform();
    const Vec3 position = transform.Position();
    target_ = players_->GetClosestAlivePlayerPosition(position);
    const Vec3 offset{target_.x - position.x, 0.0f, target_.z - position.z};
    const float distanceSquared = offset.SqrLength();
    // Right above the car the offset has no usable direction, so the hunter stays where it is.
    const Vec3 direction = offset.Length() < 0.00001f ? Vec3::Zero() : offset.Normalized();
    // Created unrotated and never turned: its own axes are the world's.
    transform.SetPosition(position + direction * (config_->HunterSpeed * gameTime_->DeltaTime()));
    if (distanceSquared < dropDistanceSquared_) {
        DrawDropDistance();
        shooter_->Shoot();
    }
}

void HunterBotController::Dispose() {
    // The destructor calls this again, so the flag keeps the shooter from being disposed twice.
    if (disposed_) return;
    disposed_ = true;
    if (shooter_) shooter_->Dispose();
}

}  // namespace modes::prey
