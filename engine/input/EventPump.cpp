/*
 * Moves events from SDL's queue through the input system and on to the registered listeners,
 * within the same call. Poll feeds Dispatch, which can also be called directly and may be
 * re-entered by a listener. A depth counter ties dispatching to removal: entries are marked while
 * it is above zero and erased once it returns to zero.
 */
#include "engine/input/EventPump.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine::input {

EventPump::EventPump(InputSystem& input) : input_(input) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        startedSubsystems_ |= SDL_INIT_EVENTS;
    } else {
        spdlog::error("input: SDL events could not start: {}", SDL_GetError());
    }
    // Tracked apart from events, so a failure here leaves polling working and the destructor gives
    // back just the parts that started.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        startedSubsystems_ |= SDL_INIT_GAMECONTROLLER;
    } else {
        spdlog::warn("input: no game controller support: {}", SDL_GetError());
    }
}

EventPump::~EventPump() {
    if (startedSubsystems_ != 0) SDL_QuitSubSystem(startedSubsystems_);
}

int EventPump::Poll() {
    if ((startedSubsystems_ & SDL_INIT_EVENTS) == 0) return 0;
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Dispatch(event);
        ++count;
    }
    return count;
}

void EventPump::Dispatch(const SDL_Event& event) {
    // Set before the listeners run, so one of them can already see or clear the request.
    if (event.type == SDL_QUIT) quitRequested_ = true;
    input_.HandleEvent(event);
    // Ends the dispatch even when a listener throws, so removed listeners are still freed.
    struct DispatchScope {
        EventPump& pump;
        explicit DispatchScope(EventPump& p) : pump(p) { ++pump.dispatchDepth_; }
        ~DispatchScope() {
            // Nested dispatches leave the erasing to the outermost one, since erasing earlier
            // would shift the entries its index loop is still walking.
            if (--pump.dispatchDepth_ == 0) std::erase_if(pump.listeners_, [](const Entry& entry) { return entry.removed; });
        }
    } scope(*this);
    // Listeners added meanwhile wait for the next event.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners_[i].removed) listeners_[i].listener(event);
    }
}

EventPump::ListenerId EventPump::AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Entry{id, std::move(listener), false});
    return id;
}

void EventPump::RemoveListener(ListenerId id) {
    // Marked rather than erased, so a listener may remove itself while it runs.
    for (Entry& entry : listeners_) {
        if (entry.id == id) entry.removed = true;
    }
    if (dispatchDepth_ == 0) std::erase_if(listeners_, [](const Entry& entry) { return entry.removed; });
}

}  // namespace engine::input
