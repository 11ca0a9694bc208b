// How long the pictures of a screen take to make: rasterised from the art (in turn or side by side), or read
// back from the disk cache; and what looking up a frame's pictures costs once they are all made.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"

namespace {

const std::string kArt = std::string(COGWORK_DEFAULT_CONTENT_DIR) + "/art/";

// The start-up screen's pictures at the sizes it draws them.
std::vector<engine::PictureRequest> StartupPictures() {
    static const std::string logo = kArt + "icons/logo_gear.svg", deco = kArt + "icons/deco_gear.svg";
    return {{logo, 300, 300}, {deco, 420, 420}, {deco, 520, 520}};
}

// Four full-screen backgrounds, the largest pictures the game has.
std::vector<engine::PictureRequest> Backgrounds() {
    static const std::vector<std::string> files = {
        kArt + "backgrounds/bg_open_office_1.svg", kArt + "backgrounds/bg_open_office_2.svg",
        kArt + "backgrounds/bg_server_room_1.svg", kArt + "backgrounds/bg_meeting_rooms_2.svg"};
    std::vector<engine::PictureRequest> requests;
    for (const std::string& file : files) requests.push_back({file, 720, 1280});
    return requests;
}

// A software renderer: the upload is a copy, so the figures are the loading's own.
struct Canvas {
    engine::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    ~Canvas() { SDL_DestroyRenderer(renderer); }
};

struct CacheFolder {
    std::filesystem::path path;
    CacheFolder() {
        std::string pattern = "/tmp/cogwork-bench-pictures-XXXXXX";
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~CacheFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void Load(benchmark::State& state, const std::vector<engine::PictureRequest>& requests, bool fromDisk) {
    Canvas canvas;
    CacheFolder folder;
    std::filesystem::path disk = fromDisk ? folder.path : std::filesystem::path();
    if (fromDisk) engine::TextureCache(canvas.renderer, 4096, 64, disk).Prepare(requests);
    std::size_t made = 0;
    for (auto _ : state) {
        engine::TextureCache cache(canvas.renderer, 4096, 64, disk);
        cache.SetWorkers(static_cast<unsigned>(state.range(0)));
        cache.Prepare(requests);
        made = cache.texturesCreated();
        if (fromDisk && cache.readFromDisk() != made) state.SkipWithError("the disk cache missed");
    }
    state.counters["pictures"] = static_cast<double>(made);
}

void BM_StartupPicturesRasterised(benchmark::State& state) { Load(state, StartupPictures(), false); }
BENCHMARK(BM_StartupPicturesRasterised)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_StartupPicturesFromDisk(benchmark::State& state) { Load(state, StartupPictures(), true); }
BENCHMARK(BM_StartupPicturesFromDisk)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_BackgroundsRasterised(benchmark::State& state) { Load(state, Backgrounds(), false); }
BENCHMARK(BM_BackgroundsRasterised)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_BackgroundsFromDisk(benchmark::State& state) { Load(state, Backgrounds(), true); }
BENCHMARK(BM_BackgroundsFromDisk)->ArgName("workers")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// A busy frame's 200 sprites over 20 pictures, all made already: what the look-up before drawing costs.
void BM_FramePicturesAllMade(benchmark::State& state) {
    Canvas canvas;
    engine::TextureCache cache(canvas.renderer, 4096);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kArt + "units"))
        if (entry.path().extension() == ".svg" && files.size() < 20) files.push_back(entry.path().string());
    std::vector<engine::PictureRequest> frame;
    for (int i = 0; i < 200; ++i) frame.push_back({files[i % files.size()], 40.0f + i % 3, 60.0f});
    cache.Prepare(frame);
    for (auto _ : state) cache.Prepare(frame);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_FramePicturesAllMade)->Unit(benchmark::kMicrosecond);

}  // namespace
