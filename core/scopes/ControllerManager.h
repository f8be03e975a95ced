#pragma once

#include <memory>
#include <vector>

#include "core/scopes/IController.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace core::scopes {

// Fans one feature's life-cycle calls out to its controllers: one ordered set per
// interface, each call in the order the controllers were added. Nothing is removed; the
// scope, not the manager, disposes the controllers. An exception from a controller stops
// that call for the controllers after it and reaches the caller (the scope logs it); the
// next per-frame call starts again from the first controller.
class ControllerManager {
public:
    // Adds the controller to every set whose interface it implements; a second add of the
    // same controller does nothing. Returns the manager so adds chain.
    ControllerManager& AddController(std::shared_ptr<IController> controller);

    void Initialize();
    void PostInitialize();
    void Start();
    // Starts every asynchronous start in insertion order without waiting in between and
    // completes when all have; the first failure fails the whole. A synchronous throw stops
    // the starting of the rest.
    engine::tasks::Task<void> StartAsync(engine::tasks::CancellationToken cancellation);
    void PostStart();
    void FixedTick();
    void PostFixedTick();
    void Tick();
    void PostTick();
    void LateTick();
    void PostLateTick();

    std::size_t ControllerCount() const { return controllers_.size(); }

private:
    template <typename I>
    static void AddIfImplements(IController& controller, std::vector<I*>& set) {
        if (I* typed = dynamic_cast<I*>(&controller)) set.push_back(typed);
    }
    template <typename I, typename Call>
    static void CallEach(const std::vector<I*>& set, Call call) {
        // Indexing: a controller may add another while the set is walked.
        for (std::size_t i = 0; i < set.size(); ++i) call(*set[i]);
    }

    std::vector<std::shared_ptr<IController>> controllers_;
    std::vector<engine::di::IInitializable*> initializables_;
    std::vector<engine::di::IPostInitializable*> postInitializables_;
    std::vector<engine::di::IStartable*> startables_;
    std::vector<engine::di::IAsyncStartable*> asyncStartables_;
    std::vector<engine::di::IPostStartable*> postStartables_;
    std::vector<engine::di::IFixedTickable*> fixedTickables_;
    std::vector<engine::di::IPostFixedTickable*> postFixedTickables_;
    std::vector<engine::di::ITickable*> tickables_;
    std::vector<engine::di::IPostTickable*> postTickables_;
    std::vector<engine::di::ILateTickable*> lateTickables_;
    std::vector<engine::di::IPostLateTickable*> postLateTickables_;
};

}  // namespace core::scopes
