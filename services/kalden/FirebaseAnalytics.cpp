/*
 * Sends events to the app-analytics SDK once its dependency check has passed. Initialize starts
 * the check and OnChecked takes the answer, then either replays the postponed sends or gives them
 * up. Every send method wraps its SDK call in a closure and hands it to Run, which decides by
 * initialized_ and failed_. After a passed check the instance id is fetched, with a limited number
 * of retries, and given to Analytics.
 */
#include "services/kalden/FirebaseAnalytics.h"

#include <spdlog/fmt/fmt.h>

#include "services/kalden/Analytics.h"

namespace kalden {

namespace {
constexpr AnalyticsProviderType kType = AnalyticsProviderType::Firebase;
}

// SDK callbacks hold only a weak pointer to this flag, so one that arrives after destruction
// returns before it touches the object.
FirebaseAnalytics::~FirebaseAnalytics() { *alive_ = false; }

bool FirebaseAnalytics::Enabled() const {
    return (settings_.EnabledProviders & AnalyticsProviderTypes::Bits(kType)) != 0;
}

void FirebaseAnalytics::Initialize(const AnalyticsSettings& settings) {
    settings_ = settings;
    if (!Enabled() || !sdk_) return;
    std::weak_ptr<bool> alive = alive_;
    sdk_->CheckAndFixDependencies([this, alive](std::optional<platform::DependencyStatus> status, const std::string& error) {
        if (auto a = alive.lock(); a && *a) OnChecked(status, error);
    });
}

// An empty status means the check itself failed, with the reason in error; any status but
// Available also counts as failure. Both cases continue to the block at the end that drops the
// queue.
void FirebaseAnalytics::OnChecked(std::optional<platform::DependencyStatus> status, const std::string& error) {
    if (!status) {
        Analytics::LogError(fmt::format("Firebase dependency check failed: {}", error), kType);
    } else if (*status != platform::DependencyStatus::Available) {
        Analytics::LogError("Could not resolve all Firebase dependencies: Unavailable", kType);
    } else {
        sdk_->SetReportUncaughtExceptionsAsFatal(true);
        sdk_->SetAnalyticsCollectionEnabled(true);
        // Set before the listeners and the queue run, so IsInitialized already answers true and
        // Run stops postponing.
        initialized_ = true;
        OnInitialized();
        while (!postponedActions_.empty()) {
            // Taken off the queue before it runs, so an action is never run twice.
            std::function<void()> action = std::move(postponedActions_.front());
            postponedActions_.pop_front();
            action();
        }
        FetchInstanceId(1);
        return;
    }
    // The check will not pass in this run: what waits would never go out.
    failed_ = true;
    if (!postponedActions_.empty())
        Analytics::LogError(fmt::format("{} queued events dropped", postponedActions_.size()), kType);
    postponedActions_.clear();
}

// Attempts count from 1. With a limit of 3, failures of attempts 1 and 2 ask again straight away,
// and a failure of attempt 3 is logged and ends the fetch.
void FirebaseAnalytics::FetchInstanceId(int attempt) {
    std::weak_ptr<bool> alive = alive_;
    sdk_->GetAnalyticsInstanceId([this, alive, attempt](const std::string& id, const std::string& error) {
        if (auto a = alive.lock(); !a || !*a) return;
        // The id alone decides success; the error text is only logged.
        if (!id.empty()) {
            Analytics::SetFirebaseInstanceId(id);
            Analytics::Log("Firebase Instance Id: " + id, kType);
        } else if (attempt < instanceIdMaxAttempts) {
            Analytics::LogError(
                fmt::format("Firebase instance id fetch failed (attempt {}), retrying: {}", attempt, error), kType);
            FetchInstanceId(attempt + 1);
        } else {
            Analytics::LogError(fmt::format("Firebase instance id fetch failed after {} attempts: {}", attempt, error),
                                kType);
        }
    });
}

// Closures passed here must own copies of their arguments, since they may run long after the
// caller returned. They use sdk_ without a null test because initialized_ turns true only in an
// answer from that SDK.
void FirebaseAnalytics::Run(std::function<void()> action) {
    if (initialized_) action();
    else if (!failed_) postponedActions_.push_back(std::move(action));
}

void FirebaseAnalytics::SendEvent(const std::string& name) {
    Run([this, name] { sdk_->LogEvent(name, {}); });
}

void FirebaseAnalytics::SendEvent(const std::string& name, const std::string& value) {
    Run([this, name, value] { sdk_->LogEvent(name, {{value, std::string()}}); });
}

void FirebaseAnalytics::SendEvent(const std::string& name, const EventValues& values) {
    Run([this, name, values] {
        std::vector<platform::AppAnalyticsParameter> parameters;
        for (const auto& [key, value] : values.items()) parameters.push_back({key, ValueText(value)});
        sdk_->LogEvent(name, parameters);
    });
}

void FirebaseAnalytics::SendAdRevenue(const std::string& name, const AdRevenueData& data) {
    Run([this, name, data] {
        // Going through float rounds the amount to single precision: 0.1 is sent as about
        // 0.100000001.
        const double value = static_cast<double>(static_cast<float>(data.AdRevenue));
        sdk_->LogEvent(name, {{"ad_platform", data.AdNetwork},
                              {"ad_source", data.Placement},
                              {"ad_unit_name", data.AdUnitId},
                              {"ad_format", std::string(AdTypeName(data.AdType))},
                              {"value", value},
                              {"currency", data.Currency}});
    });
}

}  // namespace kalden
