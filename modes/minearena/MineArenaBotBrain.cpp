#include "modes/minearena/MineArenaBotBrain.h"

namespace modes::minearena {

MineArenaBotBrain::MineArenaBotBrain(gameplay::bots::BotSteering& steering, const MineArenaGameModeConfig& config,
                                     core::utilities::RandomSource& random, PositionSource carPosition, MinePositions mines)
    : steering_(steering),
      config_(config),
      random_(random),
      carPosition_(std::move(carPosition)),
      mines_(std::move(mines)),
      frameCounter_(random.Range(0, config.PathUpdateFrames - 1)) {
    minePositions_.reserve(16);
    near_.reserve(16);
    reached_ = steering_.ReachedTarget.Connect([this] { WanderStep(); });
}

void MineArenaBotBrain::Step(bool alive) {
    if (!alive) return;
    ++frameCounter_;
    if (frameCounter_ % config_.PathUpdateFrames == 0) LookAtMines();
}

void MineArenaBotBrain::LookAtMines() {
    const std::size_t count = mines_(minePositions_);
    if (near_.size() < count) near_.resize(count, false);
    const float range = config_.MineCloseRange * config_.MineCloseRange;
    const engine::Vec3 car = carPosition_();
    for (std::size_t i = 0; i < count; ++i) {
        const bool near = (minePositions_[i] - car).SqrLength() < range ||
                          (minePositions_[i] - steering_.TargetPosition()).SqrLength() < range;
        if (near && !near_[i]) {
            near_[i] = true;
            ChooseFreshDestination();
        } else if (!near) {
            near_[i] = false;
        }
    }
}

void MineArenaBotBrain::ChooseFreshDestination() {
    const engine::Vec2 u = random_.InsideUnitCircle();
    steering_.SetTargetPosition({u.x * config_.MaxPointRadius, 0.0f, u.y * config_.MaxPointRadius});
}

void MineArenaBotBrain::WanderStep() {
    const engine::Vec3 car = carPosition_();
    const engine::Vec2 u = random_.InsideUnitCircle();
    engine::Vec3 p{car.x + u.x * config_.IdlePointRadius, car.y, car.z + u.y * config_.IdlePointRadius};
    const float length = p.Length();
    if (length > config_.MaxPointRadius) p = p * (config_.MaxPointRadius / length);
    steering_.SetTargetPosition(p);
}

}  // namespace modes::minearena
