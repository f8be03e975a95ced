#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "vehicle/tables/TableId.h"

namespace vehicle {

class ModificationCollection;
class IModification;

// The table and row a tuning row was read from; rows made in code carry an empty id.
struct TableEntry {
    tables::TableId Id;
    int Index = 0;
};

template <typename T>
std::string ReadableTypeName() {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(T).name();
    std::free(demangled);
    return name;
}

class IModificationState {
public:
    virtual ~IModificationState() = default;
};

template <typename T>
class ModificationState final : public IModificationState {
public:
    explicit ModificationState(T value) : Value(std::move(value)) {}
    T Value;
};

// Which collection entry a row lands in. One entry per row class, except body parts,
// which get one entry per table so every body-part table's choice is kept and saved.
struct ModificationKey {
    std::type_index RowClass;
    tables::TableId Table;
    bool operator==(const ModificationKey&) const = default;
};

// A tuning row: a value of its own plus its table entry.
class IModificationConfig {
public:
    virtual ~IModificationConfig() = default;

    const TableEntry& Entry() const { return entry_; }
    void SetEntry(TableEntry entry) { entry_ = std::move(entry); }

    // Payload of the equipped-tuning string for a state of this row.
    virtual std::string Serialize(const IModificationState* /*state*/) const { return {}; }
    // No state means "re-apply the row's own value".
    virtual std::shared_ptr<IModificationState> Deserialize(std::string_view /*payload*/) const { return nullptr; }
    virtual ModificationKey Key() const { return {std::type_index(typeid(*this)), {}}; }
    virtual IModification& CreateModification(ModificationCollection& collection,
                                              std::shared_ptr<IModificationState> state) const = 0;
    virtual std::shared_ptr<const IModificationConfig> Self() const = 0;

private:
    TableEntry entry_;
};

class IModification {
public:
    virtual ~IModification() = default;
    virtual const IModificationConfig& GetConfig() const = 0;
    virtual IModificationState* GetState() const = 0;
    virtual std::shared_ptr<IModificationState> GetStatePtr() const = 0;
    // Raises std::invalid_argument for a row or state of another value type.
    virtual void Update(const IModificationConfig& config, std::shared_ptr<IModificationState> state) = 0;
};

template <typename T>
class ModificationConfig;

template <typename T>
class Modification final : public IModification {
public:
    Modification(std::shared_ptr<const ModificationConfig<T>> config, std::shared_ptr<ModificationState<T>> state)
        : Config(std::move(config)), State(std::move(state)) {}

    const IModificationConfig& GetConfig() const override { return *Config; }
    IModificationState* GetState() const override { return State.get(); }
    std::shared_ptr<IModificationState> GetStatePtr() const override { return State; }

    void Update(const IModificationConfig& config, std::shared_ptr<IModificationState> state) override {
        const auto* typed = dynamic_cast<const ModificationConfig<T>*>(&config);
        if (!typed) throw std::invalid_argument("Config must be of type IModificationConfig<" + ReadableTypeName<T>() + ">");
        std::shared_ptr<ModificationState<T>> typedState;
        if (state) {
            typedState = std::dynamic_pointer_cast<ModificationState<T>>(state);
            if (!typedState)
                throw std::invalid_argument("State must be of type IModificationState<" + ReadableTypeName<T>() + ">");
        }
        Config = std::static_pointer_cast<const ModificationConfig<T>>(typed->Self());
        if (typedState) {
            State = std::move(typedState);
        } else if (State) {
            State->Value = Config->Value();
        } else {
            State = std::make_shared<ModificationState<T>>(Config->Value());
        }
    }

    std::shared_ptr<const ModificationConfig<T>> Config;
    std::shared_ptr<ModificationState<T>> State;
};

}  // namespace vehicle
