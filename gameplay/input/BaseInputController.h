#pragma once

#include <memory>

#include "engine/di/LifecycleInterfaces.h"
#include "gameplay/input/InputProviderModel.h"

namespace gameplay::input {

// Fills one car's InputProviderModel. The car drives it: Tick each frame and FixedTick each
// physics step while the car is alive, then it copies the model into its vehicle.
class BaseInputController : public engine::di::ITickable,
                            public engine::di::IFixedTickable,
                            public engine::di::IDisposable {
public:
    // Output range of the drivers (the bots clamp their steering to it).
    float MinGasInput = -1.0f;
    float MaxGasInput = 1.0f;
    float MinSteerInput = -1.0f;
    float MaxSteerInput = 1.0f;

    explicit BaseInputController(std::shared_ptr<InputProviderModel> inputModel) : inputModel_(std::move(inputModel)) {}
    ~BaseInputController() override = default;
    BaseInputController(const BaseInputController&) = delete;
    BaseInputController& operator=(const BaseInputController&) = delete;

    void Tick() override {}
    void FixedTick() override {}
    void Dispose() override {}

    // Zeroes steer, acceleration, handbrake, zoom, look and both touch deltas (a dead car
    // must not keep driving); boost and the touch positions stay.
    void ResetInput();

    InputProviderModel& InputModel() const { return *inputModel_; }
    const std::shared_ptr<InputProviderModel>& InputModelPtr() const { return inputModel_; }

private:
    std::shared_ptr<InputProviderModel> inputModel_;
};

}  // namespace gameplay::input
