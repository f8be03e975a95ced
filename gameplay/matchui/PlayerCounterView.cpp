/*
 * Finds the count's label and writes numbers into it; the number is stored first, so Count()
 * answers even when the label is missing.
 */
#include "gameplay/matchui/PlayerCounterView.h"

#include <string>

#include "gameplay/matchui/UiLookup.h"

namespace gameplay::matchui {

void PlayerCounterView::Bind() { text_.Set(RequireWidget<engine::ui::Text>(&Owner(), "Count", "PlayerCounterView")); }

void PlayerCounterView::SetCount(int count) {
    count_ = count;
    if (engine::ui::Text* text = text_.Get()) text->SetText(std::to_string(count));
}

}  // namespace gameplay::matchui
