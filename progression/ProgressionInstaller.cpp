/*
 * Registers the progression objects with the dependency container. The factories given here run
 * only when something resolves their type, so registering reads no file. Quests are read once into
 * one config, from which a second config for the core is derived, and the two controllers are
 * entry points.
 */
#include "progression/ProgressionInstaller.h"

#include <spdlog/spdlog.h>

#include "core/Data.h"
#include "core/config/GameConfig.h"
#include "core/gameplayevents/QuestEventBus.h"
#include "core/progressionservices/QuestsConfig.h"
#include "core/rewards/RewardsModel.h"
#include "core/sdk/Time.h"
#include "core/utilities/RandomSource.h"
#include "gameplay/match/GameModeModel.h"
#include "progression/ads/AdPurchaseModel.h"
#include "progression/ads/AdPurchaseSavingController.h"
#include "progression/quests/QuestController.h"
#include "progression/quests/QuestsConfigReader.h"

namespace progression {

using engine::di::Lifetime;
using engine::di::Resolver;

void ProgressionInstaller::InstallGlobal(engine::di::ContainerBuilder& builder, const std::filesystem::path& configDir) {
    // The directory is captured by value because the factory runs after this call, when the
    // caller's path may be gone. Singleton lifetime matters too: a second read would create a
    // second set of quests, unlike those in the lists below.
    builder.Register<quests::QuestsConfig>(Lifetime::Singleton, [configDir](Resolver& r) {
        std::shared_ptr<core::config::GameConfig> game = r.Resolve<core::config::GameConfig>();
        quests::QuestsConfigReader::Result result = quests::QuestsConfigReader::ReadFile(
            configDir / "quests.json", *game->CurrencyConfigList, game->CarSelectionConfig.get(), &game->ScenesConfig);
        // Problems are logged without stopping: the config is handed on with whatever the reader
        // could produce.
        for (const std::string& problem : result.problems) spdlog::error("{}", problem);
        return result.config;
    });
    // The save controller finds quests by identity in these lists.
    builder.Register<core::progressionservices::QuestsConfig>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<quests::QuestsConfig> config = r.Resolve<quests::QuestsConfig>();
        auto lists = std::make_shared<core::progressionservices::QuestsConfig>();
        lists->QuestSaveInterval = config->QuestSaveInterval;
        // Filled from the config resolved above rather than by reading the file again, so both
        // configs refer to the same quests.
        lists->DailyQuests.assign(config->DailyQuests.begin(), config->DailyQuests.end());
        lists->GlobalQuests.assign(config->GlobalQuests.begin(), config->GlobalQuests.end());
        return lists;
    });
    // The types after the first are the constructor's dependencies, in the order of its
    // parameters; the same holds for the entry points below.
    builder.Register<ads::AdPurchaseModel, core::config::CurrencyConfigList>(Lifetime::Singleton);
    builder.RegisterEntryPoint<ads::AdPurchaseSavingController, ads::AdPurchaseModel, core::Data>();
    builder.RegisterEntryPoint<quests::QuestController,
                               core::gameplayevents::QuestEventBus, quests::QuestsConfig, gameplay::match::GameModeModel,
                               core::rewards::RewardsModel, core::Data, core::sdk::Time, core::utilities::RandomSource>();
}

}  // namespace progression
