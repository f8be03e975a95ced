#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "engine/events/Connection.h"

namespace engine {

// Synchronous multicast event. Handlers run in the order they connected. A handler may
// connect or disconnect others (or itself) while the event is raised: new handlers wait
// for the next raise, disconnected ones are skipped. Raising keeps the handler list alive
// even if the event's owner is destroyed by a handler.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] Connection Connect(Handler handler) {
        const std::uint64_t id = state_->nextId++;
        state_->slots.push_back(Slot{id, std::move(handler)});
        return Connection(state_, id);
    }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        std::shared_ptr<State> keep = state_;
        // Ends the raise even when a handler throws, so disconnected slots are still freed.
        struct RaiseScope {
            State& state;
            explicit RaiseScope(State& s) : state(s) { ++state.raising; }
            ~RaiseScope() {
                if (--state.raising == 0) state.Compact();
            }
        } raise(*keep);
        const std::size_t count = keep->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The deque never moves existing slots on push_back, so the handler stays put.
            Slot& slot = keep->slots[i];
            if (slot.id != 0) slot.handler(args...);
        }
    }
    template <typename... CallArgs>
    void operator()(CallArgs&&... args) const {
        Invoke(std::forward<CallArgs>(args)...);
    }

    std::size_t HandlerCount() const {
        return static_cast<std::size_t>(
            std::count_if(state_->slots.begin(), state_->slots.end(), [](const Slot& s) { return s.id != 0; }));
    }
    void DisconnectAll() {
        for (Slot& slot : state_->slots) slot.id = 0;
        if (state_->raising == 0) state_->Compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
    };
    struct State final : detail::SlotOwner {
        std::deque<Slot> slots;
        std::uint64_t nextId = 1;
        int raising = 0;

        void Disconnect(std::uint64_t slotId) override {
            for (Slot& slot : slots) {
                if (slot.id == slotId) slot.id = 0;
            }
            if (raising == 0) Compact();
        }
        bool IsConnected(std::uint64_t slotId) const override {
            return std::any_of(slots.begin(), slots.end(), [&](const Slot& s) { return s.id == slotId; });
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
        }
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
