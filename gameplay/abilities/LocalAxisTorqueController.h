#pragma once

#include <SDL.h>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace engine::input {
class Keyboard;
}
namespace engine::world {
class Rigidbody;
}

namespace gameplay::abilities {

// A level tool: turns a body about the object's up axis while a key is held (left key:
// -torqueAmount, else right key: +torqueAmount, as angular acceleration each physics step).
// Designer fields: "torqueAmount" (10); the keys are Q and E.
class LocalAxisTorqueController : public engine::scene::Component {
public:
    explicit LocalAxisTorqueController(const engine::input::Keyboard* keyboard) : keyboard_(keyboard) {}

    void ReadFields(const nlohmann::json& fields);
    void SetBody(engine::world::Rigidbody* body) { rb_ = body; }

    SDL_Scancode rotateLeftKey = SDL_SCANCODE_Q;
    SDL_Scancode rotateRightKey = SDL_SCANCODE_E;
    float torqueAmount = 10.0f;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    const engine::input::Keyboard* keyboard_;
    engine::world::Rigidbody* rb_ = nullptr;
};

}  // namespace gameplay::abilities
