#pragma once

namespace core::scopes {

// Marks a controller: something an entry point hands to its ControllerManager, which drives
// whichever life-cycle interfaces (engine::di) it also implements.
class IController {
public:
    virtual ~IController() = default;
};

}  // namespace core::scopes
