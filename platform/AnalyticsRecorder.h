#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// One event as an analytics stand-in received it.
struct AnalyticsRecord {
    std::string provider;
    std::string name;
    // An object in the order the parameters came; empty for a plain event.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
};

// Where the analytics stand-ins put what they receive: kept in order in memory, and, when a
// file is given, appended to it as JSON lines {"provider", "name", "parameters"}. Nothing
// leaves the machine. Main thread only.
class AnalyticsRecorder {
public:
    // The optional file in the data folder that switches the JSON-lines log on: an object
    // {"RecordToFile": true}.
    static constexpr const char* kConfigFileName = "analytics_config.json";
    static constexpr const char* kEventsFileName = "analytics_events.jsonl";

    AnalyticsRecorder() = default;
    explicit AnalyticsRecorder(std::filesystem::path eventsFile);
    // Reads the switch from `dataDir`; off when the config file is absent or says no.
    static std::filesystem::path EventsFileFor(const std::filesystem::path& dataDir);

    void Record(AnalyticsRecord record);
    const std::vector<AnalyticsRecord>& Records() const { return records_; }
    // The records of one provider, in order.
    std::vector<AnalyticsRecord> RecordsOf(const std::string& provider) const;
    void Clear() { records_.clear(); }
    bool WritesFile() const { return file_.is_open(); }

private:
    std::vector<AnalyticsRecord> records_;
    std::ofstream file_;
};

}  // namespace platform
