#pragma once

#include <memory>

#include "core/participants/PlayersModel.h"
#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::participants {

// The HUD's count of remaining participants.
class IPlayerCounterView {
public:
    virtual ~IPlayerCounterView() = default;
    virtual void SetCount(int count) = 0;
};

// Keeps the HUD counter at the alive participants minus those that finished.
class PlayerCounterController : public scopes::IController, public engine::di::IDisposable {
public:
    PlayerCounterController(std::shared_ptr<IPlayerCounterView> view, std::shared_ptr<PlayersModel> playersModel);

    void Dispose() override { connections_.Clear(); }

private:
    void Show(int aliveCount);

    std::shared_ptr<IPlayerCounterView> view_;
    std::shared_ptr<PlayersModel> playersModel_;
    engine::ConnectionList connections_;
};

}  // namespace core::participants
