#pragma once

#include "core/participants/PlayerCounterController.h"
#include "engine/ui/Element.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace gameplay::matchui {

// The HUD's count of cars still in the match: a "Count" label under its element.
class PlayerCounterView final : public engine::ui::Widget, public core::participants::IPlayerCounterView {
public:
    void Bind();
    void SetCount(int count) override;
    int Count() const { return count_; }

private:
    engine::ui::WidgetRef<engine::ui::Text> text_;
    int count_ = 0;
};

}  // namespace gameplay::matchui
