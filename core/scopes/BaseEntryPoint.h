#pragma once

#include "core/scopes/ControllerManager.h"
#include "engine/di/LifecycleInterfaces.h"

namespace core::scopes {

// The one registered entry point of a feature (register it with RegisterEntryPoint). Its
// constructor receives the feature's controllers by injection and adds them to the manager
// in a fixed order, which is then the order of every call.
class BaseEntryPoint : public engine::di::IInitializable,
                       public engine::di::IPostInitializable,
                       public engine::di::IStartable,
                       public engine::di::IAsyncStartable,
                       public engine::di::IPostStartable,
                       public engine::di::IFixedTickable,
                       public engine::di::IPostFixedTickable,
                       public engine::di::ITickable,
                       public engine::di::IPostTickable,
                       public engine::di::ILateTickable,
                       public engine::di::IPostLateTickable {
public:
    void Initialize() override { controllerManager_.Initialize(); }
    void PostInitialize() override { controllerManager_.PostInitialize(); }
    void Start() override { controllerManager_.Start(); }
    engine::tasks::Task<void> StartAsync(engine::tasks::CancellationToken cancellation) override {
        return controllerManager_.StartAsync(cancellation);
    }
    void PostStart() override { controllerManager_.PostStart(); }
    void FixedTick() override { controllerManager_.FixedTick(); }
    void PostFixedTick() override { controllerManager_.PostFixedTick(); }
    void Tick() override { controllerManager_.Tick(); }
    void PostTick() override { controllerManager_.PostTick(); }
    void LateTick() override { controllerManager_.LateTick(); }
    void PostLateTick() override { controllerManager_.PostLateTick(); }

    ControllerManager& Controllers() { return controllerManager_; }

protected:
    ControllerManager controllerManager_;
};

}  // namespace core::scopes
