#pragma once

#include <memory>

#include "core/Data.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/events/Connection.h"

namespace services::ads {

// Restores a bought "no ads" from the save store when the global scope is built, and stores a
// new one at once (flushed, so the entitlement survives a crash right after the grant).
class DisableAdsSaveController : public engine::di::IDisposable {
public:
    explicit DisableAdsSaveController(std::shared_ptr<core::Data> data);
    ~DisableAdsSaveController() override { Dispose(); }
    void Dispose() override { disabled_.Disconnect(); }

private:
    std::shared_ptr<core::Data> data_;
    engine::Connection disabled_;
};

}  // namespace services::ads
