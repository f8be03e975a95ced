/*
 * Builds the platform modules around one save store and opens the start-up gate: callbacks wait on
 * the Initialized event until the ads and analytics modules both report initialised, then run once
 * and are dropped.
 */
#include "core/SennetSDK.h"

#include <utility>

namespace core {

SennetSDK::SennetSDK(std::unique_ptr<engine::store::PreferenceStore> store, engine::Clock& clock, Settings settings)
    : data_(std::move(store)),
      language_(data_, settings.systemLanguageCode),
      device_(settings.isMobile),
      time_(clock) {}

void SennetSDK::WaitForProviders(std::function<void()> onReady) {
    if (isInitialised_) {
        if (onReady) onReady();
        return;
    }
    // Connected before the modules are marked, because Initialized may be raised later in this
    // same call.
    if (onReady) waiting_.Add(Initialized.Connect(std::move(onReady)));
    if (isInitialising_) return;

    isInitialising_ = true;
    analytics_.MarkInitialized();
    ads_.MarkInitialized();
    if (!analytics_.IsInitialized() || !ads_.IsInitialized()) return;
    // Marked first: a callback that waits again is answered at once instead of being dropped.
    isInitialising_ = false;
    isInitialised_ = true;
    Initialized();
    waiting_.Clear();
    Initialized.DisconnectAll();
}

}  // namespace core
