#pragma once

#include <cstdint>
#include <cstring>

namespace core::modeservices {

// FNV-1a over raw bytes: float bits are exact, so equal runs give equal hashes.
struct StateHasher {
    std::uint64_t value = 1469598103934665603ull;
    template <typename T>
    void Add(const T& v) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) {
            value ^= b;
            value *= 1099511628211ull;
        }
    }
};

// A match mode's own state (rounds, hazards, who holds what), folded into the end-state
// hash a headless match logs when it ends. A mode registers one.
class IModeStateHash {
public:
    virtual ~IModeStateHash() = default;
    virtual void AddModeState(StateHasher& hasher) const = 0;
};

}  // namespace core::modeservices
