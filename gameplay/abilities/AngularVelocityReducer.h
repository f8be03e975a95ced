#pragma once

#include "engine/scene/Component.h"

namespace engine::world {
class Rigidbody;
}

namespace gameplay::abilities {

// A level tool for scene events: removes a share (0..1) of a body's spin about one of its own
// axes. The body is the one set, else the one on the object (found at start).
class AngularVelocityReducer : public engine::scene::Component {
public:
    void SetBody(engine::world::Rigidbody* body) { rb_ = body; }

    void cancelAngularSpeed_local_X(float amount);
    void cancelAngularSpeed_local_Y(float amount);
    void cancelAngularSpeed_local_Z(float amount);

protected:
    void Start() override;

private:
    void Cancel(int axis, float amount);

    engine::world::Rigidbody* rb_ = nullptr;
};

}  // namespace gameplay::abilities
