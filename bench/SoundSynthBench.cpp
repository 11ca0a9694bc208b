// How long synthesising the game's sounds takes at start-up, and what one sound costs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/SoundDefinitionParser.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundSynth.h"

namespace {

const std::string kSoundsDir = std::string(COGWORK_DEFAULT_CONTENT_DIR) + "/sounds";

void BM_LoadSoundFolder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::SoundLibrary::LoadFolder(kSoundsDir));
}
BENCHMARK(BM_LoadSoundFolder)->Unit(benchmark::kMillisecond);

// Parsing and the search by name happen before the timed loop, so the figures cover only the
// rendering. If several definitions share the name, the last one is rendered, since the search
// doesn't stop at a match.
void RenderOne(benchmark::State& state, const std::string& file, const std::string& name) {
    auto set = engine::SoundDefinitionParser::ParseFile(kSoundsDir + "/" + file);
    // Points into set.sounds, so set has to stay alive and unchanged until the loop ends.
    const engine::SoundDefinition* found = nullptr;
    for (const auto& d : set.sounds)
        if (d.name == name) found = &d;
    if (!found) {
        // The loop must not run after this, because found is still null and would be dereferenced.
        state.SkipWithError(("no sound " + name).c_str());
        return;
    }
    std::size_t frames = 0;
    for (auto _ : state) {
        engine::AudioClip clip = engine::SoundSynth::Render(*found, set.sampleRate);
        frames = clip.frames();
        benchmark::DoNotOptimize(clip.samples().data());
    }
    // Items are audio frames, so the rate reads as frames rendered per second: 10 iterations of a
    // 4410-frame clip count as 44100 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frames));
}

void BM_RenderTick(benchmark::State& state) { RenderOne(state, "sounds.json", "Sound_Tick"); }
BENCHMARK(BM_RenderTick)->Unit(benchmark::kMicrosecond);

void BM_RenderFinish(benchmark::State& state) { RenderOne(state, "sounds.json", "Sound_Finish"); }
BENCHMARK(BM_RenderFinish)->Unit(benchmark::kMillisecond);

void BM_RenderMusic(benchmark::State& state) { RenderOne(state, "music.json", "Music"); }
BENCHMARK(BM_RenderMusic)->Unit(benchmark::kMillisecond);

void BM_ResampleForPitch(benchmark::State& state) {
    auto library = engine::SoundLibrary::LoadFolder(kSoundsDir);
    // The clip is fetched once here, so the loop times the resampling alone.
    auto clip = library.Clip("Sound_Damage");
    for (auto _ : state) benchmark::DoNotOptimize(clip->Resampled(0.73f));
}
BENCHMARK(BM_ResampleForPitch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
