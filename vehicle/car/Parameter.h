#pragma once

#include <functional>

#include "vehicle/car/Modification.h"

namespace vehicle {

class IParameter {
public:
    virtual ~IParameter() = default;
    // True when this parameter took the modification and applied it.
    virtual bool Apply(IModification& modification) = 0;
};

// Applies rows of class TConfig whose state holds a T, through a setter.
template <typename T, typename TConfig>
class Parameter final : public IParameter {
public:
    explicit Parameter(std::function<void(const T&)> setter = {}) : setter_(std::move(setter)) {}

    bool Apply(IModification& modification) override {
        if (!dynamic_cast<const TConfig*>(&modification.GetConfig())) return false;
        const auto* state = dynamic_cast<const ModificationState<T>*>(modification.GetState());
        if (!state) return false;
        value_ = state->Value;
        if (setter_) setter_(value_);
        return true;
    }
    const T& LastValue() const { return value_; }

private:
    T value_{};
    std::function<void(const T&)> setter_;
};

}  // namespace vehicle
