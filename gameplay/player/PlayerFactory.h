#pragma once

#include <memory>

#include "core/participants/IGameParticipant.h"

namespace gameplay::player {

// Makes the match's human participant.
class PlayerFactory {
public:
    virtual ~PlayerFactory() = default;
    virtual std::shared_ptr<core::participants::IGameParticipant> Create() = 0;
};

}  // namespace gameplay::player
