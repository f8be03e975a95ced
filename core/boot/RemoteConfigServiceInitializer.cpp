/*
 * Sends one remote fetch, from Initialize when the gate is open or from a later Update when it is
 * not. started_ makes repeated Initialize calls harmless, waiting_ marks the frames in which
 * Update polls the gate, and initialized_ turns true when the fetch ends or when there is no
 * service to ask.
 */
#include "core/boot/RemoteConfigServiceInitializer.h"

#include <spdlog/spdlog.h>

namespace core::boot {

namespace {

// A missing gate counts as open, and so does one that throws a std::exception, so a failing check
// cannot hold start-up back.
bool Ask(const std::function<bool()>& mayFetch) {
    if (!mayFetch) return true;
    try {
        return mayFetch();
    } catch (const std::exception& e) {
        spdlog::error("remote config: the provider check failed ({}); fetching without it", e.what());
        return true;
    }
}

}  // namespace

void RemoteConfigServiceInitializer::Initialize() {
    if (started_) return;
    started_ = true;
    if (!remoteConfig_) {
        spdlog::error("remote config: no remote-configuration service; the in-code defaults are not available");
        initialized_ = true;
        return;
    }
    remoteConfig_->SetDefaults(defaults_);
    if (Ask(mayFetch_)) {
        Fetch();
        return;
    }
    waiting_ = true;
}

void RemoteConfigServiceInitializer::Update() {
    if (!waiting_ || !Ask(mayFetch_)) return;
    // Cleared before the fetch, so later frames do not send another.
    waiting_ = false;
    Fetch();
}

void RemoteConfigServiceInitializer::Fetch() {
    spdlog::info("Fetching data...");
    // The callback captures a handle instead of this, because the component may be gone when the
    // fetch ends.
    engine::scene::ComponentHandle<RemoteConfigServiceInitializer> self = HandleAs<RemoteConfigServiceInitializer>();
    remoteConfig_->FetchAndActivate([self](bool succeeded) {
        RemoteConfigServiceInitializer* initializer = self.Get();
        if (!succeeded) spdlog::error("FetchComplete was unsuccessful\nLastFetchStatus: Failure");
        if (!initializer) return;
        if (succeeded && initializer->onActivated_) {
            try {
                initializer->onActivated_();
            } catch (const std::exception& e) {
                spdlog::error("remote config: applying the fetched values failed: {}", e.what());
            }
        }
        // Set after the handler, so whoever waits on IsInitialized finds the fetched values
        // already applied.
        initializer->initialized_ = true;
    });
}

}  // namespace core::boot
