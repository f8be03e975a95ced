#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class DependencyStatus { Available, Unavailable };

struct AppAnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The app-analytics service with its crash reporter. Its asynchronous answers come on the
// main thread.
class IAppAnalyticsSdk {
public:
    virtual ~IAppAnalyticsSdk() = default;
    // `status` empty: the check faulted or was cancelled, with `error`.
    virtual void CheckAndFixDependencies(
        std::function<void(std::optional<DependencyStatus> status, const std::string& error)> done) = 0;
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) = 0;
    // Empty id with `error` on failure.
    virtual void GetAnalyticsInstanceId(std::function<void(const std::string& id, const std::string& error)> done) = 0;
};

}  // namespace platform
