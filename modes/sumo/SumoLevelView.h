#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"
#include "modes/sumo/SafeZonePoint.h"

namespace modes::sumo {

// The Sumo arena's zone places. Designer fields: "SafeZonePoints" [{"position": [x, y, z],
// "rotation": [pitch, yaw, roll]}], "FirstRoundExceptions" [indices into the points that
// the first round never uses].
class SumoLevelView final : public engine::scene::CopyableComponent<SumoLevelView> {
public:
    std::vector<SafeZonePoint> SafeZonePoints;
    std::vector<std::size_t> FirstRoundExceptions;

    bool IsFirstRoundException(std::size_t point) const;
    // A level without zone points is refused; each problem names its field.
    std::vector<std::string> Validate() const;
    void ReadFields(const nlohmann::json& fields);
};

}  // namespace modes::sumo
