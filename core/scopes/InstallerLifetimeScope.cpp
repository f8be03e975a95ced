/*
 * Builds one scene's dependency container when the component wakes and disposes it when the
 * component is destroyed. Awake gathers the installers, lets the global scope's scene installers
 * and then the gathered ones fill one builder, and makes a child of the global container from it.
 * The global scope therefore has to be built before Awake runs here.
 */
#include "core/scopes/InstallerLifetimeScope.h"

#include <spdlog/spdlog.h>

#include "core/scopes/GlobalLifetimeScope.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace core::scopes {

namespace {

// Judged from the objects' own flags: while the scope wakes, its children's hierarchy flags
// may not be up to date yet.
bool ActiveUpTo(const engine::scene::GameObject& object, const engine::scene::GameObject& top) {
    // Climbs from the object to top, both included, and stops at the first one switched off; flags
    // above top are not read.
    for (const engine::scene::GameObject* o = &object; o; o = o->Parent()) {
        if (!o->ActiveSelf()) return false;
        if (o == &top) return true;
    }
    return true;
}

}  // namespace

void InstallerLifetimeScope::Awake() {
    installers_.clear();
    std::vector<BaseInstaller*> collected;
    for (BaseInstaller* installer : GetGameObject().GetComponentsInChildren<BaseInstaller>(true)) {
        if (!ActiveUpTo(installer->GetGameObject(), GetGameObject())) continue;
        collected.push_back(installer);
        installers_.push_back(installer->HandleAs<BaseInstaller>());
    }

    GlobalLifetimeScope* global = FindGlobalScope();
    engine::di::ContainerBuilder builder;
    if (global) {
        for (const Installer& installer : global->SceneInstallers()) installer(builder);
    }
    for (BaseInstaller* installer : collected) installer->Inject(builder);

    // The collected installers have already run, so this container holds their registrations but
    // no shared scene ones, and the early return leaves it attached to no loop.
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
        // Takes the first global scope under each root, inactive objects included; an unbuilt one
        // sends the search on to the next root.
        auto* global = root->GetComponentInChildren<GlobalLifetimeScope>(true);
        if (global && global->IsBuilt()) return global;
    }
    return nullptr;
}

}  // namespace core::scopes
