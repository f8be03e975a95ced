#pragma once

#include <memory>

#include "gameplay/match/IMatchEndState.h"
#include "modes/sumo/SumoModel.h"

namespace modes::sumo {

// Sumo's part of the end-of-match hash: round state and index, the zone's place and size.
class SumoEndState final : public gameplay::match::IMatchEndState {
public:
    explicit SumoEndState(std::shared_ptr<const SumoModel> model) : model_(std::move(model)) {}
    void AppendEndState(std::vector<float>& values) const override;

private:
    std::shared_ptr<const SumoModel> model_;
};

}  // namespace modes::sumo
