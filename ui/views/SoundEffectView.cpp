/*
 * Routes button clicks into Play, dropping the earlier connection first so rebinding cannot double
 * the sound.
 */
#include "ui/views/SoundEffectView.h"

namespace ui::views {

void ButtonSoundView::BindButton() {
    click_.Disconnect();
    if (auto* button = Owner().GetWidget<engine::ui::Button>()) click_ = button->onClick.Connect([this] { Play(); });
}

}  // namespace ui::views
