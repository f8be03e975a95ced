/*
 * Measures what resolving a service costs in a parent scope with one child: a parent's singleton
 * asked for through the child, a service of the child itself, and building a new child each time.
 * All three start from the same pair of scopes, in which the child's service depends on an
 * interface registered only in the parent.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"

namespace {

using engine::di::ContainerBuilder;
using engine::di::Lifetime;
using engine::di::LifetimeScope;

struct IGlobalService {
    virtual ~IGlobalService() = default;
    virtual int Value() const = 0;
};
struct GlobalService : IGlobalService {
    int Value() const override { return 1; }
};
struct SceneService {
    explicit SceneService(std::shared_ptr<IGlobalService> g) : global(std::move(g)) {}
    std::shared_ptr<IGlobalService> global;
};

struct TwoLevels {
    std::shared_ptr<LifetimeScope> global;
    std::shared_ptr<LifetimeScope> scene;
};

// Both builders are moved from and must not be used afterwards. The type after SceneService names
// its constructor's dependency, which the child can satisfy only through its parent.
TwoLevels MakeTwoLevels() {
    ContainerBuilder root;
    root.Register<GlobalService>(Lifetime::Singleton).As<IGlobalService>();
    TwoLevels scopes;
    scopes.global = LifetimeScope::Build(std::move(root));
    ContainerBuilder child;
    child.Register<SceneService, IGlobalService>(Lifetime::Scoped);
    scopes.scene = scopes.global->CreateChild(std::move(child));
    return scopes;
}

// A registration of the parent, asked for through the child scope: after the first resolve
// it is a vector lookup in the child.
void BM_ResolveParentSingletonThroughChild(benchmark::State& state) {
    TwoLevels scopes = MakeTwoLevels();
    for (auto _ : state) {
        std::shared_ptr<IGlobalService> service = scopes.scene->Resolve<IGlobalService>();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveParentSingletonThroughChild);

// Only the first iteration creates the service; a scoped one is then kept by its scope, so the
// rest measure finding it again.
void BM_ResolveChildScoped(benchmark::State& state) {
    TwoLevels scopes = MakeTwoLevels();
    for (auto _ : state) {
        std::shared_ptr<SceneService> service = scopes.scene->Resolve<SceneService>();
        benchmark::DoNotOptimize(service.get());
    }
}
BENCHMARK(BM_ResolveChildScoped);

// The first resolve: walks to the parent, creates, caches.
void BM_BuildChildAndResolveOnce(benchmark::State& state) {
    // The parent outlives the loop, so its singleton is created once and reused. Each iteration
    // pays for a new child, its SceneService and the destruction of both.
    TwoLevels scopes = MakeTwoLevels();
    for (auto _ : state) {
        ContainerBuilder child;
        child.Register<SceneService, IGlobalService>(Lifetime::Scoped);
        std::shared_ptr<LifetimeScope> scene = scopes.global->CreateChild(std::move(child));
        benchmark::DoNotOptimize(scene->Resolve<SceneService>().get());
    }
}
BENCHMARK(BM_BuildChildAndResolveOnce);

}  // namespace
