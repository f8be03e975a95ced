#pragma once

namespace core::sceneswitch {

// The scene's user-interface input; switched off while a full-screen ad is up.
class IUiInputReceiver {
public:
    virtual ~IUiInputReceiver() = default;
    virtual void SetInputEnabled(bool enabled) = 0;
};

}  // namespace core::sceneswitch
