/*
 * Writes device-analytics calls to the shared recorder as JSON, keeping text that cannot be used
 * as parameters instead of dropping it. Activation only stores the configuration, and startup
 * parameters are answered within the call. The recorder must not be null.
 */
#include "platform/LocalDeviceAnalytics.h"

namespace platform {

// A repeated call replaces the whole configuration.
void LocalDeviceAnalytics::Activate(const DeviceAnalyticsConfig& config) {
    config_ = config;
    activated_ = true;
}

void LocalDeviceAnalytics::ReportEvent(const std::string& name) { recorder_->Record({kProvider, name, {}}); }

void LocalDeviceAnalytics::ReportEvent(const std::string& name, const std::string& jsonParameters) {
    // The last argument turns parse exceptions off; bad text yields a discarded value, which fails
    // the object test below.
    nlohmann::ordered_json parameters = nlohmann::ordered_json::parse(jsonParameters, nullptr, false);
    // Valid JSON of another kind lands here too: the text [1] is recorded as {"unreadable":
    // "[1]"}.
    if (!parameters.is_object()) parameters = nlohmann::ordered_json{{"unreadable", jsonParameters}};
    recorder_->Record({kProvider, name, std::move(parameters)});
}

void LocalDeviceAnalytics::ReportAdRevenue(const DeviceAdRevenue& r) {
    // The ordered type keeps the fields in the order they are assigned.
    nlohmann::ordered_json p;
    p["amount"] = r.amount;
    p["currency"] = r.currency;
    p["ad_type"] = r.adType;
    p["ad_network"] = r.adNetwork;
    p["ad_unit_id"] = r.adUnitId;
    p["ad_unit_name"] = r.adUnitName;
    p["ad_placement_id"] = r.adPlacementId;
    p["ad_placement_name"] = r.adPlacementName;
    p["precision"] = r.precision;
    p["payload"] = r.payload;
    recorder_->Record({kProvider, "ad_revenue", std::move(p)});
}

void LocalDeviceAnalytics::RequestStartupParams(const std::vector<std::string>& keys,
                                                std::function<void(const std::map<std::string, std::string>&)> answer) {
    // No device identifiers exist here: every parameter answers empty.
    std::map<std::string, std::string> values;
    for (const std::string& key : keys) values[key] = "";
    if (answer) answer(values);
}

void LocalDeviceAnalytics::ReportExternalAttribution(const std::string& source,
                                                     const std::map<std::string, std::string>& attribution) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    p["source"] = source;
    // Starting from an object makes an empty attribution come out as {} and not as null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : attribution) values[key] = value;
    p["attribution"] = std::move(values);
    recorder_->Record({kProvider, "external_attribution", std::move(p)});
}

}  // namespace platform
