#include "core/boot/RemoteConfigServiceInitializer.h"

#include <spdlog/spdlog.h>

namespace core::boot {

void RemoteConfigServiceInitializer::Initialize() {
    if (started_) return;
    started_ = true;
    if (!remoteConfig_) {
        spdlog::error("remote config: no remote-configuration service; the in-code defaults are not available");
        initialized_ = true;
        return;
    }
    remoteConfig_->SetDefaults(defaults_);
    spdlog::info("Fetching data...");
    engine::scene::ComponentHandle<RemoteConfigServiceInitializer> self = HandleAs<RemoteConfigServiceInitializer>();
    remoteConfig_->FetchAndActivate([self](bool succeeded) {
        RemoteConfigServiceInitializer* initializer = self.Get();
        if (!succeeded) spdlog::error("FetchComplete was unsuccessful: the remote defaults stay in force");
        if (!initializer) return;
        if (succeeded && initializer->onActivated_) {
            try {
                initializer->onActivated_();
            } catch (const std::exception& e) {
                spdlog::error("remote config: applying the fetched values failed: {}", e.what());
            }
        }
        initializer->initialized_ = true;
    });
}

}  // namespace core::boot
