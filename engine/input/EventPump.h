#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>

namespace engine::input {

class InputSystem;

// The one place of the game that calls SDL_PollEvent. Each event goes to the input devices
// first, then to every listener in the order they were added (the window, the UI, ...).
// A quit request (window closed, Ctrl+C) is kept until cleared.
class EventPump {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    using ListenerId = std::uint64_t;

    // Starts SDL's event and game-controller parts (reference counted by SDL, so other
    // owners may start them too); without a game-controller part it runs on events only.
    explicit EventPump(InputSystem& input);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    // Drains SDL's queue. Returns the number of events handled.
    int Poll();
    // Handles one event as if it came from SDL (tests, injected events).
    void Dispatch(const SDL_Event& event);

    ListenerId AddListener(Listener listener);
    void RemoveListener(ListenerId id);

    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }
    // A script or a test may ask the game to end the same way the window does.
    void RequestQuit() { quitRequested_ = true; }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };

    InputSystem& input_;
    // A deque keeps a running listener in place when another one is added meanwhile.
    std::deque<Entry> listeners_;
    int dispatchDepth_ = 0;
    ListenerId nextId_ = 1;
    Uint32 startedSubsystems_ = 0;
    bool quitRequested_ = false;
};

}  // namespace engine::input
