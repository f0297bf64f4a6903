// Loading a settings file of many keys: the store's reader is linear in the file's size (the
// time per key stays flat from 10,000 to 1,000,000 keys); the library's insertion-ordered reader,
// shown for contrast at the sizes it can bear, searches the keys before each new one.
// Run: save_load_bench (medians over repetitions are printed as *_median).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/SaveFileReader.h"
#include "persistence/SaveManager.h"
#include "platform/Log.h"
#include "platform/Storage.h"

namespace {
std::string ManyKeys(long count) {
    SaveManager::Json document = SaveManager::Json::object();
    auto& entries = static_cast<std::vector<std::pair<const std::string, SaveManager::Json>>&>(
        document.get_ref<SaveManager::Json::object_t&>());
    for (long i = 0; i < count; ++i) entries.emplace_back("key_" + std::to_string(i), std::to_string(i * 7));
    return document.dump(2);
}

class FileInFolder {
public:
    explicit FileInFolder(const std::string& text) {
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        char pattern[] = "/tmp/fulcrum-load-bench-XXXXXX";
        _dir = mkdtemp(pattern) ? pattern : "/tmp";
        std::ofstream(_dir + "/" + SaveManager::FileName, std::ios::binary) << text;
        Platform::Storage::SetPersistentDataPath(_dir);
    }
    ~FileInFolder() {
        SaveManager::ResetForTests();
        Platform::Storage::SetPersistentDataPath("");
        Platform::Log::SetSink({});
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

private:
    std::string _dir;
};

// The whole start-up read: the file from the disk into the store.
void BM_LoadSettingsFile(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    FileInFolder folder(text);
    for (auto _ : state) {
        SaveManager::ResetForTests();
        const auto& document = SaveManager::LoadJson();
        if (document.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("keys lost");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_LoadSettingsFile)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LibraryOrderedParse(benchmark::State& state) {
    const std::string text = ManyKeys(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Json::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LibraryOrderedParse)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
