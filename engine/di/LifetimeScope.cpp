/*
 * Builds a tree of dependency scopes, creates their instances on demand and calls them until
 * disposal. Configure must fill the lookup tables before RunBuild, which creates the eager
 * instances and gathers the call lists that Start and the frame methods walk. A resolve that
 * misses the cache climbs parent_ to find a registration, then GetOrCreate fills one slot and
 * records the instance in created_, the list Dispose walks backwards. All scopes of a tree share
 * one trace_, so a cycle that crosses scopes is still seen.
 */
#include "engine/di/LifetimeScope.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/di/AsyncStartRoot.h"
#include "engine/di/ResolveError.h"
#include "engine/loop/FrameLoop.h"

namespace engine::di {

namespace {

// Call it only from inside a catch block: the bare throw rethrows the exception being handled so
// its type can be told apart, and with none active it would end the program.
void LogFailure(const char* what, const std::string& typeName) {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("{} of {} failed: {}", what, typeName, e.what());
    } catch (...) {
        spdlog::error("{} of {} failed with an unknown exception", what, typeName);
    }
}

}  // namespace

std::shared_ptr<LifetimeScope> LifetimeScope::Build(ContainerBuilder builder) {
    // A shared_ptr owns the scope before RunBuild, because a build callback may call CreateChild,
    // which needs shared_from_this. The constructor is private, so make_shared can't reach it.
    std::shared_ptr<LifetimeScope> scope(new LifetimeScope(nullptr, std::make_shared<Trace>()));
    scope->Configure(std::move(builder));
    scope->RunBuild();
    return scope;
}

std::shared_ptr<LifetimeScope> LifetimeScope::CreateChild(ContainerBuilder builder) {
    if (disposed_) throw ResolveError("Cannot create a child of a disposed scope");
    // The child holds its parent strongly while children_ holds the child weakly, which avoids an
    // ownership cycle. The caller must keep the returned pointer, or the child is destroyed and so
    // disposed.
    std::shared_ptr<LifetimeScope> child(new LifetimeScope(shared_from_this(), trace_));
    std::erase_if(children_, [](const std::weak_ptr<LifetimeScope>& c) { return c.expired(); });
    children_.push_back(child);
    child->Configure(std::move(builder));
    child->RunBuild();
    return child;
}

LifetimeScope::LifetimeScope(std::shared_ptr<LifetimeScope> parent, std::shared_ptr<Trace> trace)
    : parent_(std::move(parent)), trace_(std::move(trace)) {}

LifetimeScope::~LifetimeScope() { Dispose(); }

void LifetimeScope::Configure(ContainerBuilder builder) {
    registrations_ = std::move(builder.registrations_);
    buildCallbacks_ = std::move(builder.buildCallbacks_);
    instances_.resize(registrations_.size());
    for (std::size_t i = 0; i < registrations_.size(); ++i) {
        for (const detail::Exposure& exposure : registrations_[i].exposures) {
            // With an empty table, type 4 grows it to five entries of -1 before entry 4 is set. If
            // positions 0 and 2 expose the same type, 2 overwrites 0.
            if (exposure.type >= localByType_.size()) localByType_.resize(exposure.type + 1, -1);
            localByType_[exposure.type] = static_cast<int>(i);
        }
    }
}

void LifetimeScope::RunBuild() {
    for (BuildCallback& callback : buildCallbacks_) {
        try {
            callback(*this);
        } catch (...) {
            LogFailure("Build callback", "a scope");
        }
    }
    for (std::size_t i = 0; i < registrations_.size(); ++i) {
        const detail::Registration& registration = registrations_[i];
        if (!registration.eager || registration.existing || instances_[i]) continue;
        try {
            GetOrCreate(registration, *registration.typeName);
        } catch (...) {
            LogFailure("Creation", *registration.typeName);
        }
    }
    // A separate pass once creation is over, so calls follow registration order even when creation
    // did not: if registration 0 depends on 3, then 3 is created first but 0 is still called
    // first. A registration whose creation failed is left out.
    for (std::size_t i = 0; i < registrations_.size(); ++i) {
        const detail::Registration& registration = registrations_[i];
        void* instance = registration.existing ? registration.existing.get() : instances_[i].get();
        if (!instance) continue;
        for (std::size_t step = 0; step < kLifecycleStepCount; ++step) {
            // Disposal goes through created_ instead, which gives the reverse creation order it
            // needs.
            if (step == static_cast<std::size_t>(LifecycleStep::Dispose)) continue;
            if (!registration.driven[step] || !registration.lifecycleCasts[step]) continue;
            driven_[step].push_back({registration.lifecycleCasts[step](instance), registration.typeName});
        }
    }
    RunStep(LifecycleStep::Initialize, [](void* t) { static_cast<IInitializable*>(t)->Initialize(); });
    RunStep(LifecycleStep::PostInitialize, [](void* t) { static_cast<IPostInitializable*>(t)->PostInitialize(); });
}

const detail::Registration* LifetimeScope::FindLocal(TypeIndex type) const {
    if (type >= localByType_.size() || localByType_[type] < 0) return nullptr;
    return &registrations_[static_cast<std::size_t>(localByType_[type])];
}

bool LifetimeScope::IsRegistered(TypeIndex type) const {
    for (const LifetimeScope* scope = this; scope; scope = scope->parent_.get()) {
        if (scope->FindLocal(type)) return true;
    }
    return false;
}

std::shared_ptr<void> LifetimeScope::ResolveUncached(TypeIndex type, const std::string& typeName) {
    if (disposed_) throw ResolveError("Cannot resolve " + typeName + ": the scope is disposed");
    LifetimeScope* holder = nullptr;
    const detail::Registration* registration = nullptr;
    for (LifetimeScope* scope = this; scope; scope = scope->parent_.get()) {
        registration = scope->FindLocal(type);
        if (registration) {
            holder = scope;
            break;
        }
    }
    if (!registration) {
        std::string message = "Cannot resolve " + typeName + ": not registered in this scope or its parents";
        if (!trace_->empty()) message += " (resolving " + TraceText(typeName) + ")";
        throw ResolveError(message);
    }

    std::shared_ptr<void> instance;
    if (registration->existing) {
        instance = registration->existing;
    } else if (registration->lifetime == Lifetime::Scoped) {
        // Each scope that asks for a scoped registration owns its own instance.
        instance = GetOrCreate(*registration, typeName);
    } else {
        // The holder, not the asking scope, is passed to the factory, so a shared instance takes
        // its dependencies from the scope that owns it and not from a shorter-lived child.
        instance = holder->GetOrCreate(*registration, typeName);
    }

    detail::SharedCaster cast = nullptr;
    for (const detail::Exposure& exposure : registration->exposures) {
        if (exposure.type == type) cast = exposure.cast;
    }
    std::shared_ptr<void> exposed = cast(instance);
    if (type >= cache_.size()) cache_.resize(type + 1);
    cache_[type] = exposed;
    return exposed;
}

std::shared_ptr<void> LifetimeScope::GetOrCreate(const detail::Registration& registration,
                                                 const std::string& requestedName) {
    std::shared_ptr<void>* slot = nullptr;
    const bool local = !registrations_.empty() && &registration >= registrations_.data() &&
                       &registration < registrations_.data() + registrations_.size();
    // A registration's address gives its position, so the third one maps to slot 2. One from a
    // parent is keyed by address in the map, whose elements stay put when nested resolves add
    // more.
    if (local) {
        slot = &instances_[static_cast<std::size_t>(&registration - registrations_.data())];
    } else {
        slot = &scopedFromParents_[&registration];
    }
    if (*slot) return *slot;

    for (const TraceEntry& entry : *trace_) {
        // An empty slot whose registration is already being built here means a cycle: A needing B
        // needing A is reported as A -> B -> A. The owner is compared too, since parent and child
        // may each be building their own instance of one Scoped registration.
        if (entry.registration == &registration && entry.owner == this) {
            throw ResolveError("Cannot resolve " + requestedName + ": circular dependency " +
                               TraceText(*registration.typeName));
        }
    }
    if (!registration.factory) {
        throw ResolveError("Cannot resolve " + requestedName + ": the instance registered for " +
                           *registration.typeName + " is null");
    }
    trace_->push_back({&registration, this});
    std::shared_ptr<void> instance;
    try {
        instance = registration.factory(*this);
    } catch (...) {
        // Popped on failure too, or the shared trace would report a false cycle on the next
        // attempt.
        trace_->pop_back();
        throw;
    }
    trace_->pop_back();
    if (!instance) throw ResolveError("Cannot resolve " + requestedName + ": the factory of " +
                                      *registration.typeName + " returned null");
    // The slot may have been filled meanwhile only through a cycle, which threw above.
    *slot = instance;
    // A factory's dependencies finish first, so if A needs B the list holds B then A, and Dispose
    // reaches A before B.
    created_.push_back({instance, &registration});
    return instance;
}

std::string LifetimeScope::TraceText(const std::string& last) const {
    std::string text;
    for (const TraceEntry& entry : *trace_) {
        text += *entry.registration->typeName;
        text += " -> ";
    }
    return text + last;
}

template <typename Call>
void LifetimeScope::RunStep(LifecycleStep step, Call call) {
    const char* stepName = LifecycleStepName(step);
    const std::vector<Driven>& entries = driven_[static_cast<std::size_t>(step)];
    // Indexing rather than iterators: a call may dispose this scope, which empties the list.
    for (std::size_t i = 0; i < entries.size() && !disposed_; ++i) {
        // A copy, because the call may clear the list that holds the entry.
        const Driven entry = entries[i];
        try {
            call(entry.target);
        } catch (...) {
            LogFailure(stepName, *entry.typeName);
        }
    }
}

void LifetimeScope::RunAsyncStarts() {
    const std::vector<Driven>& entries = driven_[static_cast<std::size_t>(LifecycleStep::AsyncStart)];
    for (std::size_t i = 0; i < entries.size() && !disposed_; ++i) {
        const Driven entry = entries[i];
        try {
            tasks::Task<void> start = static_cast<IAsyncStartable*>(entry.target)->StartAsync(cancellation_.Token());
            asyncStarts_.push_back(detail::RunAsyncStart(std::move(start), entry.typeName).Handle());
        } catch (...) {
            LogFailure("StartAsync", *entry.typeName);
        }
    }
}

void LifetimeScope::Start() {
    if (started_ || disposed_) return;
    // Set before any call, so a Start made from inside one of them returns at once.
    started_ = true;
    // A callee may release the last outside reference; this one keeps the members valid until the
    // loops end.
    std::shared_ptr<LifetimeScope> keepAlive = shared_from_this();
    RunStep(LifecycleStep::Start, [](void* t) { static_cast<IStartable*>(t)->Start(); });
    RunAsyncStarts();
    RunStep(LifecycleStep::PostStart, [](void* t) { static_cast<IPostStartable*>(t)->PostStart(); });
}

template <typename Call>
void LifetimeScope::RunFramePhase(LifecycleStep step, Call call) {
    // A scope built during a frame waits for its start at the next one.
    if (disposed_ || !started_) return;
    std::shared_ptr<LifetimeScope> keepAlive = shared_from_this();
    RunStep(step, call);
}

// Each frame method runs only this scope's own list; child scopes are not reached from here.
void LifetimeScope::FixedTick() {
    RunFramePhase(LifecycleStep::FixedTick, [](void* t) { static_cast<IFixedTickable*>(t)->FixedTick(); });
}
void LifetimeScope::PostFixedTick() {
    RunFramePhase(LifecycleStep::PostFixedTick, [](void* t) { static_cast<IPostFixedTickable*>(t)->PostFixedTick(); });
}
void LifetimeScope::Tick() {
    RunFramePhase(LifecycleStep::Tick, [](void* t) { static_cast<ITickable*>(t)->Tick(); });
}
void LifetimeScope::PostTick() {
    RunFramePhase(LifecycleStep::PostTick, [](void* t) { static_cast<IPostTickable*>(t)->PostTick(); });
}
void LifetimeScope::LateTick() {
    RunFramePhase(LifecycleStep::LateTick, [](void* t) { static_cast<ILateTickable*>(t)->LateTick(); });
}
void LifetimeScope::PostLateTick() {
    RunFramePhase(LifecycleStep::PostLateTick, [](void* t) { static_cast<IPostLateTickable*>(t)->PostLateTick(); });
}

void LifetimeScope::Dispose() {
    if (disposed_) return;
    // Set first, so nested calls return at once and running steps stop before their next entry.
    disposed_ = true;
    loopConnections_.clear();
    // The token is cancelled while the coroutine frames still exist. Destroying the frames then
    // runs the destructors of their locals, before the instances they may use are disposed.
    cancellation_.Cancel();
    for (std::coroutine_handle<> start : asyncStarts_) start.destroy();
    asyncStarts_.clear();
    // Children go before this scope's instances, since they may be using them. A child already
    // gone fails to lock and is skipped.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (std::shared_ptr<LifetimeScope> child = it->lock()) child->Dispose();
    }
    children_.clear();
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
        // Taken from the registration's full cast table, so a type that implements IDisposable is
        // disposed even if never exposed as it.
        detail::RawCaster cast = it->registration->lifecycleCasts[static_cast<std::size_t>(LifecycleStep::Dispose)];
        if (!cast) continue;
        try {
            static_cast<IDisposable*>(cast(it->instance.get()))->Dispose();
        } catch (...) {
            LogFailure("Dispose", *it->registration->typeName);
        }
    }
    for (std::vector<Driven>& entries : driven_) entries.clear();
    // With these tables emptied, created_ holds the scope's last references.
    cache_.clear();
    scopedFromParents_.clear();
    instances_.clear();
    // Release in reverse creation order too, so destructors run in the same order as Dispose.
    while (!created_.empty()) created_.pop_back();
}

void LifetimeScope::AttachTo(FrameLoop& loop) {
    // The loop callbacks hold the scope weakly, so being attached doesn't keep it alive; locking
    // does so for the length of one call.
    std::weak_ptr<LifetimeScope> weak = weak_from_this();
    auto bind = [&](FramePhase phase, void (LifetimeScope::*method)()) {
        loopConnections_.push_back(loop.Add(phase, [weak, method] {
            if (std::shared_ptr<LifetimeScope> scope = weak.lock()) ((*scope).*method)();
        }));
    };
    bind(FramePhase::SceneLoad, &LifetimeScope::Start);
    bind(FramePhase::FixedTick, &LifetimeScope::FixedTick);
    bind(FramePhase::PostFixedTick, &LifetimeScope::PostFixedTick);
    bind(FramePhase::Tick, &LifetimeScope::Tick);
    bind(FramePhase::PostTick, &LifetimeScope::PostTick);
    bind(FramePhase::LateTick, &LifetimeScope::LateTick);
    bind(FramePhase::PostLateTick, &LifetimeScope::PostLateTick);
}

}  // namespace engine::di
