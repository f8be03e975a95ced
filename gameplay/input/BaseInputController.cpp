#include "gameplay/input/BaseInputController.h"

namespace gameplay::input {

void BaseInputController::ResetInput() {
    InputProviderModel& model = *inputModel_;
    // Zero passes every gate, so the gated setters can write it.
    model.SetSteerInput(0.0f);
    model.SetAccelerationInput(0.0f);
    model.SetHandbrakeInput(0.0f);
    model.SetZoomInput(0.0f);
    model.SetLookDelta({});
    model.PrimaryTouchDelta = {};
    model.SecondaryTouchDelta = {};
}

}  // namespace gameplay::input
