#pragma once

namespace engine::host {

// What happens to the application as a whole. The game pauses on FocusLost and Minimized
// and saves on them and on Quitting (raised once, after the last frame).
enum class AppEvent { FocusLost, FocusGained, Minimized, Restored, Quitting };

}  // namespace engine::host
