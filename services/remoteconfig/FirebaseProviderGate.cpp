/*
 * Turns the state of the Firebase analytics provider into a yes or no that the caller can ask for
 * again until it is true.
 */
#include "services/remoteconfig/FirebaseProviderGate.h"

#include <spdlog/spdlog.h>

#include "services/kalden/Analytics.h"

namespace services::remoteconfig {

bool FirebaseProviderGate::operator()() {
    using kalden::AnalyticsProviderType;
    const char* reason = nullptr;
    const kalden::AnalyticsLogic* logic = kalden::Analytics::Logic();
    // Without a logic object the provider is null as well, so the first branch also guards the
    // later uses of logic.
    const kalden::IAnalyticsProvider* provider = logic ? logic->Find(AnalyticsProviderType::Firebase) : nullptr;
    if (!provider) {
        reason = "the analytics layer has no such provider";
    } else if ((logic->Settings().EnabledProviders & kalden::AnalyticsProviderTypes::Bits(AnalyticsProviderType::Firebase)) ==
               0) {
        reason = "that provider is disabled";
    } else if (provider->HasFailed()) {
        reason = "that provider failed to start";
    } else {
        return provider->IsInitialized();
    }
    // One flag serves all three reasons, so a later, different reason is not logged.
    if (!logged_) {
        logged_ = true;
        spdlog::warn("remote config: not waiting for the Firebase analytics provider: {}", reason);
    }
    return true;
}

}  // namespace services::remoteconfig
