/*
 * Blends between a start and an end value and hands the result to a setter; Capture has to run
 * before Apply, which reads the start stored there.
 */
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "engine/tween/TweenValue.h"
#include "engine/tween/ValueOps.h"

namespace engine::tween {

// Drives any value kind of ValueOps.h through a getter and a setter.
template <class T>
class LerpTweenValue final : public TweenValue {
public:
    LerpTweenValue(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                   std::optional<T> from = std::nullopt)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), from_(from) {}

    // With neither a fixed start nor a getter, the start equals the end.
    void Capture() override { start_ = from_ ? *from_ : (getter_ ? getter_() : end_); }

    void Apply(float easedFraction, int cycles) override {
        if (!setter_) return;
        // Cycle 2 blends from offset 2 to offset 3, and cycle 3 begins at that same offset 3, so
        // the value does not jump between cycles.
        const T base = cycles == 0 ? start_ : TweenOffset(start_, end_, cycles);
        const T target = cycles == 0 ? end_ : TweenOffset(start_, end_, cycles + 1);
        setter_(TweenLerp(base, target, easedFraction));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
    std::optional<T> from_;
};

}  // namespace engine::tween
