#pragma once

#include "gameplay/match/TriggerZoneView.h"

namespace gameplay::match {

// The finish line of a race level.
class FinishZoneView : public TriggerZoneView {
public:
    using TriggerZoneView::TriggerZoneView;
};

}  // namespace gameplay::match
