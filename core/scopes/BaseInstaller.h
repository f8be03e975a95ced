#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/di/Resolver.h"
#include "engine/scene/Component.h"

namespace core::scopes {

// A scene component that adds registrations to its scene's scope (InstallerLifetimeScope
// collects the active ones). Subclasses call the base Inject first, then register; they
// override ResolveNonLazy to create controllers nothing else asks for.
class BaseInstaller : public engine::scene::Component {
public:
    // Registers a build callback that calls ResolveNonLazy. The scope builds at once from
    // the builder, while this installer is alive.
    virtual void Inject(engine::di::ContainerBuilder& builder);
    virtual void ResolveNonLazy(engine::di::Resolver& resolver);
};

}  // namespace core::scopes
