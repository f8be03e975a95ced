/*
 * Holds one modification per key and creates or updates it when a row is applied. A row known only
 * by its interface goes through the untyped Get; if its key is new, the row's CreateModification
 * calls back into a typed Get, which knows the value type and stores the entry. Modifications live
 * on the heap and are never removed, so returned references last as long as the collection.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "vehicle/car/Modification.h"

namespace vehicle {

// The current modification of each kind, in the order the kinds were first applied.
class ModificationCollection {
public:
    ModificationCollection() { entries_.reserve(16); }

    // With no state, an existing entry has its value reset to the row's own through Update. Update
    // raises std::invalid_argument if the row or state has another value type.
    IModification& Get(const IModificationConfig& config, std::shared_ptr<IModificationState> state = nullptr) {
        if (IModification* existing = Find(config.Key())) {
            existing->Update(config, std::move(state));
            return *existing;
        }
        return config.CreateModification(*this, std::move(state));
    }

    // Raises std::logic_error when the entry of the row's kind holds another value type.
    template <typename T>
    Modification<T>& Get(const ModificationConfig<T>& config) {
        if (IModification* existing = Find(config.Key())) {
            auto& typed = Cast<T>(*existing);
            // Only the row is swapped here. The current state and its value stay, unlike in the
            // untyped Get, which resets the value.
            typed.Config = Typed(config);
            return typed;
        }
        // A new entry starts from its own copy of the row's value, so later changes to the state
        // don't touch the shared row.
        auto state = std::make_shared<ModificationState<T>>(config.Value());
        return Store(config.Key(), std::make_unique<Modification<T>>(Typed(config), std::move(state)));
    }

    template <typename T>
    Modification<T>& Get(const ModificationConfig<T>& config, std::shared_ptr<ModificationState<T>> state) {
        if (IModification* existing = Find(config.Key())) {
            auto& typed = Cast<T>(*existing);
            typed.Config = Typed(config);
            // The caller's state object is shared, not copied, and replaces the old pointer. It
            // should not be null, which is why CreateModification sends the stateless case to the
            // other overload.
            typed.State = std::move(state);
            return typed;
        }
        return Store(config.Key(), std::make_unique<Modification<T>>(Typed(config), std::move(state)));
    }

    std::size_t Count() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    // Scans in order and returns null when the key is absent. Keys compare both row class and
    // table, so rows of one class with different tables in their keys get separate entries.
    IModification* Find(const ModificationKey& key) const {
        for (const auto& [k, m] : entries_) {
            if (k == key) return m.get();
        }
        return nullptr;
    }

private:
    template <typename T>
    static std::shared_ptr<const ModificationConfig<T>> Typed(const ModificationConfig<T>& config) {
        // Goes through Self to share ownership, so the row stays alive while a modification refers
        // to it.
        return std::static_pointer_cast<const ModificationConfig<T>>(config.Self());
    }
    template <typename T>
    static Modification<T>& Cast(IModification& existing) {
        auto* typed = dynamic_cast<Modification<T>*>(&existing);
        if (!typed) {
            throw std::logic_error(std::string("Existing modification of type ") + typeid(existing).name() +
                                   " cannot be converted to IModification<" + ReadableTypeName<T>() + ">");
        }
        return *typed;
    }
    // Doesn't look for an existing key; callers must have tried Find first, or a second entry
    // would be hidden behind the first.
    template <typename T>
    Modification<T>& Store(ModificationKey key, std::unique_ptr<Modification<T>> modification) {
        // The reference is taken before the pointer is moved and stays valid because the object
        // itself doesn't move.
        Modification<T>& stored = *modification;
        entries_.emplace_back(std::move(key), std::move(modification));
        return stored;
    }

    std::vector<std::pair<ModificationKey, std::unique_ptr<IModification>>> entries_;
};

// A row whose value has type T. Rows are held by shared pointers (tables share them).
template <typename T>
class ModificationConfig : public IModificationConfig, public std::enable_shared_from_this<ModificationConfig<T>> {
public:
    virtual const T& Value() const = 0;

    IModification& CreateModification(ModificationCollection& collection,
                                      std::shared_ptr<IModificationState> state) const override {
        // The explicit <T> selects the typed overload. The untyped one would find no entry and
        // call this method again without end.
        if (!state) return collection.Get<T>(*this);
        auto typed = std::dynamic_pointer_cast<ModificationState<T>>(state);
        if (!typed) throw std::invalid_argument("State must be of type IModificationState<" + ReadableTypeName<T>() + ">");
        return collection.Get<T>(*this, std::move(typed));
    }
    // The row must already be owned by a shared pointer; otherwise shared_from_this throws
    // std::bad_weak_ptr.
    std::shared_ptr<const IModificationConfig> Self() const override { return this->shared_from_this(); }
};

}  // namespace vehicle
