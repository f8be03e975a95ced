#pragma once

#include <stdexcept>
#include <string>

namespace engine::physics {

// Bad body, collider or layer data. `Field()` names the offending field.
class ConfigurationError : public std::runtime_error {
public:
    ConfigurationError(std::string field, const std::string& message)
        : std::runtime_error(field + ": " + message), field_(std::move(field)) {}

    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

}  // namespace engine::physics
