#pragma once

#include <optional>

#include "engine/json/DateTime.h"

namespace core::boot {

// What start-up learned about this launch before it wrote anything, registered in the
// global scope. The menu's login-day check compares against previousLoginDate, the value
// stored before this start overwrote "LastLoginDate".
struct LaunchInfo {
    // No "LastLoginDate" was stored: the menu has never been reached.
    bool firstRun = true;
    // Absent on a first run, and when the stored text was unreadable.
    std::optional<engine::json::DateTime> previousLoginDate;
};

}  // namespace core::boot
