#pragma once

#include <deque>
#include <filesystem>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "platform/IMediationSdk.h"

namespace platform {

// How the next full-screen ad of a kind behaves once shown.
enum class ShowOutcome {
    // Waits for the player's close button; a rewarded ad rewards only after its countdown.
    Interactive,
    // Counts down and closes by itself at the end, the reward earned.
    WatchToEnd,
    // Closes by itself before the end: no reward.
    CloseEarly,
    // The network cannot display it.
    FailToDisplay,
};

// A script for the local mediation network: fill, delays, outcomes and revenue. Outcomes are
// taken one per show, in order; when a queue is empty the default applies. Read from the
// optional file "ads_script.json" in the data folder, or built by tests.
struct LocalMediationScript {
    static constexpr const char* kFileName = "ads_script.json";

    // Seconds of real time before a load answers.
    float fillDelaySeconds = 1.0f;
    // Loads fill; when false every load fails with "no fill" (and the layer retries).
    bool fill = true;
    // Countdown of a full-screen test ad, seconds of real time.
    float adDurationSeconds = 5.0f;
    // When a CloseEarly ad closes, seconds after it appeared.
    float earlyCloseSeconds = 1.0f;
    ShowOutcome defaultOutcome = ShowOutcome::Interactive;
    std::deque<ShowOutcome> interstitialOutcomes;
    std::deque<ShowOutcome> rewardedOutcomes;
    std::deque<ShowOutcome> appOpenOutcomes;
    // US dollars per paid impression; non-finite values are passed on as they are.
    double revenuePerImpression = 0.0;

    std::deque<ShowOutcome>& OutcomesOf(MediationAdKind kind);

    // Fields as above ("fillDelaySeconds", "fill", "adDurationSeconds", "earlyCloseSeconds",
    // "defaultOutcome", "interstitial", "rewarded", "appOpen" as lists of outcome names,
    // "revenuePerImpression"); unknown or wrong values keep the defaults, with a warning.
    static LocalMediationScript FromJson(const nlohmann::json& json);
    // Empty when the file is absent.
    static std::optional<LocalMediationScript> LoadFile(const std::filesystem::path& file);
};

}  // namespace platform
