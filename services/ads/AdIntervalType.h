#pragma once

#include <string_view>

namespace services::ads {

enum class AdIntervalType { None = 0, Time = 1, Games = 2 };

// "Games" counts matches; any other text (or none) counts real seconds.
constexpr AdIntervalType GetDelayType(std::string_view text) {
    return text == "Games" ? AdIntervalType::Games : AdIntervalType::Time;
}

}  // namespace services::ads
