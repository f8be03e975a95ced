#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vehicle::util {

// Callbacks run by one pass of the deferred update loop. Adds land before the next pass,
// removals after it, so a callback may add or remove itself (or others) while running.
// A callback that throws is logged and queued for removal; the pass goes on.
class UpdateblesCollection {
public:
    using Callback = std::function<void()>;

    // `key` identifies the callback (its owner); `name` is for the log.
    void Add(std::uintptr_t key, Callback callback, std::string name = {});
    void Remove(std::uintptr_t key);
    void Run();
    void Clear();
    std::size_t Count() const { return active_.size(); }

private:
    struct Entry {
        std::uintptr_t key = 0;
        Callback callback;
        std::string name;
    };

    bool IsKnown(std::uintptr_t key) const;

    std::vector<Entry> active_;
    std::vector<Entry> toAdd_;
    std::vector<std::uintptr_t> toRemove_;
    // A Clear from inside a pass empties the active set only after the pass, so the
    // running callback is not destroyed under itself.
    bool running_ = false;
    bool clearRequested_ = false;
};

// The three passes, each with the delta time of the pass in progress.
class DeferredUpdateLoop {
public:
    UpdateblesCollection& Frame() { return frame_; }
    UpdateblesCollection& Fixed() { return fixed_; }
    UpdateblesCollection& Late() { return late_; }

    void RunFrame(float deltaTime);
    void RunFixed(float fixedDeltaTime);
    void RunLate(float deltaTime);
    float FrameDeltaTime() const { return frameDelta_; }
    float FixedDeltaTime() const { return fixedDelta_; }
    float LateDeltaTime() const { return lateDelta_; }

private:
    UpdateblesCollection frame_;
    UpdateblesCollection fixed_;
    UpdateblesCollection late_;
    float frameDelta_ = 0.0f;
    float fixedDelta_ = 0.0f;
    float lateDelta_ = 0.0f;
};

}  // namespace vehicle::util
