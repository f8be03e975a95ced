/*
 * Keeps each event in memory and, when a file is open, also writes it there as one line.
 * EventsFileFor returns an empty path when logging is off, and the constructor opens nothing for
 * an empty path, so the result can be passed straight on.
 */
#include "platform/AnalyticsRecorder.h"

#include <spdlog/spdlog.h>

namespace platform {

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path eventsFile) {
    if (eventsFile.empty()) return;
    file_.open(eventsFile, std::ios::app);
    if (!file_) spdlog::warn("analytics: cannot append to {}; events are kept in memory only", eventsFile.string());
}

std::filesystem::path AnalyticsRecorder::EventsFileFor(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return {};
    std::ifstream in(dataDir / kConfigFileName);
    if (!in) return {};
    // With exceptions off, broken JSON gives a discarded value, which the object check below also
    // catches.
    const nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (!config.is_object()) {
        spdlog::warn("analytics: {} is not a JSON object; the events file stays off", kConfigFileName);
        return {};
    }
    auto it = config.find("RecordToFile");
    // Only a real true counts: "true" as a string or the number 1 leaves the log off.
    if (it == config.end() || !it->is_boolean() || !it->get<bool>()) return {};
    return dataDir / kEventsFileName;
}

void AnalyticsRecorder::Record(AnalyticsRecord record) {
    if (file_.is_open()) {
        nlohmann::ordered_json line;
        line["provider"] = record.provider;
        line["name"] = record.name;
        line["parameters"] = record.parameters;
        // Invalid UTF-8 is replaced, where the default handler would throw.
        file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        file_.flush();
    }
    // Moved last, because the lines above still read the record.
    records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsRecorder::RecordsOf(const std::string& provider) const {
    std::vector<AnalyticsRecord> out;
    for (const AnalyticsRecord& r : records_) {
        if (r.provider == provider) out.push_back(r);
    }
    return out;
}

}  // namespace platform
