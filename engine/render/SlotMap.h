/*
 * Keeps values in a vector of slots and hands out handles that pair a slot index with the slot's
 * generation. Remove raises the generation and queues the index for reuse, so an old handle stops
 * matching even after Add refills that slot. Get checks a handle against both parts, while AtSlot,
 * HandleAtSlot and ForEach work on raw indices below SlotCount.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Handle.h"

namespace engine::render {

// Values in reusable slots addressed by generation-checked handles. Slots keep their
// place, so iteration order is slot order (deterministic).
template <typename T, typename Tag>
class SlotMap {
public:
    using HandleType = Handle<Tag>;

    HandleType Add(T value) {
        std::uint32_t index;
        if (!freeSlots_.empty()) {
            index = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            // Growing the vector can move the slots, so pointers from Get or AtSlot must not be
            // kept across an Add.
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        ++count_;
        return HandleType{index, slot.generation};
    }
    // Slot 3 at generation 1 moves to 2 here; the next Add to reuse it returns {3, 2}, and {3, 1}
    // now gets null.
    bool Remove(HandleType handle) {
        if (Get(handle) == nullptr) return false;
        Slot& slot = slots_[handle.index];
        slot.value.reset();
        // Generation 0 is the null handle, so skip it on wrap-around.
        if (++slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(handle.index);
        --count_;
        return true;
    }
    T* Get(HandleType handle) {
        if (handle.index >= slots_.size()) return nullptr;
        Slot& slot = slots_[handle.index];
        // The value test matters for a free slot, whose current generation HandleAtSlot can hand
        // out before anything is stored there.
        return slot.generation == handle.generation && slot.value ? &*slot.value : nullptr;
    }
    const T* Get(HandleType handle) const { return const_cast<SlotMap*>(this)->Get(handle); }
    bool Contains(HandleType handle) const { return Get(handle) != nullptr; }
    std::size_t Size() const { return count_; }
    std::size_t SlotCount() const { return slots_.size(); }
    // Null when the slot is free.
    T* AtSlot(std::size_t index) { return slots_[index].value ? &*slots_[index].value : nullptr; }
    const T* AtSlot(std::size_t index) const { return slots_[index].value ? &*slots_[index].value : nullptr; }
    HandleType HandleAtSlot(std::size_t index) const {
        return HandleType{static_cast<std::uint32_t>(index), slots_[index].generation};
    }

    template <typename F>
    void ForEach(F&& f) {
        // f receives a reference into slots_, so it must not use that reference after calling Add.
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(HandleAtSlot(i), *slots_[i].value);
    }
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value) f(HandleAtSlot(i), *slots_[i].value);
    }

private:
    struct Slot {
        std::optional<T> value;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::size_t count_ = 0;
};

}  // namespace engine::render
