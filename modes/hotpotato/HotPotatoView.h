#pragma once

#include "engine/scene/Component.h"

namespace modes::hotpotato {

// The bomb marker: the object floated over the holder's car.
class HotPotatoView final : public engine::scene::Component {};

}  // namespace modes::hotpotato
