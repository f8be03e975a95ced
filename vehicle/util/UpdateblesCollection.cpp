/*
 * Runs registered callbacks in passes and queues changes so the active list stays still while it
 * is walked. Run merges queued adds, calls each entry, then applies a requested clear and the
 * queued removals. DeferredUpdateLoop keeps three such collections and stores the delta time
 * before each pass, so callbacks read the current one. A callback must not call Run on its own
 * collection, since that would alter the list being walked.
 */
#include "vehicle/util/UpdateblesCollection.h"

#include <algorithm>
#include <exception>

#include <spdlog/spdlog.h>

namespace vehicle::util {

bool UpdateblesCollection::IsKnown(std::uintptr_t key) const {
    auto same = [key](const Entry& e) { return e.key == key; };
    return std::any_of(active_.begin(), active_.end(), same) || std::any_of(toAdd_.begin(), toAdd_.end(), same);
}

void UpdateblesCollection::Add(std::uintptr_t key, Callback callback, std::string name) {
    // A key stays taken until its queued removal is applied at the end of a pass; adding it again
    // before then is refused.
    if (IsKnown(key)) {
        spdlog::warn("Update already added {}", name);
        return;
    }
    toAdd_.push_back({key, std::move(callback), std::move(name)});
}

void UpdateblesCollection::Remove(std::uintptr_t key) { toRemove_.push_back(key); }

void UpdateblesCollection::Run() {
    for (Entry& e : toAdd_) active_.push_back(std::move(e));
    toAdd_.clear();
    // Index loop: callbacks only queue changes, so active_ does not move during the pass.
    running_ = true;
    // A Clear made by a callback ends the pass early, so the entries after it are not called.
    for (std::size_t i = 0; i < active_.size() && !clearRequested_; ++i) {
        try {
            active_[i].callback();
        } catch (const std::exception& error) {
            spdlog::error("Update of {} failed: {}", active_[i].name, error.what());
            toRemove_.push_back(active_[i].key);
        } catch (...) {
            spdlog::error("Update of {} failed", active_[i].name);
            toRemove_.push_back(active_[i].key);
        }
    }
    running_ = false;
    if (clearRequested_) {
        clearRequested_ = false;
        active_.clear();
    }
    for (std::uintptr_t key : toRemove_) {
        std::erase_if(active_, [key](const Entry& e) { return e.key == key; });
        // Pending adds are searched too: an entry added and removed within one pass never runs,
        // while one queued and removed before a pass still runs once.
        std::erase_if(toAdd_, [key](const Entry& e) { return e.key == key; });
    }
    toRemove_.clear();
}

void UpdateblesCollection::Clear() {
    toAdd_.clear();
    toRemove_.clear();
    if (running_) {
        clearRequested_ = true;
        return;
    }
    active_.clear();
}

void DeferredUpdateLoop::RunFrame(float deltaTime) {
    frameDelta_ = deltaTime;
    frame_.Run();
}

void DeferredUpdateLoop::RunFixed(float fixedDeltaTime) {
    fixedDelta_ = fixedDeltaTime;
    fixed_.Run();
}

void DeferredUpdateLoop::RunLate(float deltaTime) {
    lateDelta_ = deltaTime;
    late_.Run();
}

}  // namespace vehicle::util
