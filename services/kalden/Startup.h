#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/events/Connection.h"
#include "engine/tasks/CancellationToken.h"
#include "services/kalden/Save.h"
#include "services/kalden/Settings.h"

namespace engine {
class Clock;
}
namespace engine::net {
class IWebClient;
}
namespace engine::tasks {
class TaskScheduler;
}
namespace platform {
class IAppAnalyticsSdk;
class IAttributionSdk;
class IDeviceAnalyticsSdk;
class IMediationSdk;
}  // namespace platform

namespace kalden {

// What the layer runs on.
struct LayerEnvironment {
    const engine::Clock* clock = nullptr;
    engine::tasks::TaskScheduler* scheduler = nullptr;
    std::shared_ptr<platform::IMediationSdk> mediation;
    std::shared_ptr<platform::IDeviceAnalyticsSdk> deviceAnalytics;
    std::shared_ptr<platform::IAppAnalyticsSdk> appAnalytics;
    // Null: no connectivity ping.
    std::shared_ptr<engine::net::IWebClient> web;
    std::shared_ptr<ISave> save;
    // Makes the attribution SDK for an api key; empty: the attribution provider stays inert.
    std::function<std::shared_ptr<platform::IAttributionSdk>(const std::string& apiKey)> attribution;
    // Four parts ("1.0.0.1"), appended to placements.
    std::string applicationVersion = "1.0.0.1";
};

// The layer's start-up, before the first scene: settings, the ads facade over its provider,
// the analytics fan-out, the connectivity ping (only with a configured https endpoint), the
// dollar exchange rates (only with configured addresses).
// Everything it makes lives until Shutdown.
class Startup {
public:
    static void OnLoad(const Settings& settings, LayerEnvironment environment);
    // Logs "Kalden Master version: <version>", always.
    static void PrintVersion();
    static const std::string& Version();
    // Drops the layer's state (the end of a run; tests).
    static void Shutdown();
};

}  // namespace kalden
