#pragma once

namespace gameplay::match {

// A participant that can be frozen (no ticks) and woken again.
class IActivatable {
public:
    virtual ~IActivatable() = default;
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
};

}  // namespace gameplay::match
