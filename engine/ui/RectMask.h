#pragma once

#include "engine/ui/Widget.h"

namespace engine::ui {

// Clips the drawing and the hit tests of the element's children to its rectangle
// (scroll view viewports).
class RectMask : public Widget {};

}  // namespace engine::ui
