#pragma once

#include "core/boot/IServiceInitializer.h"
#include "engine/scene/Component.h"

namespace services::review {

// The in-app review prompt has nothing to start on the desktop: ready once started.
class GooglePlayReviewServiceInitializer : public engine::scene::Component, public core::boot::IServiceInitializer {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize() override;

private:
    bool initialized_ = false;
};

}  // namespace services::review
