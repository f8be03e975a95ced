#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "vehicle/car/ArcadeVehicleConfig.h"
#include "vehicle/car/VehicleCustomizer.h"

namespace vehicle {

class IVehicleStateService {
public:
    virtual ~IVehicleStateService() = default;
    virtual std::string Save() = 0;
    virtual void Load(std::string_view text) = 0;
};

// Writes a car's modifications as the equipped-tuning string and applies such a string
// to a freshly built car:  n ( "|" tableId "|" row "|" payload ){n}
class ArcadeVehicleStateService final : public IVehicleStateService {
public:
    static constexpr char Separator = '|';

    // A second table with an id already registered is logged and left out (the loader
    // refuses such a car; this keeps a run going if one slips through).
    ArcadeVehicleStateService(const ArcadeVehicleConfig& config, VehicleCustomizer& customizer);

    std::string Save() override;
    // Never raises: unusable entries are skipped, an out-of-range row falls back to row 0
    // (logged), any other error is logged and ends the load.
    void Load(std::string_view text) override;

    bool TryGetIndex(const tables::TableId& tableId, int& index) const;
    bool TryGetIndex(const IModificationConfig& config, int& index) const;
    template <typename T>
    bool TryGetState(const IModificationConfig& config, int& index, T& value) const {
        return ReadMemory(FindConfigState(config.Key()), index, value);
    }
    template <typename T>
    bool TryGetState(const tables::TableId& tableId, int& index, T& value) const {
        auto it = tableStates_.find(tableId);
        return ReadMemory(it == tableStates_.end() ? nullptr : &it->second, index, value);
    }

private:
    using Memory = std::pair<int, std::shared_ptr<IModificationState>>;

    void LoadEntry(std::string_view id, std::string_view row, std::string_view payload);
    const tables::Table* FindTable(const tables::TableId& id) const;
    const Memory* FindConfigState(const ModificationKey& key) const;
    Memory* FindConfigState(const ModificationKey& key);
    template <typename T>
    static bool ReadMemory(const Memory* memory, int& index, T& value) {
        const auto* state = memory ? dynamic_cast<const ModificationState<T>*>(memory->second.get()) : nullptr;
        if (!state) {
            index = -1;
            value = T{};
            return false;
        }
        index = memory->first;
        value = state->Value;
        return true;
    }

    const ArcadeVehicleConfig& config_;
    VehicleCustomizer& customizer_;
    std::vector<std::pair<tables::TableId, std::shared_ptr<tables::Table>>> tables_;
    std::unordered_map<tables::TableId, Memory> tableStates_;
    std::vector<std::pair<ModificationKey, Memory>> configStates_;
    std::string sb_;
};

}  // namespace vehicle
