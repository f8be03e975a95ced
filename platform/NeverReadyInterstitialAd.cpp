/*
 * Refuses each interstitial request with a debug log line and does not call the passed callback.
 */
#include "platform/NeverReadyInterstitialAd.h"

#include <spdlog/spdlog.h>

namespace platform {

void NeverReadyInterstitialAd::Show(std::string_view placement, std::function<void()>) {
    spdlog::debug("interstitial \"{}\" refused: no ad is ever ready in this build", placement);
}

}  // namespace platform
