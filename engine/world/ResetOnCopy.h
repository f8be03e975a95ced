#pragma once

namespace engine::world {

// Run-time state of a component that a copy (Instantiate of a live object) must not share:
// copying gives a fresh default value, so the copy makes its own bodies and render objects.
template <typename T>
struct ResetOnCopy {
    T value{};

    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy&) : value{} {}
    ResetOnCopy& operator=(const ResetOnCopy&) {
        value = T{};
        return *this;
    }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
};

}  // namespace engine::world
