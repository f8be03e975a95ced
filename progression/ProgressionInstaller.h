#pragma once

#include <filesystem>

#include "engine/di/ContainerBuilder.h"

namespace progression {

// The global scope's progression: the quests read from <config>/quests.json (also handed to
// the core's save controller as its quest lists), their controller, and the ad counters with
// their save. The two controllers are created when the scope builds, so saved state is
// loaded before any scene.
struct ProgressionInstaller {
    static void InstallGlobal(engine::di::ContainerBuilder& builder, const std::filesystem::path& configDir);
};

}  // namespace progression
