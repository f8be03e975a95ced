/*
 * Checks a scene or template name part by part, refusing empty parts, parts that begin with a dot,
 * and characters outside a small set.
 */
#include "engine/scene/AssetPaths.h"

#include <cctype>

namespace engine::scene {

bool AssetPaths::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t partStart = 0;
    // Runs one step past the end to check the last part: "cars/red" checks "cars" at i = 4 and
    // "red" at i = 8.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string_view part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == ".." || part.front() == '.') return false;
            partStart = i + 1;
            continue;
        }
        const auto c = static_cast<unsigned char>(name[i]);
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
    }
    return true;
}

}  // namespace engine::scene
