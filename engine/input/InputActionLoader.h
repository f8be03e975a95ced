#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/InputActionDefinition.h"

namespace engine::input {

class InputActionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads action maps from JSON (format: assets/input/README.md). Errors name the source,
// the entry (e.g. "maps[0].actions[2].bindings[1]") and what is wrong.
class InputActionLoader {
public:
    static InputActionAssetDefinition LoadFile(const std::filesystem::path& path);
    static InputActionAssetDefinition FromText(std::string_view text, std::string_view source);
    static InputActionAssetDefinition FromJson(const nlohmann::json& json, std::string_view source);
};

}  // namespace engine::input
