#pragma once

#include <stdexcept>
#include <string>

namespace engine::nav {

// A navigation build setting out of range; the message names the field and its range.
class NavConfigError : public std::runtime_error {
public:
    explicit NavConfigError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine::nav
