#pragma once

#include <type_traits>
#include <vector>

#include "engine/di/Registration.h"

namespace engine::di {

// Refines one registration of a ContainerBuilder: the types it is exposed as, and whether
// the scope drives its life-cycle interfaces.
template <typename T>
class RegistrationBuilder {
public:
    RegistrationBuilder(std::vector<detail::Registration>& registrations, std::size_t index)
        : registrations_(&registrations), index_(index) {}

    // Exposes the registration as each of `Types...` (T itself or a base of T). Exposing it as
    // a life-cycle interface makes the scope drive that interface.
    template <typename... Types>
    RegistrationBuilder& As() {
        (AddExposure<Types>(), ...);
        return *this;
    }

    // Exposes the registration as every life-cycle interface T implements (so the scope
    // drives them all) and as each of `Others...`.
    template <typename... Others>
    RegistrationBuilder& AsImplementedInterfaces() {
        AddIfImplemented<IInitializable>();
        AddIfImplemented<IPostInitializable>();
        AddIfImplemented<IStartable>();
        AddIfImplemented<IAsyncStartable>();
        AddIfImplemented<IPostStartable>();
        AddIfImplemented<IFixedTickable>();
        AddIfImplemented<IPostFixedTickable>();
        AddIfImplemented<ITickable>();
        AddIfImplemented<IPostTickable>();
        AddIfImplemented<ILateTickable>();
        AddIfImplemented<IPostLateTickable>();
        AddIfImplemented<IDisposable>();
        (AddExposure<Others>(), ...);
        return *this;
    }

private:
    detail::Registration& Current() { return (*registrations_)[index_]; }

    template <typename I>
    void AddIfImplemented() {
        if constexpr (std::is_base_of_v<I, T>) AddExposure<I>();
    }

    template <typename Exposed>
    void AddExposure() {
        static_assert(std::is_same_v<Exposed, T> || std::is_base_of_v<Exposed, T>,
                      "a registration can only be exposed as its own type or one of its bases");
        detail::Registration& registration = Current();
        const TypeIndex type = TypeIndexOf<Exposed>();
        for (const detail::Exposure& exposure : registration.exposures) {
            if (exposure.type == type) return;
        }
        registration.exposures.push_back({type, &detail::CastShared<T, Exposed>});
        // Every instance the scope created is disposed anyway, so IDisposable alone does not
        // make the registration eager.
        if constexpr (LifecycleInterface<Exposed> && !std::is_same_v<Exposed, IDisposable>) {
            registration.driven[static_cast<std::size_t>(LifecycleStepOf<Exposed>::value)] = true;
            registration.eager = true;
        }
    }

    std::vector<detail::Registration>* registrations_;
    std::size_t index_;
};

}  // namespace engine::di
