#pragma once

namespace core::boot {

// An outside service that start-up starts and waits for. Implemented by components on the
// boot object; Boot calls Initialize on each, all at once, then waits for each in turn.
class IServiceInitializer {
public:
    virtual ~IServiceInitializer() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
};

}  // namespace core::boot
