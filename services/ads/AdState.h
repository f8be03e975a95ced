#pragma once

namespace services::ads {

// The banner's state.
enum class AdState { None = 0, ShowingInProgress = 1, Shown = 2, HidingInProgress = 3, Hidden = 4 };

}  // namespace services::ads
