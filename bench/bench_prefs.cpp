/*
 * Times single reads and writes of engine::SqlitePrefStore. Each benchmark builds its own
 * BenchStore, so no keys carry over from one to the next. Setup writes sit before the loop over
 * `state` and stay out of the timing.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/PrefStore.h"

namespace {

// A fresh prefs file in its own temp folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ironvale-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
        store_ = std::make_unique<engine::SqlitePrefStore>((dir_ / "prefs.db").string());
    }
    ~BenchStore() {
        // Destroy the store first, while its folder still exists, so the database is not open when
        // its files are deleted.
        store_.reset();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    engine::SqlitePrefStore& operator*() { return *store_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::SqlitePrefStore> store_;
};

void BM_PrefsSqliteSetInt(benchmark::State& state) {
    BenchStore store;
    if (!(*store).ok()) state.SkipWithError("prefs file did not open");
    int i = 0;
    // The value rises on each pass, so no write repeats the number already stored.
    for (auto _ : state) (*store).SetInt("Coin", ++i);
}
BENCHMARK(BM_PrefsSqliteSetInt);

// The game keeps a few dozen keys; writes go to one of them.
void BM_PrefsSqliteSetIntAmongManyKeys(benchmark::State& state) {
    BenchStore store;
    std::string keys[64];
    for (int k = 0; k < 64; ++k) {
        // Names are built up front to keep string building out of the timing.
        keys[k] = "Key" + std::to_string(k);
        (*store).SetInt(keys[k], k);
    }
    // i & 63 wraps over the keys: pass 64 writes Key0 again, now with 64.
    int i = 0;
    for (auto _ : state) {
        (*store).SetInt(keys[i & 63], i);
        ++i;
    }
}
BENCHMARK(BM_PrefsSqliteSetIntAmongManyKeys);

void BM_PrefsSqliteSetString(benchmark::State& state) {
    BenchStore store;
    const std::string value(64, 'v');
    for (auto _ : state) (*store).SetString("Name", value);
}
BENCHMARK(BM_PrefsSqliteSetString);

void BM_PrefsSqliteGetInt(benchmark::State& state) {
    BenchStore store;
    for (int k = 0; k < 64; ++k) (*store).SetInt("Key" + std::to_string(k), k);
    (*store).SetInt("Coin", 300);
    // DoNotOptimize keeps the otherwise unused read alive.
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("Coin", 0));
}
BENCHMARK(BM_PrefsSqliteGetInt);

void BM_PrefsSqliteGetMissingInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("NeverSet", 7));
}
BENCHMARK(BM_PrefsSqliteGetMissingInt);

}  // namespace
