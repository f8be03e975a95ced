#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/scopes/BaseInstaller.h"

namespace gameplay::match {

// Registers the match's game-over rules with the level's fall zones: the TriggerZoneViews
// under the object named by "fallZones" (none when it is empty or missing).
class GameOverInstaller : public core::scopes::BaseInstaller {
public:
    void ReadFields(const nlohmann::json& fields);
    void Inject(engine::di::ContainerBuilder& builder) override;
    void ResolveNonLazy(engine::di::Resolver& resolver) override;

protected:
    virtual void RegisterGameOverController(engine::di::ContainerBuilder& builder);
    std::vector<class TriggerZoneView*> FallZones() const;

private:
    std::string fallZonesObject_;
};

// Race levels: the game-over rules with the finish line, the FinishZoneView under the object
// named by "finishZone".
class FinishZoneGameOverInstaller : public GameOverInstaller {
public:
    void ReadFields(const nlohmann::json& fields);

protected:
    void RegisterGameOverController(engine::di::ContainerBuilder& builder) override;

private:
    std::string finishZoneObject_;
};

}  // namespace gameplay::match
