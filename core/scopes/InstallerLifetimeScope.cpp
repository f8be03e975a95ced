#include "core/scopes/InstallerLifetimeScope.h"

#include <spdlog/spdlog.h>

#include "core/scopes/GlobalLifetimeScope.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace core::scopes {

void InstallerLifetimeScope::Awake() {
    installers_ = GetGameObject().GetComponentsInChildren<BaseInstaller>(false);

    GlobalLifetimeScope* global = FindGlobalScope();
    engine::di::ContainerBuilder builder;
    if (global) {
        for (const Installer& installer : global->SceneInstallers()) installer(builder);
    }
    for (BaseInstaller* installer : installers_) installer->Inject(builder);

    if (!global) {
        spdlog::error("InstallerLifetimeScope on {}: no built global scope; the scene scope has no parent",
                      GetGameObject().Path());
        container_ = engine::di::LifetimeScope::Build(std::move(builder));
        return;
    }
    container_ = global->Container()->CreateChild(std::move(builder));
    if (global->Engine().loop) container_->AttachTo(*global->Engine().loop);
}

void InstallerLifetimeScope::OnDestroy() {
    if (container_) container_->Dispose();
    container_.reset();
    installers_.clear();
}

GlobalLifetimeScope* InstallerLifetimeScope::FindGlobalScope() const {
    for (engine::scene::GameObject* root : Scene().RootObjects()) {
        auto* global = root->GetComponentInChildren<GlobalLifetimeScope>(true);
        if (global && global->IsBuilt()) return global;
    }
    return nullptr;
}

}  // namespace core::scopes
