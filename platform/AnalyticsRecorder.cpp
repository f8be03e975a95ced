#include "platform/AnalyticsRecorder.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace platform {

void AnalyticsRecorder::SendEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    events_.push_back({std::string(name), parameters});
    spdlog::debug("analytics: {} {}", name, parameters.dump());
}

std::size_t AnalyticsRecorder::Count(std::string_view name) const {
    return static_cast<std::size_t>(
        std::count_if(events_.begin(), events_.end(), [&](const Entry& e) { return e.name == name; }));
}

}  // namespace platform
