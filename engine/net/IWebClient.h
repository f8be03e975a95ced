#pragma once

#include <functional>

#include "engine/net/WebRequest.h"

namespace engine::net {

// Web requests answered on the main loop, never inside Send.
class IWebClient {
public:
    virtual ~IWebClient() = default;
    virtual void Send(WebRequest request, std::function<void(const WebResponse&)> done) = 0;
};

}  // namespace engine::net
