#pragma once

#include <string>

namespace core {
class Data;
}

namespace services::leaderboard {

// The device's own identifier for the game server: a random UUID v4 made on the first run
// and kept in the save store. It identifies the player's account, so it is never logged.
struct DeviceId {
    static constexpr const char* kSaveKey = "DeviceUniqueId";

    static std::string LoadOrCreate(core::Data& data);
};

}  // namespace services::leaderboard
