/*
 * Builds the live maps from a definition and finds maps and actions in them by name. The list is
 * filled during construction and not changed later, so pointers handed out by the lookups stay
 * valid as long as the asset. Enabling and disabling pass through to the maps, which hold that
 * state themselves.
 */
#include "engine/input/InputActionAsset.h"

#include <algorithm>

#include "engine/input/InputActionLoader.h"

namespace engine::input {

InputActionAsset::InputActionAsset(const InputActionAssetDefinition& definition, InputSystem& input) : name_(definition.name) {
    for (const ActionMapDefinition& map : definition.maps) maps_.push_back(std::make_unique<InputActionMap>(map, input));
}

std::unique_ptr<InputActionAsset> InputActionAsset::Load(const std::filesystem::path& path, InputSystem& input) {
    return std::make_unique<InputActionAsset>(InputActionLoader::LoadFile(path), input);
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    const auto it = std::find_if(maps_.begin(), maps_.end(), [&](const auto& map) { return map->Name() == name; });
    return it == maps_.end() ? nullptr : it->get();
}

InputActionMap& InputActionAsset::GetActionMap(std::string_view name) const {
    InputActionMap* map = FindActionMap(name);
    if (map == nullptr) throw InputActionError("input actions \"" + name_ + "\" have no map \"" + std::string(name) + "\"");
    return *map;
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
    // The first slash splits the path, so "A/B/C" looks for action "B/C" in map "A". An unknown
    // map gives null without trying the other maps.
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const InputActionMap* map = FindActionMap(path.substr(0, slash));
        return map ? map->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& map : maps_) {
        // When several maps have an action of this name, the earliest map in the definition wins.
        if (InputAction* action = map->FindAction(path)) return action;
    }
    return nullptr;
}

void InputActionAsset::Enable() {
    for (const auto& map : maps_) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps_) map->Disable();
}

bool InputActionAsset::Enabled() const {
    // all_of is true for an empty range, so an asset without maps needs the extra test to count as
    // disabled. One disabled map makes the whole asset report false.
    return !maps_.empty() && std::all_of(maps_.begin(), maps_.end(), [](const auto& map) { return map->Enabled(); });
}

}  // namespace engine::input
