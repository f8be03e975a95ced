#pragma once

#include <memory>
#include <vector>

#include "core/scopes/BaseInstaller.h"
#include "engine/di/LifetimeScope.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace core::scopes {

class GlobalLifetimeScope;

// The scope of one scene, a child of the global scope. When its object wakes it collects
// every BaseInstaller on its object and its descendants that is in an active object, depth
// first in child order, and builds: first what every scene registers (the global scope's
// scene installers), then each collected installer's Inject in collected order. Destroying
// the object disposes everything the scope created.
class InstallerLifetimeScope : public engine::scene::Component {
public:
    const std::vector<engine::scene::ComponentHandle<BaseInstaller>>& Installers() const { return installers_; }
    const std::shared_ptr<engine::di::LifetimeScope>& Container() const { return container_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GlobalLifetimeScope* FindGlobalScope() const;

    std::vector<engine::scene::ComponentHandle<BaseInstaller>> installers_;
    std::shared_ptr<engine::di::LifetimeScope> container_;
};

}  // namespace core::scopes
