/*
 * Converts the analytics enums to the texts used as event parameters. An empty optional means the
 * value has no text, which the senders take as the signal to drop the event, so a new enumerator
 * needs a case here before it can be reported.
 */
#include "services/analytics/MatchResultAnalyticText.h"
#include "services/analytics/RewardSource.h"
#include "services/analytics/WindowInteraction.h"

namespace services::analytics {

std::optional<std::string_view> ToAnalyticString(WindowInteraction interaction) {
    switch (interaction) {
        case WindowInteraction::WindowOpen: return "window_open";
        case WindowInteraction::WindowClose: return "window_close";
        case WindowInteraction::Action: return "action";
        // None and the combined value NoAction end up here, since neither is a single reportable
        // interaction.
        default: return std::nullopt;
    }
}

std::optional<std::string_view> RewardSourceText(RewardSource source) {
    // None must be answered before the check below, which treats an empty text as an unknown
    // source and would turn it into nullopt.
    if (source == RewardSource::None) return std::string_view();
    const std::string_view text = core::rewards::ToAnalyticString(source);
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string_view> ToAnalyticString(core::state::MatchResultAnalytic analytic) {
    using core::state::MatchResultAnalytic;
    switch (analytic) {
        case MatchResultAnalytic::Win: return "win";
        case MatchResultAnalytic::Lose: return "lose";
        case MatchResultAnalytic::Leave: return "leave";
        case MatchResultAnalytic::Fall: return "fall";
        case MatchResultAnalytic::Death: return "death";
        case MatchResultAnalytic::GameClosed: return "game_closed";
        default: return std::nullopt;
    }
}

}  // namespace services::analytics
