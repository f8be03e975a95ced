#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

enum class WebMethod { Head, Get, Post, Put };

struct WebRequest {
    WebMethod method = WebMethod::Get;
    std::string url;
    // Whole request, seconds.
    double timeoutSeconds = 5.0;
    // Extra header lines (name, value) and, for Post and Put, the body.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // A longer answer fails the request; 0 takes the client's own cap (never exceeded).
    std::size_t maxBodyBytes = 0;
};

struct WebResponse {
    // The transfer finished (any status code); false on time-out, refused connection,
    // certificate failure or a bad address, with `error` saying which.
    bool completed = false;
    long statusCode = 0;
    std::string body;
    std::string error;

    bool Succeeded() const { return completed && statusCode >= 200 && statusCode < 300; }
};

}  // namespace engine::net
