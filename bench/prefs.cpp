// Secure preference reads once their values are decrypted and cached, and the cost of one Save
// of a batch of 20 writes (plain or sealed), each against a store in a temporary folder.
#include "AllocationCounter.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SecurePrefs.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* PASSWORD = "bench password";
constexpr const char* SALT = "bench salt";

// A store in a fresh temporary folder, removed afterwards.
struct TempStore {
    fs::path folder = fs::temp_directory_path() / ("brimble-prefs-bench-" + std::to_string(getpid()));
    TempStore() {
        engine::Log::SetEcho(false);
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~TempStore() { fs::remove_all(folder); }
    std::string Path() const { return (folder / "prefs.sqlite").string(); }
};

// A store and its secure layer, opened and initialised.
struct OpenStore {
    explicit OpenStore(const std::string& path) : prefs(path), secure(prefs) { secure.Init(PASSWORD, SALT); }
    engine::Prefs prefs;
    engine::SecurePrefs secure;
};

std::vector<std::string> Keys(const char* prefix, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

void BM_SecureReadsOf100Keys(benchmark::State& state) {
    TempStore temp;
    auto keys = Keys("secure key ", 100);
    {
        engine::Prefs prefs(temp.Path());
        engine::SecurePrefs secure(prefs);
        secure.Init(PASSWORD, SALT);
        for (size_t i = 0; i < keys.size(); ++i) secure.SetInt(keys[i], int(i));
        prefs.Save();
    }
    engine::Prefs prefs(temp.Path());
    engine::SecurePrefs secure(prefs);
    secure.Init(PASSWORD, SALT);
    for (const auto& k : keys) benchmark::DoNotOptimize(secure.GetInt(k)); // warm-up: decrypt once
    bench::AllocationScope allocations;
    int64_t reads = 0;
    for (auto _ : state) {
        int sum = 0;
        for (const auto& k : keys) sum += secure.GetInt(k);
        benchmark::DoNotOptimize(sum);
        reads += int64_t(keys.size());
    }
    state.counters["allocs_per_read"] = double(allocations.Count()) / double(reads);
    state.SetItemsProcessed(reads);
}
BENCHMARK(BM_SecureReadsOf100Keys);

// Arg 0: plain writes; arg 1: sealed writes (the sealing happens at Set, inside the timing).
void BM_SaveOf20Writes(benchmark::State& state) {
    TempStore temp;
    auto keys = Keys("key ", 20);
    OpenStore store(temp.Path());
    auto& [prefs, secure] = store;
    bool sealed = state.range(0) == 1;
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (const auto& k : keys) sealed ? secure.SetInt(k, n) : prefs.SetInt(k, n);
        if (!prefs.Save()) state.SkipWithError("Save failed");
    }
}
BENCHMARK(BM_SaveOf20Writes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
