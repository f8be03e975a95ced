#pragma once

#include <memory>

#include "core/Data.h"
#include "core/scopes/IController.h"
#include "core/settings/SettingsModel.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace core::settings {

// Writes all six settings keys on every settings change and flushes at once.
class SettingsSaveController : public scopes::IController, public engine::di::IDisposable {
public:
    SettingsSaveController(std::shared_ptr<SettingsModel> settings, std::shared_ptr<Data> data);

    void Dispose() override { updated_.Disconnect(); }

    static void Write(const SettingsModel& settings, Data& data);

private:
    std::shared_ptr<SettingsModel> settings_;
    std::shared_ptr<Data> data_;
    engine::Connection updated_;
};

}  // namespace core::settings
