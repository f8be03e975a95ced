#pragma once

#include <memory>

#include "core/gameplayevents/QuestEventBus.h"
#include "core/participants/PlayersModel.h"

namespace core::modeservices {

// Stand-in for the bomb-passing mode's participants until that mode lands: the quests hear
// a pass whenever the player hands the bomb to another holder.
class HotPotatoPlayersModel : public participants::PlayersModel {
public:
    explicit HotPotatoPlayersModel(std::shared_ptr<gameplayevents::QuestEventBus> questEvents)
        : questEvents_(std::move(questEvents)) {}

    const ParticipantPtr& BombHolder() const { return bombHolder_; }
    void SetBombHolder(ParticipantPtr holder) {
        if (holder == bombHolder_) return;
        const bool passed = bombHolder_ && bombHolder_->IsBasePlayer();
        bombHolder_ = std::move(holder);
        if (passed && questEvents_) questEvents_->PlayerPassedTheBomb();
    }

private:
    std::shared_ptr<gameplayevents::QuestEventBus> questEvents_;
    ParticipantPtr bombHolder_;
};

}  // namespace core::modeservices
