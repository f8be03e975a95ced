#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionDefinition.h"
#include "engine/input/InputActionMap.h"

namespace engine::input {

class InputSystem;

// A live set of action maps built from a definition (one definition may feed many assets:
// each input controller owns its own). Destroying the asset ends its updates.
class InputActionAsset {
public:
    InputActionAsset(const InputActionAssetDefinition& definition, InputSystem& input);
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Throws InputActionError naming the file and the bad entry.
    static std::unique_ptr<InputActionAsset> Load(const std::filesystem::path& path, InputSystem& input);

    const std::string& Name() const { return name_; }
    InputActionMap* FindActionMap(std::string_view name) const;
    InputActionMap& GetActionMap(std::string_view name) const;
    // "Map/Action", or an action name searched in every map. Null when missing.
    InputAction* FindAction(std::string_view path) const;
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps_; }

    void Enable();
    void Disable();
    bool Enabled() const;

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
};

}  // namespace engine::input
