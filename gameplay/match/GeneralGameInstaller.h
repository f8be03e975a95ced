#pragma once

#include "core/scopes/BaseInstaller.h"
#include "engine/world/WorldServices.h"

namespace gameplay::match {

// The installer every match scene carries: the core's match set, revive, respawn and ghost
// phases, the scene's spawn root and music, match audio, the end-of-match log line and
// GeneralGameEntryPoint. The mode's installer adds what differs.
class GeneralGameInstaller : public core::scopes::BaseInstaller {
public:
    explicit GeneralGameInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void Inject(engine::di::ContainerBuilder& builder) override;
    void ResolveNonLazy(engine::di::Resolver& resolver) override;

private:
    engine::world::WorldServices* services_;
};

}  // namespace gameplay::match
