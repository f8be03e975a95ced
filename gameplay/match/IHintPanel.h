#pragma once

#include "engine/events/Event.h"

namespace gameplay::match {

// The controls hint shown before a match starts.
class IHintPanel {
public:
    virtual ~IHintPanel() = default;
    virtual engine::Event<>& CloseClicked() = 0;
    virtual void ActivateKeyboard() = 0;
    virtual void ActivateMobile() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace gameplay::match
