/*
 * Starts the mediation SDK unless it already reports itself initialised; without an SDK both
 * methods do nothing.
 */
#include "services/ads/ApplovinServiceInitializer.h"

namespace services::ads {

void ApplovinServiceInitializer::Initialize() {
    if (sdk_ && !sdk_->IsInitialized()) sdk_->Initialize();
}

void ApplovinServiceInitializer::OnEnable() {
    if (sdk_) started_ = sdk_->SdkInitialized.Connect([] {});
}

}  // namespace services::ads
