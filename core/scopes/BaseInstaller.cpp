/*
 * Defers ResolveNonLazy to a build callback, so an override can resolve what its subclass
 * registers after the base Inject.
 */
#include "core/scopes/BaseInstaller.h"

namespace core::scopes {

void BaseInstaller::Inject(engine::di::ContainerBuilder& builder) {
    builder.RegisterBuildCallback([this](engine::di::Resolver& resolver) { ResolveNonLazy(resolver); });
}

void BaseInstaller::ResolveNonLazy(engine::di::Resolver&) {}

}  // namespace core::scopes
