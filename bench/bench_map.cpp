// The map renderer on the synthetic card: a dense day (30,000 points) and a
// dense month (930,000 points) drawn into a 1024x768 picture over tiles
// already decoded, and over tiles read from the disk cache and decoded;
// loading the month's tracks; and `tripdesk map` of a dense day with every
// tile in the cache, as a program.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>

#include "map/map_picture.h"
#include "map/map_renderer.h"
#include "map/map_tile_sources.h"
#include "map/online_tiles.h"
#include "map/tile_cache.h"
#include "support/run_program.h"
#include "support/tile_pack.h"
#include "synthetic_year.h"
#include "track/day_file.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::map;

namespace {

constexpr int kWidth = 1024, kHeight = 768;
// A tile server that is never asked: every tile the benchmarks need is in the cache.
constexpr const char* kTemplate = "https://tiles.invalid/{z}/{x}/{y}.png";

const MapTracks& day_tracks() {
    static const MapTracks t = [] {
        MapTracks tracks;
        add_day(tracks, "010110.GPS", bench::synthetic_day(1, 1), {});
        return tracks;
    }();
    return t;
}

const MapTracks& month_tracks() {
    static const MapTracks t = [] {
        MapTracks tracks;
        for (int d = 1; d <= 31; ++d) add_day(tracks, "day", bench::synthetic_day(d, 1), {});
        return tracks;
    }();
    return t;
}

// A disk cache that holds every tile of the dense day's picture, fresh for years.
const std::string& cache_root() {
    static const std::string root = [] {
        const std::string folder = (fs::temp_directory_path() / ("tripdesk_bench_tiles_" + std::to_string(::getpid()))).string() + "/";
        TileCache cache(folder + "marvek7-tripdesk/tiles/", TileCache::source_name(kTemplate), int64_t{1} << 30);
        const std::string tile = testing::png_tile({0xd9, 0xc2, 0x8f});
        for (const TileKey& k : visible_tiles(fit_view(day_tracks().bounds, kWidth, kHeight)))
            cache.store(k, {tile, "", "", int64_t{1} << 40});
        static const std::string to_remove = folder;
        std::atexit([] { fs::remove_all(to_remove); });
        return folder;
    }();
    return root;
}

std::unique_ptr<TileSource> cached_tiles() {
    OnlineTileOptions o;
    o.url_template = kTemplate;
    o.cache_root = cache_root() + "marvek7-tripdesk/tiles/";
    return std::make_unique<OnlineTiles>(o);
}

void draw(benchmark::State& state, const MapTracks& tracks, bool decode_each_time) {
    const MapView view = fit_view(tracks.bounds, kWidth, kHeight);
    const std::unique_ptr<TileSource> source = cached_tiles();
    TileImages warm;
    warm.fetch(*source, visible_tiles(view));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    for (auto _ : state) {
        TileImages fresh;
        TileImages& images = decode_each_time ? fresh : warm;
        if (decode_each_time) images.fetch(*source, visible_tiles(view));
        cairo_t* cr = cairo_create(surface);
        draw_map(cr, view, tracks, images, {"© OpenStreetMap contributors", ""});
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    cairo_surface_destroy(surface);
}

}  // namespace

static void BM_DenseDayTilesInMemory(benchmark::State& state) { draw(state, day_tracks(), false); }
BENCHMARK(BM_DenseDayTilesInMemory)->Unit(benchmark::kMillisecond);

static void BM_DenseDayTilesFromDiskCache(benchmark::State& state) { draw(state, day_tracks(), true); }
BENCHMARK(BM_DenseDayTilesFromDiskCache)->Unit(benchmark::kMillisecond);

static void BM_DenseMonthTilesFromDiskCache(benchmark::State& state) { draw(state, month_tracks(), true); }
BENCHMARK(BM_DenseMonthTilesFromDiskCache)->Unit(benchmark::kMillisecond);

// Reading and projecting a month of day files from the page cache.
static void BM_LoadDenseMonth(benchmark::State& state) {
    const bench::SyntheticYear& year = bench::synthetic_year();
    const std::vector<std::string> month(year.names.begin(), year.names.begin() + 31);
    NoProgress quiet;
    for (auto _ : state) benchmark::DoNotOptimize(load_map_tracks(year.folder, month, {}, quiet));
}
BENCHMARK(BM_LoadDenseMonth)->Unit(benchmark::kMillisecond);

// `tripdesk map` of the dense day (1 January) as a program, every tile in the cache.
static void BM_TripdeskMapDenseDay(benchmark::State& state) {
    const std::string tripdesk = std::string(TRIPDESK_BIN_DIR) + "/tripdesk";
    if (!fs::exists(tripdesk)) {
        state.SkipWithError("tripdesk is not built");
        return;
    }
    const bench::SyntheticYear& year = bench::synthetic_year();
    const std::string home = cache_root() + "home";
    fs::create_directories(home);
    const std::string out = cache_root() + "day.png";
    for (auto _ : state) {
        const testing::CommandRun r = testing::run_tripdesk(
            {"--home", home, "--set", std::string("FRM_SETEXP.MapTiles=") + kTemplate, "map", year.folder, "--from",
             "2010-01-01", "--to", "2010-01-01", "-o", out},
            {"XDG_CACHE_HOME=" + cache_root()});
        if (r.status != 0) state.SkipWithError(r.err.c_str());
    }
}
BENCHMARK(BM_TripdeskMapDenseDay)->Unit(benchmark::kMillisecond)->UseRealTime();
