#pragma once

#include <string>
#include <vector>

#include "platform/IGameAnalytics.h"

namespace platform {

// The desktop stand-in of the analytics services: keeps every event in order, nothing
// leaves the machine. Tests read Events().
class AnalyticsRecorder final : public IGameAnalytics {
public:
    struct Entry {
        std::string name;
        nlohmann::ordered_json parameters;
    };

    void SendEvent(std::string_view name, const nlohmann::ordered_json& parameters) override;

    const std::vector<Entry>& Events() const { return events_; }
    // How many events of that name were sent.
    std::size_t Count(std::string_view name) const;

private:
    std::vector<Entry> events_;
};

}  // namespace platform
