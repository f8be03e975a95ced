#pragma once

#include <cstddef>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine::di {

// The life-cycle calls a scope makes on what it drives. Initialize and PostInitialize run
// right after the build; Start, StartAsync and PostStart once, on the next frame; the
// fixed ticks at every physics step; the ticks and late ticks every frame; Dispose when the
// scope goes, for every instance it created.

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IPostInitializable {
public:
    virtual ~IPostInitializable() = default;
    virtual void PostInitialize() = 0;
};

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    // Run on the scope's task scheduler. `cancellation` is cancelled when the scope is
    // disposed: pass it to every wait, so the task never resumes into a disposed object.
    virtual tasks::Task<void> StartAsync(tasks::CancellationToken cancellation) = 0;
};

class IPostStartable {
public:
    virtual ~IPostStartable() = default;
    virtual void PostStart() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class IPostFixedTickable {
public:
    virtual ~IPostFixedTickable() = default;
    virtual void PostFixedTick() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class IPostTickable {
public:
    virtual ~IPostTickable() = default;
    virtual void PostTick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IPostLateTickable {
public:
    virtual ~IPostLateTickable() = default;
    virtual void PostLateTick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// The steps in the order a scope runs them.
enum class LifecycleStep : std::size_t {
    Initialize,
    PostInitialize,
    Start,
    AsyncStart,
    PostStart,
    FixedTick,
    PostFixedTick,
    Tick,
    PostTick,
    LateTick,
    PostLateTick,
    Dispose,
};
inline constexpr std::size_t kLifecycleStepCount = static_cast<std::size_t>(LifecycleStep::Dispose) + 1;

const char* LifecycleStepName(LifecycleStep step);

template <typename I>
struct LifecycleStepOf;
template <> struct LifecycleStepOf<IInitializable> { static constexpr LifecycleStep value = LifecycleStep::Initialize; };
template <> struct LifecycleStepOf<IPostInitializable> { static constexpr LifecycleStep value = LifecycleStep::PostInitialize; };
template <> struct LifecycleStepOf<IStartable> { static constexpr LifecycleStep value = LifecycleStep::Start; };
template <> struct LifecycleStepOf<IAsyncStartable> { static constexpr LifecycleStep value = LifecycleStep::AsyncStart; };
template <> struct LifecycleStepOf<IPostStartable> { static constexpr LifecycleStep value = LifecycleStep::PostStart; };
template <> struct LifecycleStepOf<IFixedTickable> { static constexpr LifecycleStep value = LifecycleStep::FixedTick; };
template <> struct LifecycleStepOf<IPostFixedTickable> { static constexpr LifecycleStep value = LifecycleStep::PostFixedTick; };
template <> struct LifecycleStepOf<ITickable> { static constexpr LifecycleStep value = LifecycleStep::Tick; };
template <> struct LifecycleStepOf<IPostTickable> { static constexpr LifecycleStep value = LifecycleStep::PostTick; };
template <> struct LifecycleStepOf<ILateTickable> { static constexpr LifecycleStep value = LifecycleStep::LateTick; };
template <> struct LifecycleStepOf<IPostLateTickable> { static constexpr LifecycleStep value = LifecycleStep::PostLateTick; };
template <> struct LifecycleStepOf<IDisposable> { static constexpr LifecycleStep value = LifecycleStep::Dispose; };

template <typename I>
concept LifecycleInterface = requires { LifecycleStepOf<I>::value; };

}  // namespace engine::di
