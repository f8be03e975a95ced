/*
 * Declares an in-process analytics backend whose events go to a shared recorder and whose switches
 * are plain fields read back through getters. The outcome set beforehand decides how a dependency
 * check ends, and a held check needs a second call to finish.
 */
#pragma once

#include <memory>

#include "platform/AnalyticsRecorder.h"
#include "platform/IAppAnalyticsSdk.h"

namespace platform {

// The app-analytics stand-in: records what it receives as provider "Firebase". Its
// dependency check answers "available" at once unless a test scripts otherwise.
class LocalAppAnalytics final : public IAppAnalyticsSdk {
public:
    static constexpr const char* kProvider = "Firebase";
    enum class CheckOutcome { Available, Unavailable, Faulted, Pending };

    // The recorder must not be null: LogEvent uses it without a test.
    explicit LocalAppAnalytics(std::shared_ptr<AnalyticsRecorder> recorder) : recorder_(std::move(recorder)) {}

    void CheckAndFixDependencies(
        std::function<void(std::optional<DependencyStatus>, const std::string&)> done) override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { crashFatal_ = fatal; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collection_ = enabled; }
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) override;
    void GetAnalyticsInstanceId(std::function<void(const std::string&, const std::string&)> done) override;

    // Applies to checks made afterwards; one already held keeps waiting for AnswerPendingCheck.
    void SetCheckOutcome(CheckOutcome outcome) { outcome_ = outcome; }
    // Answers a check held back by Pending.
    void AnswerPendingCheck(CheckOutcome outcome);
    bool CollectionEnabled() const { return collection_; }
    bool CrashReportsFatal() const { return crashFatal_; }

private:
    void Answer(CheckOutcome outcome, const std::function<void(std::optional<DependencyStatus>, const std::string&)>& done);

    std::shared_ptr<AnalyticsRecorder> recorder_;
    CheckOutcome outcome_ = CheckOutcome::Available;
    // Room for one held check: a second one under Pending replaces the first, whose callback then
    // never runs.
    std::function<void(std::optional<DependencyStatus>, const std::string&)> pending_;
    // Kept for the getter; LogEvent records whatever its value.
    bool collection_ = false;
    bool crashFatal_ = false;
};

}  // namespace platform
