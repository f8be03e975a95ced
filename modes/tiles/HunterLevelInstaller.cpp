/*
 * Instantiates the tile floor while the scope is being built and registers its root. The root is
 * kept once found, so a further Inject registers the same floor again.
 */
#include "modes/tiles/HunterLevelInstaller.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "modes/tiles/ExplodableTilesRootView.h"

namespace modes::tiles {

void HunterLevelInstaller::ReadFields(const nlohmann::json& fields) {
    level_ = fields.value("level", std::string());
}

void HunterLevelInstaller::Inject(engine::di::ContainerBuilder& builder) {
    BaseInstaller::Inject(builder);
    if (root_ == nullptr) {
        engine::scene::GameObject* level = Scene().Instantiate(level_, engine::Vec3::Zero(), engine::Quat::Identity());
        root_ = level != nullptr ? level->GetComponentInChildren<ExplodableTilesRootView>(true) : nullptr;
    }
    if (root_ == nullptr) {
        spdlog::error("HunterLevelInstaller.level \"{}\": no ExplodableTilesRootView", level_);
        return;
    }
    // Asking for the count also gathers and binds the tiles, if nothing has done so yet.
    spdlog::info("Tile floor '{}': {} tiles", level_, root_->Tiles().size());
    ExplodableTilesRootView* root = root_;
    // The deleter does nothing because the component belongs to its scene object; a normal shared
    // pointer would delete it a second time.
    builder.RegisterInstance(std::shared_ptr<ExplodableTilesRootView>(root, [](ExplodableTilesRootView*) {}));
}

}  // namespace modes::tiles
