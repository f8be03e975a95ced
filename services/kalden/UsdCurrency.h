#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine::net {
class IWebClient;
}
namespace engine::tasks {
class TaskScheduler;
}

namespace kalden {

// Dollar exchange rates from a public feed, fetched once per run and only when addresses are
// configured. Each address is tried in order (https only, certificates verified, 10 s, at
// most 64 KiB); when all fail the round is tried again 30 s of real time later. Main thread.
class UsdCurrency {
public:
    static constexpr float RETRY_TIME = 30.0f;
    static constexpr double kRequestTimeoutSeconds = 10.0;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    using RateMap = std::map<std::string, float, std::less<>>;

    // Starts a new empty map, then the fetch. Addresses that are not https are dropped with
    // a warning; with none left nothing is fetched.
    static void Initialize(const std::vector<std::string>& uris, std::shared_ptr<engine::net::IWebClient> web,
                           engine::tasks::TaskScheduler* scheduler);
    // Stops the fetch and forgets the rates (end of a run; tests).
    static void Reset();

    // value x the rate of the lower-cased code; 0 when the code has no rate (yet).
    static float GetFrom(float value, std::string_view isoCode);
    static const RateMap& UsdConversionRate();
    static const std::vector<std::string>& UsdRateUris();

    // Adds each member of a JSON body (at the top level or one object down) that names a
    // finite positive number of units per dollar, as code -> dollars per unit. The first of
    // repeated codes wins; what is not such a member is skipped. False when the body is not
    // JSON; the members read before the fault stay.
    static bool ParseRate(std::string_view body, RateMap& rates);

private:
    static engine::tasks::Task<void> LoadRates(std::vector<std::string> uris, std::shared_ptr<engine::net::IWebClient> web,
                                               engine::tasks::TaskScheduler* scheduler,
                                               std::shared_ptr<RateMap> rates, engine::tasks::CancellationToken token);
};

}  // namespace kalden
