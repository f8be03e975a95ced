#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::scene {

// Where designer data lives: <root>/scenes/<name>.json and <root>/templates/<name>.json.
struct AssetPaths {
    std::filesystem::path root;

    std::filesystem::path ScenePath(std::string_view name) const { return root / "scenes" / (std::string(name) + ".json"); }
    std::filesystem::path TemplatePath(std::string_view name) const {
        return root / "templates" / (std::string(name) + ".json");
    }

    // Scene and template names come from data and the command line, so they may only name a
    // file inside their folder: letters, digits, '_', '-', '.', ' ' and '/' between plain
    // parts; no "..", no leading '/'.
    static bool IsSafeName(std::string_view name);
};

}  // namespace engine::scene
