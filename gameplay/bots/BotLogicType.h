#pragma once

#include <optional>
#include <string_view>

namespace gameplay::bots {

// Line drives straight at the target; every other kind follows a navmesh path. Cube is
// read by the cube mode's bots.
enum class BotLogicType { None = 0, Pathfinding = 1, Line = 2, Cube = 3 };

// The kind named by its designer text ("None", "Pathfinding", "Line", "Cube"), or none.
inline std::optional<BotLogicType> ParseBotLogicType(std::string_view text) {
    if (text == "None") return BotLogicType::None;
    if (text == "Pathfinding") return BotLogicType::Pathfinding;
    if (text == "Line") return BotLogicType::Line;
    if (text == "Cube") return BotLogicType::Cube;
    return std::nullopt;
}

}  // namespace gameplay::bots
