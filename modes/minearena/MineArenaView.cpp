/*
 * Gathers the mines on the first call; the flag, not the list's size, marks that, so an empty
 * result is kept too.
 */
#include "modes/minearena/MineArenaView.h"

#include "engine/scene/GameObject.h"

namespace modes::minearena {

const std::vector<core::modeservices::DamagingObjectView*>& MineArenaView::Mines() {
    if (!gathered_) {
        mines_ = GetComponentsInChildren<core::modeservices::DamagingObjectView>(true);
        gathered_ = true;
    }
    return mines_;
}

}  // namespace modes::minearena
