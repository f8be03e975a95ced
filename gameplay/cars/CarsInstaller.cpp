/*
 * Wires car ownership into the container and the save upgrade into start-up. InstallGlobal
 * registers singletons whose factories take the config, the save data and optional services from
 * the resolver. AddSaveRepairSteps hands the bootstrap two steps that rewrite the save data, and
 * these capture shared pointers, so the config and the old car order live as long as the steps do.
 */
#include "gameplay/cars/CarsInstaller.h"

#include "core/Data.h"
#include "core/config/GameConfig.h"
#include "gameplay/cars/CarRewardReceiver.h"
#include "gameplay/cars/CarSelectionModel.h"
#include "gameplay/cars/CarSlotsMigration.h"
#include "gameplay/cars/CarSlotsSaveController.h"
#include "gameplay/cars/TuningDataModel.h"
#include "platform/IRemoteConfig.h"

namespace gameplay::cars {

using engine::di::Lifetime;
using engine::di::Resolver;

void CarsInstaller::InstallGlobal(engine::di::ContainerBuilder& builder) {
    builder.Register<core::config::CarSelectionConfig>(Lifetime::Singleton, [](Resolver& r) {
        return r.Resolve<core::config::GameConfig>()->CarSelectionConfig;
    });
    builder.Register<CarSelectionModel>(Lifetime::Singleton, [](Resolver& r) {
        // The catalog is optional, hence TryResolve: a scope without one passes null instead of
        // failing here.
        return std::make_shared<CarSelectionModel>(r.Resolve<core::config::CarSelectionConfig>(), r.Resolve<core::Data>(),
                                                   r.TryResolve<vehicle::VehicleCatalog>());
    });
    builder.Register<CarRewardReceiver, CarSelectionModel>(Lifetime::Singleton).As<core::rewards::ICarRewardReceiver>();
    builder.Register<TuningDataModel>(Lifetime::Singleton, [](Resolver& r) {
        std::shared_ptr<platform::IRemoteConfig> remote = r.TryResolve<platform::IRemoteConfig>();
        // With no remote config or no such key the text stays empty, which makes TuningDataModel
        // load its default prices.
        const std::string prices = remote && remote->HasKey(TuningDataModel::kRemoteKey)
                                       ? remote->GetString(TuningDataModel::kRemoteKey)
                                       : std::string();
        return std::make_shared<TuningDataModel>(r.Resolve<core::config::GameConfig>()->CurrencyConfigList, prices);
    });
    builder.RegisterEntryPoint<CarSlotsSaveController, CarSelectionModel, TuningDataModel, core::Data>();
}

void CarsInstaller::AddSaveRepairSteps(core::boot::GameBootstrap& game, const std::filesystem::path& configDir) {
    // The bootstrap must already hold its config, because the car list is dereferenced right
    // below.
    std::shared_ptr<core::config::CarSelectionConfig> cars = game.Config()->CarSelectionConfig;
    // The file is read once, now, and not when the step runs.
    auto oldSequence = std::make_shared<std::vector<std::shared_ptr<core::config::CarConfig>>>(
        CarSlotsMigration::ReadOldCarSequence(configDir / "old_car_sequence.json", *cars));
    // Has to come before "car slots": this step moves the values of the per-car keys to the
    // current car indices, and the next one turns those keys into slots and removes most of them.
    game.AddSaveRepairStep({"car order", [cars, oldSequence](core::Data& data) {
                                CarSlotsMigration::MigrateCarOrder(data, *cars, *oldSequence);
                            }});
    game.AddSaveRepairStep(
        {"car slots", [cars](core::Data& data) { CarSlotsMigration::MigrateCarsToCarSlots(data, *cars); }});
}

}  // namespace gameplay::cars
