#pragma once

#include <memory>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "gameplay/match/BaseResurrectionController.h"
#include "modes/sumo/SumoModel.h"

namespace engine::scene {
class Transform;
}

namespace modes::sumo {

// A revived Sumo player comes back in the zone (in a pause, at the last zone's place):
// half a unit above its centre, upright, with no speed.
class SumoResurrectionController final : public gameplay::match::BaseResurrectionController {
public:
    static constexpr float kOffsetY = 0.5f;

    SumoResurrectionController(std::shared_ptr<gameplay::match::ResurrectionModel> model,
                               std::shared_ptr<core::state::MatchStateModel> matchState,
                               std::shared_ptr<core::participants::PlayersModel> players,
                               std::shared_ptr<SumoModel> sumo);

    // The revive pose for a zone: above its centre along the axis that points up in the
    // world (the zone's forward when it lies forward-up, else its up), level on it.
    static void RevivePose(const engine::scene::Transform& zone, engine::Vec3& position, engine::Quat& rotation);

protected:
    void ResurrectPlayer() override;

private:
    std::shared_ptr<SumoModel> sumo_;
};

}  // namespace modes::sumo
