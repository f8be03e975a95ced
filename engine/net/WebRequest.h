#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class WebMethod { Get, Head, Post, Put };

struct WebRequest {
    WebMethod method = WebMethod::Get;
    // http or https only; redirects are not followed.
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Whole request, connect included.
    double timeoutSeconds = 10.0;
    // A longer answer fails the request instead of growing without bound.
    std::size_t maxBodyBytes = 64 * 1024;
};

struct WebResponse {
    // The exchange happened (any status); false for no connection, a time-out, a TLS
    // failure or a body over the cap, with `error` saying which.
    bool completed = false;
    long statusCode = 0;
    std::string body;
    std::string error;

    bool Succeeded() const { return completed && statusCode >= 200 && statusCode < 300; }
};

}  // namespace engine::net
