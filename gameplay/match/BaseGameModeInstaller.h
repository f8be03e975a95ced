#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"
#include "engine/world/WorldServices.h"
#include "gameplay/match/BaseGameModeConfig.h"

namespace gameplay::match {

// The mode installer of a match scene, over the mode's configuration
// (config/modes/<"config">.json, or "mobileConfig" on mobile devices when set). Registers,
// in order: the common match pieces, revive, analytics, the configuration under all its
// types, the rating reward (by the rating configuration's exact class), the spawn point
// provider (by the spawning configuration's exact class) and the revive configuration.
class BaseGameModeInstaller : public core::scopes::BaseInstaller {
public:
    explicit BaseGameModeInstaller(engine::world::WorldServices& services) : services_(&services) {}

    void ReadFields(const nlohmann::json& fields);
    // Tests and tools set the configuration directly.
    void SetConfig(std::shared_ptr<BaseGameModeConfig> config) { config_ = std::move(config); }
    const std::shared_ptr<BaseGameModeConfig>& Config() const { return config_; }

    void Inject(engine::di::ContainerBuilder& builder) override;

protected:
    virtual void RegisterSpawnPointProviders(engine::di::ContainerBuilder& builder);
    virtual void RegisterGameModeConfig(engine::di::ContainerBuilder& builder);
    virtual void CommonInject(engine::di::ContainerBuilder& builder);
    virtual void RegisterAnalytics(engine::di::ContainerBuilder& builder);
    // The match analytics: the gameplay-time sender and `ResultSender` for the finish event
    // (MatchResultAnalyticSender, or MatchResultAnalyticSenderNoProgress where a mode reports
    // no elimination progress), each as itself and its interfaces, made with the scope.
    template <typename ResultSender>
    static void RegisterMatchAnalytics(engine::di::ContainerBuilder& builder);
    virtual void RegisterResurrection(engine::di::ContainerBuilder& builder);
    void RegisterRatingReward(engine::di::ContainerBuilder& builder);

    engine::world::WorldServices& Services() const { return *services_; }

private:
    void LoadConfig();

    engine::world::WorldServices* services_;
    std::string configId_;
    std::string mobileConfigId_;
    std::shared_ptr<BaseGameModeConfig> config_;
    std::shared_ptr<BaseGameModeConfig> mobileConfig_;
};

}  // namespace gameplay::match
