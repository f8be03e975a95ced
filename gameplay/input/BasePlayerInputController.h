#pragma once

#include <memory>

#include "engine/events/Connection.h"
#include "gameplay/input/BaseInputController.h"
#include "gameplay/input/GameControls.h"

namespace gameplay::input {

// A human's controller: reads the "Player" map once per frame into the model. Owns its
// GameControls and destroys it on Dispose.
class BasePlayerInputController : public BaseInputController {
public:
    // Enables every action; a pointer tap raises the model's PointerClick and releasing the
    // nitro-ad key raises OnNitroAdInput, as the input system reports them.
    BasePlayerInputController(std::shared_ptr<InputProviderModel> inputModel, std::unique_ptr<GameControls> input);
    ~BasePlayerInputController() override;

    // In this order: shoot, pause and jump (each raised at most once a frame), steer,
    // acceleration, handbrake (1 while held, no gate), boost.
    void Tick() override;
    // Unhooks, disables and destroys the wrapper. Repeats are harmless.
    void Dispose() override;

    GameControls& Input() const { return *input_; }
    bool IsDisposed() const { return input_->IsDisposed(); }

private:
    std::unique_ptr<GameControls> input_;
    engine::ConnectionList signals_;
};

}  // namespace gameplay::input
