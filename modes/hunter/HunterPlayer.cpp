/*
 * Drives the hunter's craft from a shared input model. Each Tick updates the input, then moves the
 * craft by what the model holds, while shots arrive as events from that same model. Both paths
 * test the match state themselves, and Dispose ends both.
 */
#include "modes/hunter/HunterPlayer.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace modes::hunter {

using engine::Vec3;

HunterPlayer::HunterPlayer(std::unique_ptr<gameplay::input::BaseInputController> input,
                           std::shared_ptr<gameplay::input::InputProviderModel> inputModel,
                           std::unique_ptr<tiles::BombShooter> shooter, HunterPlayerView& view,
                           std::shared_ptr<core::gametime::GameTimeModel> gameTime,
                           std::shared_ptr<const HunterGameModeConfig> config,
                           std::shared_ptr<const gameplay::match::HunterPlayerConfig> playerConfig,
                           std::shared_ptr<core::state::MatchStateModel> matchState)
    : input_(std::move(input)),
      inputModel_(std::move(inputModel)),
      shooter_(std::move(shooter)),
      view_(&view),
      gameTime_(std::move(gameTime)),
      config_(std::move(config)),
      playerConfig_(std::move(playerConfig)),
      matchState_(std::move(matchState)) {
    // Goes through the member because the parameter has been moved from. The handler holds a bare
    // this, so the connection must be cut before the object goes, which Dispose does.
    shoot_ = inputModel_->ShootInput().Connect([this] {
        if (InGame()) shooter_->Shoot();
    });
}

Vec3 HunterPlayer::Move(const Vec3& position, const gameplay::input::InputProviderModel& input, float deltaTime,
                        const HunterGameModeConfig& config, const gameplay::match::HunterPlayerConfig& playerConfig) {
    if (input.IsMobileInput) {
        // Dragging moves the craft the other way, without bounds.
        return {position.x - input.PrimaryTouchDelta.x * TOUCH_MOVE_SCALE, position.y,
                position.z - input.PrimaryTouchDelta.y * TOUCH_MOVE_SCALE};
    }
    // Only the direction of the input counts, not its size: steer 1 with acceleration 1 becomes
    // about (0.71, 0, 0.71), so a diagonal is no faster, and steer 0.5 alone still gives full
    // speed. The length test avoids dividing by zero.
    Vec3 direction{input.SteerInput(), 0.0f, input.AccelerationInput()};
    direction = direction.Length() < 0.00001f ? Vec3::Zero() : direction.Normalized();
    const Vec3 moved = position + direction * (playerConfig.Speed * deltaTime);
    return {std::clamp(moved.x, config.MinPlayerPosition.x, config.MaxPlayerPosition.x),
            std::clamp(moved.y, config.MinPlayerPosition.y, config.MaxPlayerPosition.y),
            std::clamp(moved.z, config.MinPlayerPosition.z, config.MaxPlayerPosition.z)};
}

void HunterPlayer::Tick() {
    if (disposed_) return;
    // Input is updated in every match state; only the movement waits for Game.
    if (input_) input_->Tick();
    if (!InGame()) return;
    engine::scene::Transform& transform = view_->GetTransform();
    transform.SetPosition(Move(transform.Position(), *inputModel_, gameTime_->DeltaTime(), *config_, *playerConfig_));
}

// The destructor calls this too, so the flag makes a second call do nothing. The shot handler is
// cut first, so no shot reaches a disposed shooter.
void HunterPlayer::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    shoot_.Disconnect();
    if (input_) input_->Dispose();
    if (shooter_) shooter_->Dispose();
}

}  // namespace modes::hunter
