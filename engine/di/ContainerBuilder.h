#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/di/Lifetime.h"
#include "engine/di/Registration.h"
#include "engine/di/RegistrationBuilder.h"
#include "engine/di/Resolver.h"

namespace engine::di {

template <typename T>
using Factory = std::function<std::shared_ptr<T>(Resolver&)>;
using BuildCallback = std::function<void(Resolver&)>;

// Collects the registrations of one scope; LifetimeScope::Build or CreateChild turns it into
// a scope. Every registration is resolvable as its own type.
//
//   builder.Register<Foo>(Lifetime::Singleton,
//                         [](Resolver& r) { return std::make_shared<Foo>(r.Resolve<Bar>()); })
//       .As<IFoo>();
//   builder.Register<Baz, Foo, Bar>(Lifetime::Scoped);  // Baz(shared_ptr<Foo>, shared_ptr<Bar>)
class ContainerBuilder {
public:
    template <typename T>
    RegistrationBuilder<T> Register(Lifetime lifetime, Factory<T> factory) {
        detail::Registration& registration = Add<T>(lifetime);
        registration.factory = [factory = std::move(factory)](Resolver& resolver) -> std::shared_ptr<void> {
            return std::static_pointer_cast<void>(factory(resolver));
        };
        return {registrations_, registrations_.size() - 1};
    }

    // Constructor injection without a hand-written factory: T is built from the resolved
    // shared_ptrs of Deps..., resolved (and so created) left to right.
    template <typename T, typename... Deps>
    RegistrationBuilder<T> Register(Lifetime lifetime) {
        static_assert(std::is_constructible_v<T, std::shared_ptr<Deps>...>,
                      "T must be constructible from shared_ptrs of the listed dependencies");
        return Register<T>(lifetime, [](Resolver& resolver) {
            // A braced list fixes the evaluation order; function arguments would not.
            std::tuple<std::shared_ptr<Deps>...> dependencies{resolver.Resolve<Deps>()...};
            return std::apply([](auto&&... d) { return std::make_shared<T>(std::move(d)...); },
                              std::move(dependencies));
        });
    }

    // An instance made elsewhere; the scope shares it and never disposes it.
    template <typename T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        detail::Registration& registration = Add<T>(Lifetime::Singleton);
        registration.existing = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(instance));
        return {registrations_, registrations_.size() - 1};
    }

    // A singleton created when the scope builds and exposed as every life-cycle interface it
    // implements, so the scope drives it.
    template <typename T>
    RegistrationBuilder<T> RegisterEntryPoint(Factory<T> factory) {
        RegistrationBuilder<T> result = Register<T>(Lifetime::Singleton, std::move(factory));
        result.AsImplementedInterfaces();
        registrations_.back().eager = true;
        return result;
    }
    template <typename T, typename... Deps>
    RegistrationBuilder<T> RegisterEntryPoint() {
        RegistrationBuilder<T> result = Register<T, Deps...>(Lifetime::Singleton);
        result.AsImplementedInterfaces();
        registrations_.back().eager = true;
        return result;
    }

    // Runs once the scope is built, in the order added, before its first life-cycle call.
    void RegisterBuildCallback(BuildCallback callback) { buildCallbacks_.push_back(std::move(callback)); }

    std::size_t RegistrationCount() const { return registrations_.size(); }

private:
    friend class LifetimeScope;

    template <typename T>
    detail::Registration& Add(Lifetime lifetime) {
        using Type = std::remove_const_t<T>;
        detail::Registration& registration = registrations_.emplace_back();
        registration.typeName = &TypeNameOf<Type>();
        registration.lifetime = lifetime;
        registration.exposures.push_back({TypeIndexOf<Type>(), &detail::CastShared<Type, Type>});
        SetLifecycleCasts<Type>(registration);
        return registration;
    }

    template <typename T>
    static void SetLifecycleCasts(detail::Registration& registration) {
        SetCastIfImplemented<T, IInitializable>(registration);
        SetCastIfImplemented<T, IPostInitializable>(registration);
        SetCastIfImplemented<T, IStartable>(registration);
        SetCastIfImplemented<T, IAsyncStartable>(registration);
        SetCastIfImplemented<T, IPostStartable>(registration);
        SetCastIfImplemented<T, IFixedTickable>(registration);
        SetCastIfImplemented<T, IPostFixedTickable>(registration);
        SetCastIfImplemented<T, ITickable>(registration);
        SetCastIfImplemented<T, IPostTickable>(registration);
        SetCastIfImplemented<T, ILateTickable>(registration);
        SetCastIfImplemented<T, IPostLateTickable>(registration);
        SetCastIfImplemented<T, IDisposable>(registration);
    }
    template <typename T, typename I>
    static void SetCastIfImplemented(detail::Registration& registration) {
        if constexpr (std::is_base_of_v<I, T>) {
            registration.lifecycleCasts[static_cast<std::size_t>(LifecycleStepOf<I>::value)] =
                &detail::CastRaw<T, I>;
        }
    }

    std::vector<detail::Registration> registrations_;
    std::vector<BuildCallback> buildCallbacks_;
};

}  // namespace engine::di
