/*
 * Returns the saved identifier if it has the form of a lower-case UUID, and otherwise makes a new
 * one and saves it at once.
 */
#include "services/leaderboard/DeviceId.h"

#include "core/Data.h"
#include "platform/Uuid.h"

namespace services::leaderboard {

namespace {

bool LooksLikeUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Upper-case hex digits fail too, so an identifier stored that way is replaced.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceId::LoadOrCreate(core::Data& data) {
    std::string id = data.GetString(kSaveKey);
    if (LooksLikeUuid(id)) return id;
    id = platform::MakeUuidV4();
    data.SetString(kSaveKey, id);
    data.Save();
    return id;
}

}  // namespace services::leaderboard
