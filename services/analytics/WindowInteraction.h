#pragma once

#include <optional>
#include <string_view>

namespace services::analytics {

enum class WindowInteraction { None = 0, WindowOpen = 1, WindowClose = 2, NoAction = 3, Action = 4 };

// "window_open", "window_close", "action"; empty for anything else.
std::optional<std::string_view> ToAnalyticString(WindowInteraction interaction);

}  // namespace services::analytics
