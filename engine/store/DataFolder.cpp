#include "engine/store/DataFolder.h"

#include <cstdlib>

namespace engine::store {

std::filesystem::path ResolveDataFolder(std::string_view appFolder, const std::filesystem::path& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / appFolder;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / appFolder;
    }
    return std::filesystem::path(appFolder);
}

}  // namespace engine::store
