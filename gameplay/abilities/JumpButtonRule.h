#pragma once

#include <memory>

#include "gameplay/input/IMobileInputView.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace gameplay::abilities {

// The touch jump button shows when the mode's player drives a car with jumping on.
class JumpButtonRule final : public input::IJumpButtonRule {
public:
    explicit JumpButtonRule(std::shared_ptr<const match::BaseGameModeConfig> mode) : mode_(std::move(mode)) {}
    bool ShowsJumpButton() const override {
        const auto* player = mode_ ? dynamic_cast<const match::CarPlayerConfig*>(mode_->PlayerConfig.get()) : nullptr;
        return player != nullptr && player->JumpConfig.EnableJump;
    }

private:
    std::shared_ptr<const match::BaseGameModeConfig> mode_;
};

}  // namespace gameplay::abilities
