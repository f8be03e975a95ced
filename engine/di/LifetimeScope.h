#pragma once

#include <array>
#include <coroutine>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifecycleInterfaces.h"
#include "engine/di/Registration.h"
#include "engine/di/Resolver.h"
#include "engine/events/Connection.h"
#include "engine/tasks/CancellationToken.h"

namespace engine {
class FrameLoop;
}

namespace engine::di {

// A built container. Building runs the build callbacks, creates the entry points and every
// registration exposed as a life-cycle interface (in registration order), then calls
// Initialize and PostInitialize. Start, StartAsync and PostStart run once, at Start();
// per-frame calls before it do nothing. Each life-cycle call is guarded: an exception is
// logged with the type's name and the other calls go on. The scope owns its asynchronous
// starts: they resume through what they wait on (the task scheduler) and are destroyed,
// finished or not, when the scope is disposed (so a start must not dispose its own scope
// synchronously). Disposing (or destroying) the scope disposes its child scopes, then every
// instance it created, in reverse creation order. Main thread only.
class LifetimeScope final : public Resolver, public std::enable_shared_from_this<LifetimeScope> {
public:
    static std::shared_ptr<LifetimeScope> Build(ContainerBuilder builder);
    std::shared_ptr<LifetimeScope> CreateChild(ContainerBuilder builder);

    ~LifetimeScope() override;
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

    // Start, StartAsync and PostStart of everything driven, once; later calls do nothing.
    // AttachTo calls it at the next frame.
    void Start();
    void FixedTick();
    void PostFixedTick();
    void Tick();
    void PostTick();
    void LateTick();
    void PostLateTick();
    void Dispose();

    // Drives this scope from the frame loop's phases until it is disposed. The start runs at
    // the scene-load phase of the next frame, after any pending scene has loaded.
    void AttachTo(FrameLoop& loop);

    bool IsStarted() const { return started_; }
    bool IsDisposed() const { return disposed_; }
    LifetimeScope* Parent() const { return parent_.get(); }

protected:
    std::shared_ptr<void> ResolveUncached(TypeIndex type, const std::string& typeName) override;
    bool IsRegistered(TypeIndex type) const override;

private:
    struct TraceEntry {
        const detail::Registration* registration;
        const LifetimeScope* owner;
    };
    using Trace = std::vector<TraceEntry>;
    struct Created {
        std::shared_ptr<void> instance;
        const detail::Registration* registration;
    };
    struct Driven {
        void* target;
        const std::string* typeName;
    };

    LifetimeScope(std::shared_ptr<LifetimeScope> parent, std::shared_ptr<Trace> trace);

    void Configure(ContainerBuilder builder);
    void RunBuild();
    const detail::Registration* FindLocal(TypeIndex type) const;
    std::shared_ptr<void>& InstanceSlot(const detail::Registration& registration, LifetimeScope*& owner);
    std::shared_ptr<void> GetOrCreate(const detail::Registration& registration, const std::string& requestedName);
    std::string TraceText(const std::string& last) const;

    template <typename Call>
    void RunStep(LifecycleStep step, Call call);
    template <typename Call>
    void RunFramePhase(LifecycleStep step, Call call);
    void RunAsyncStarts();

    std::shared_ptr<LifetimeScope> parent_;
    std::shared_ptr<Trace> trace_;
    std::vector<std::weak_ptr<LifetimeScope>> children_;

    std::vector<detail::Registration> registrations_;
    std::vector<BuildCallback> buildCallbacks_;
    // Type index -> position in registrations_ (the last registration of a type wins), or -1.
    std::vector<int> localByType_;
    // Instances of this scope's registrations, by position.
    std::vector<std::shared_ptr<void>> instances_;
    // This scope's own instances of Scoped registrations found in a parent.
    std::unordered_map<const detail::Registration*, std::shared_ptr<void>> scopedFromParents_;
    std::vector<Created> created_;
    std::array<std::vector<Driven>, kLifecycleStepCount> driven_;

    tasks::CancellationSource cancellation_;
    std::vector<std::coroutine_handle<>> asyncStarts_;
    std::vector<Connection> loopConnections_;
    bool started_ = false;
    bool disposed_ = false;
};

}  // namespace engine::di
