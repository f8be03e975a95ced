#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "gameplay/match/TriggerZoneView.h"

namespace gameplay::match {

// A group of trigger zones: the TriggerZoneViews on its descendants (the level's fall zones).
class TriggerZonesListView : public engine::scene::Component {
public:
    std::vector<TriggerZoneView*> Zones() const { return GetComponentsInChildren<TriggerZoneView>(true); }
};

}  // namespace gameplay::match
