// What reading a sprite atlas costs the first build of a screen: SpriteFrameCache::addSpriteFramesWithFile
// (the file read, its property list parsed, the frames made) on the largest atlas of each device folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Engine.h"

namespace {

namespace fs = std::filesystem;

void BM_AtlasLoad(benchmark::State& state, const char* folder) {
    const fs::path dir = fs::path(HT_BINARY_DIR) / "resources" / folder;
    std::string largest;
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".plist" && e.file_size() > bytes) {
            bytes = e.file_size();
            largest = e.path().filename().string();
        }
    if (largest.empty()) return state.SkipWithError("no atlas: build the placeholder art first");
    engine::Files::instance().setResourceRoot(dir.string());
    engine::Files::instance().setSearchPaths({});
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    for (auto _ : state) {
        if (!cache.addSpriteFramesWithFile(largest)) return state.SkipWithError("the atlas did not load");
        state.PauseTiming();
        cache.removeAll();
        state.ResumeTiming();
    }
    state.SetLabel(largest);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK_CAPTURE(BM_AtlasLoad, phone, "iPhone")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_AtlasLoad, tablet, "Tablet")->Unit(benchmark::kMicrosecond);

}  // namespace
