#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One Save of 100 changed int keys on a WAL store in the temp folder, the size of a
// quest-progress flush plus a currency change.
void BM_SaveOfHundredChangedKeys(benchmark::State& state) {
    std::string folder = "cp_store_bench_";
    folder += std::to_string(getpid());
    const auto dir = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(dir);
    auto store = engine::store::PreferenceStore::Open(dir / engine::store::PreferenceStore::kDefaultFileName);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) {
        keys.emplace_back("DailyQuestCurrentStageProgress_");
        keys.back() += std::to_string(i);
    }
    std::int32_t generation = 0;
    for (auto _ : state) {
        ++generation;
        for (const std::string& key : keys) store->SetInt(key, generation);
        if (!store->Save()) state.SkipWithError("Save failed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOfHundredChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
