#pragma once

#include "core/state/StateEnums.h"

namespace core::state {

enum class DamageSourceType { None = 0, OutOfBoundsFall = 1, TimeOut = 2, Damage = 3 };

// None and TimeOut -> Lose, OutOfBoundsFall -> Fall, Damage -> Death. Throws
// std::out_of_range naming "damageSourceType" for a value outside the enumeration.
MatchResultAnalytic ToMatchResultAnalytic(DamageSourceType damageSourceType);

// Whatever kills a car.
class IDamageSource {
public:
    virtual ~IDamageSource() = default;
    virtual DamageSourceType Type() const = 0;
};

// A damage source that is only its type (a fall zone, a time-out).
class TypedDamageSource final : public IDamageSource {
public:
    explicit TypedDamageSource(DamageSourceType type) : type_(type) {}
    DamageSourceType Type() const override { return type_; }

private:
    DamageSourceType type_;
};

}  // namespace core::state
