#pragma once

#include <stdexcept>
#include <string>

namespace services::leaderboard {

// The server answered with an error status; `Message` is its error text.
class NakamaApiError : public std::runtime_error {
public:
    NakamaApiError(std::string message, long statusCode)
        : std::runtime_error(message), Message(std::move(message)), StatusCode(statusCode) {}
    std::string Message;
    long StatusCode;
};

// The server could not be reached or its answer could not be read.
class NakamaTransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace services::leaderboard
