#pragma once

#include "ui/views/BaseUiView.h"

namespace ui::views {

// A full-screen input blocker; its element carries a raycast-target image.
class RaycastBlockerView final : public BaseUiView {};

}  // namespace ui::views
