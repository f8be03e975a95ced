#pragma once

#include "core/scopes/BaseInstaller.h"

namespace gameplay::matchui {

// The HUD's speedometer (after the match interface's installer, whose HUD it drives).
class SpeedometerUiInstaller final : public core::scopes::BaseInstaller {
public:
    void Inject(engine::di::ContainerBuilder& builder) override;
};

}  // namespace gameplay::matchui
