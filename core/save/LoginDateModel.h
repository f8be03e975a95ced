#pragma once

#include <optional>

#include "engine/events/Event.h"
#include "engine/json/DateTime.h"

namespace core::save {

// The last login date. Start-up overwrites "LastLoginDate" on every run after the first, so
// it hands the value it read before overwriting to this model: the menu's first new-day
// check of a run compares against that value, not against this start's own date.
class LoginDateModel {
public:
    engine::Event<const engine::json::DateTime&> LoginDateUpdated;

    const engine::json::DateTime& LastLoginDate() const { return lastLoginDate_; }
    // Stores and raises LoginDateUpdated, also when unchanged.
    void SetLastLoginDate(const engine::json::DateTime& date) {
        lastLoginDate_ = date;
        LoginDateUpdated(lastLoginDate_);
    }

    void SetPreviousRunLoginDate(std::optional<engine::json::DateTime> date) { previousRunLoginDate_ = date; }
    // The value start-up read before overwriting, once per run; nothing afterwards.
    std::optional<engine::json::DateTime> TakePreviousRunLoginDate() {
        std::optional<engine::json::DateTime> date = previousRunLoginDate_;
        previousRunLoginDate_.reset();
        return date;
    }

private:
    engine::json::DateTime lastLoginDate_;
    std::optional<engine::json::DateTime> previousRunLoginDate_;
};

}  // namespace core::save
