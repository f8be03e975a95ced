#pragma once

#include <functional>
#include <string>

#include "engine/net/IWebClient.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace kalden {

// The connectivity state the ads state reads every frame. True until a ping says otherwise.
class Network {
public:
    static bool HasConnection();
    static void SetHasConnection(bool connected);

    // Whether `endpoint` may be pinged: https only.
    static bool IsPingEndpoint(const std::string& endpoint);

    // Endless: a HEAD to `endpoint` with a time-out of `cooldownSeconds()`; connected when it
    // completed with a 2xx code; then `cooldownSeconds()` of real time. Ends when cancelled.
    static engine::tasks::Task<void> CheckConnectionRoutine(engine::tasks::TaskScheduler& scheduler,
                                                            std::shared_ptr<engine::net::IWebClient> web,
                                                            std::string endpoint, std::function<int()> cooldownSeconds,
                                                            engine::tasks::CancellationToken token);
};

}  // namespace kalden
