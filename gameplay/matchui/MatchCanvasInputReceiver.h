#pragma once

#include "core/sceneswitch/IUiInputReceiver.h"
#include "engine/scene/ObjectHandle.h"

namespace gameplay::matchui {

// The match canvas's pointer raycaster as the scene's interface input: switched off while a
// full-screen ad is up. Harmless once the canvas is gone.
class MatchCanvasInputReceiver final : public core::sceneswitch::IUiInputReceiver {
public:
    explicit MatchCanvasInputReceiver(engine::scene::ObjectHandle canvasObject) : canvasObject_(std::move(canvasObject)) {}

    void SetInputEnabled(bool enabled) override;
    bool InputEnabled() const;

private:
    engine::scene::ObjectHandle canvasObject_;
};

}  // namespace gameplay::matchui
