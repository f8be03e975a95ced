#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Where the game's analytics events go: a name and its parameters.
class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    virtual void SendEvent(std::string_view name, const nlohmann::ordered_json& parameters) = 0;
};

}  // namespace platform
