#pragma once

#include <functional>

#include "engine/net/WebRequest.h"

namespace engine::net {

// Sends web requests off the main thread; `done` runs on the main loop (the scheduler's
// Tasks phase), never inside Send.
class IWebClient {
public:
    virtual ~IWebClient() = default;
    virtual void Send(WebRequest request, std::function<void(WebResponse)> done) = 0;
};

}  // namespace engine::net
