/*
 * Answers the analytics interface locally and turns each logged event into a JSON record. A
 * dependency check is either answered inside the call or, under Pending, parked until
 * AnswerPendingCheck releases it; both routes end in Answer.
 */
#include "platform/LocalAppAnalytics.h"

namespace platform {

void LocalAppAnalytics::CheckAndFixDependencies(
    std::function<void(std::optional<DependencyStatus>, const std::string&)> done) {
    if (outcome_ == CheckOutcome::Pending) {
        pending_ = std::move(done);
        return;
    }
    Answer(outcome_, done);
}

void LocalAppAnalytics::AnswerPendingCheck(CheckOutcome outcome) {
    // Emptied before the callback runs, so a check started from inside it can park its own
    // callback without losing it.
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (done) Answer(outcome, done);
}

void LocalAppAnalytics::Answer(CheckOutcome outcome,
                               const std::function<void(std::optional<DependencyStatus>, const std::string&)>& done) {
    if (!done) return;
    switch (outcome) {
        case CheckOutcome::Available: done(DependencyStatus::Available, ""); break;
        case CheckOutcome::Unavailable: done(DependencyStatus::Unavailable, ""); break;
        case CheckOutcome::Faulted:
        // Pending is no answer in itself, so releasing a held check with it reports a fault.
        case CheckOutcome::Pending: done(std::nullopt, "the dependency check faulted"); break;
    }
}

void LocalAppAnalytics::LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& parameters) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const AppAnalyticsParameter& parameter : parameters) {
        // The variant's own type is kept, so numbers stay JSON numbers; a repeated name keeps its
        // last value.
        std::visit([&](const auto& value) { p[parameter.name] = value; }, parameter.value);
    }
    recorder_->Record({kProvider, name, std::move(p)});
}

void LocalAppAnalytics::GetAnalyticsInstanceId(std::function<void(const std::string&, const std::string&)> done) {
    if (done) done("local-app-analytics", "");
}

}  // namespace platform
