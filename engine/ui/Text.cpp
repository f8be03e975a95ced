/*
 * Orders the best-fit limits and turns a non-empty label into one draw command, which points back
 * to this widget.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Element.h"

namespace engine::ui {

void Text::SetBestFit(bool on, float minSize, float maxSize) {
    bestFit_ = on;
    // Reversed limits collapse to the smaller: min 50 with max 20 gives 20..20. Neither limit
    // falls below 1.
    bestFitMin_ = std::max(1.0f, std::min(minSize, maxSize));
    bestFitMax_ = std::max(bestFitMin_, maxSize);
}

void Text::AppendDraw(DrawContext& context) {
    if (text_.empty()) return;
    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Text;
    command.text = this;
    command.box = Owner().ScreenRect();
    command.color = DrawColor(context.alpha);
    command.fontPixels = fontSize_ * Owner().ScreenScale().y;
    command.clipped = context.clipped;
    command.clip = context.clip;
    context.out.commands.push_back(command);
}

}  // namespace engine::ui
