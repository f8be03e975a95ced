#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/LifecycleInterfaces.h"
#include "engine/di/Lifetime.h"
#include "engine/di/TypeIndex.h"

namespace engine::di {

class Resolver;

namespace detail {

// Turns the stored instance (a shared_ptr<void> to the registered type) into a pointer to
// one of the types it is exposed as, adjusting for the base-class offset.
using SharedCaster = std::shared_ptr<void> (*)(const std::shared_ptr<void>&);
// Same for the raw life-cycle interface pointers the scope calls every frame.
using RawCaster = void* (*)(void*);

template <typename T, typename As>
std::shared_ptr<void> CastShared(const std::shared_ptr<void>& instance) {
    std::shared_ptr<As> typed = std::static_pointer_cast<T>(instance);
    return std::static_pointer_cast<void>(typed);
}

template <typename T, typename As>
void* CastRaw(void* instance) {
    return static_cast<As*>(static_cast<T*>(instance));
}

struct Exposure {
    TypeIndex type;
    SharedCaster cast;
};

struct Registration {
    const std::string* typeName = nullptr;
    Lifetime lifetime = Lifetime::Singleton;
    std::function<std::shared_ptr<void>(Resolver&)> factory;
    // Set for instances handed in from outside; the scope never disposes those.
    std::shared_ptr<void> existing;
    std::vector<Exposure> exposures;
    // The life-cycle steps the scope drives for this registration.
    std::array<bool, kLifecycleStepCount> driven{};
    // Non-null for every life-cycle interface the type implements (driven or not).
    std::array<RawCaster, kLifecycleStepCount> lifecycleCasts{};
    // Entry points and registrations driven by the scope are created when the scope builds.
    bool eager = false;
};

}  // namespace detail
}  // namespace engine::di
