#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace gameplay::bots {

// Collects Validate() findings, each naming the field and its allowed range.
class ConfigProblems {
public:
    explicit ConfigProblems(std::vector<std::string>& out) : out_(out) {}

    template <typename... Args>
    void Add(fmt::format_string<Args...> format, Args&&... args) {
        out_.push_back(fmt::format(format, std::forward<Args>(args)...));
    }
    void CheckNonNegative(std::string_view field, float value) {
        if (!(std::isfinite(value) && value >= 0.0f)) Add("{} = {}: must be a finite number of 0 or more", field, value);
    }
    void CheckRange(std::string_view field, float value, float min, float max) {
        if (!(std::isfinite(value) && value >= min && value <= max)) Add("{} = {}: must be in [{}, {}]", field, value, min, max);
    }
    void CheckFinite(std::string_view field, float value) {
        if (!std::isfinite(value)) Add("{} = {}: must be a finite number", field, value);
    }

private:
    std::vector<std::string>& out_;
};

}  // namespace gameplay::bots
