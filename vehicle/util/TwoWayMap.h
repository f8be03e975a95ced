/*
 * Keeps a one-to-one relation in two ordered maps, one per direction, so that either side can be
 * looked up by key. Every change goes to both maps, and the accessors hand the maps out as const
 * only. Add refuses a key already in use, while Set makes room by removing old pairs first.
 */
#pragma once

#include <map>
#include <stdexcept>

namespace vehicle::util {

// A one-to-one dictionary readable both ways. Setting a pair removes the old partners of
// both keys first, so the two sides always agree.
template <typename T1, typename T2>
class TwoWayMap {
public:
    void Add(const T1& a, const T2& b) {
        // Both sides are tested before either map changes, so a refused Add leaves the pairs as
        // they were.
        if (forward_.contains(a) || reverse_.contains(b))
            throw std::invalid_argument("An element with the same key already exists in the Map.");
        forward_.emplace(a, b);
        reverse_.emplace(b, a);
    }
    void Set(const T1& a, const T2& b) {
        // emplace does not overwrite, so both old pairs must go first. With 1-x and 2-y stored,
        // Set(1, y) removes both and leaves just 1-y.
        RemoveForward(a);
        RemoveReverse(b);
        forward_.emplace(a, b);
        reverse_.emplace(b, a);
    }
    const T2& AtForward(const T1& a) const { return forward_.at(a); }
    const T1& AtReverse(const T2& b) const { return reverse_.at(b); }
    bool ContainsForward(const T1& a) const { return forward_.contains(a); }
    bool ContainsReverse(const T2& b) const { return reverse_.contains(b); }
    bool RemoveForward(const T1& a) {
        auto it = forward_.find(a);
        if (it == forward_.end()) return false;
        // The partner key lives in the forward entry, so the reverse side is erased while that
        // entry still exists.
        reverse_.erase(it->second);
        forward_.erase(it);
        return true;
    }
    bool RemoveReverse(const T2& b) {
        auto it = reverse_.find(b);
        if (it == reverse_.end()) return false;
        forward_.erase(it->second);
        reverse_.erase(it);
        return true;
    }
    void Clear() {
        forward_.clear();
        reverse_.clear();
    }
    std::size_t Count() const { return forward_.size(); }
    const std::map<T1, T2>& Forward() const { return forward_; }
    const std::map<T2, T1>& Reverse() const { return reverse_; }

private:
    std::map<T1, T2> forward_;
    std::map<T2, T1> reverse_;
};

}  // namespace vehicle::util
