#pragma once

#include "gameplay/matchui/GameUiInstaller.h"

namespace gameplay::matchui {

// The match interface of the race modes: the results show the finishing place.
class FinishGameUiInstaller final : public GameUiInstaller {
public:
    using GameUiInstaller::GameUiInstaller;

protected:
    void RegisterGameOverPanel(engine::di::ContainerBuilder& builder, GameUiView& view) override;
};

}  // namespace gameplay::matchui
