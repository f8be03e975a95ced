#pragma once

#include "engine/scene/Component.h"

namespace engine::world {
class WorldLabelComponent;
}
namespace gameplay::car {
class BaseCarView;
class DamageTakerView;
}

namespace gameplay::bots {

// Marks a car object as a bot's and holds its parts: the car, its damage taker and its
// floating name label (null when the car has none).
class BotView final : public engine::scene::Component {
public:
    car::BaseCarView* CarView = nullptr;
    car::DamageTakerView* DamageTaker = nullptr;
    engine::world::WorldLabelComponent* NameTextView = nullptr;
};

}  // namespace gameplay::bots
