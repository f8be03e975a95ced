/*
 * Sorts each added controller into per-interface lists once, then lets a life-cycle call walk just
 * its own list. With A and B added in that order, both tickable and only B startable, Tick calls A
 * then B, while Start calls B alone. The lists hold raw pointers, which stay valid because
 * controllers_ shares ownership and never shrinks.
 */
#include "core/scopes/ControllerManager.h"

#include <algorithm>
#include <utility>

#include "engine/tasks/WhenAll.h"

namespace core::scopes {

using namespace engine::di;

ControllerManager& ControllerManager::AddController(std::shared_ptr<IController> controller) {
    if (!controller) return *this;
    // Compares pointers, so two different objects of one type are both kept.
    if (std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end()) return *this;
    // Taken before the move below empties the shared_ptr.
    IController& added = *controller;
    controllers_.push_back(std::move(controller));
    AddIfImplements(added, initializables_);
    AddIfImplements(added, postInitializables_);
    AddIfImplements(added, startables_);
    AddIfImplements(added, asyncStartables_);
    AddIfImplements(added, postStartables_);
    AddIfImplements(added, fixedTickables_);
    AddIfImplements(added, postFixedTickables_);
    AddIfImplements(added, tickables_);
    AddIfImplements(added, postTickables_);
    AddIfImplements(added, lateTickables_);
    AddIfImplements(added, postLateTickables_);
    return *this;
}

// Missed calls are not made up: a controller added after this pass has ended gets no Initialize
// from it.
void ControllerManager::Initialize() {
    CallEach(initializables_, [](IInitializable& c) { c.Initialize(); });
}
void ControllerManager::PostInitialize() {
    CallEach(postInitializables_, [](IPostInitializable& c) { c.PostInitialize(); });
}
void ControllerManager::Start() {
    CallEach(startables_, [](IStartable& c) { c.Start(); });
}

engine::tasks::Task<void> ControllerManager::StartAsync(engine::tasks::CancellationToken cancellation) {
    std::vector<engine::tasks::Task<void>> starts;
    starts.reserve(asyncStartables_.size());
    // Indexed with a fresh size at each step: a StartAsync that adds an asynchronous controller
    // can reallocate the list, and the new one is then started in this pass too.
    for (std::size_t i = 0; i < asyncStartables_.size(); ++i) {
        starts.push_back(asyncStartables_[i]->StartAsync(cancellation));
    }
    co_await engine::tasks::WhenAll(std::move(starts));
}

void ControllerManager::PostStart() {
    CallEach(postStartables_, [](IPostStartable& c) { c.PostStart(); });
}
void ControllerManager::FixedTick() {
    CallEach(fixedTickables_, [](IFixedTickable& c) { c.FixedTick(); });
}
void ControllerManager::PostFixedTick() {
    CallEach(postFixedTickables_, [](IPostFixedTickable& c) { c.PostFixedTick(); });
}
void ControllerManager::Tick() {
    CallEach(tickables_, [](ITickable& c) { c.Tick(); });
}
void ControllerManager::PostTick() {
    CallEach(postTickables_, [](IPostTickable& c) { c.PostTick(); });
}
void ControllerManager::LateTick() {
    CallEach(lateTickables_, [](ILateTickable& c) { c.LateTick(); });
}
void ControllerManager::PostLateTick() {
    CallEach(postLateTickables_, [](IPostLateTickable& c) { c.PostLateTick(); });
}

}  // namespace core::scopes
