// The offline gazetteer: loading the installed index of GeoNames' populated
// places, and 100,000 positions over Central Europe named by their nearest
// town (the tree's search alone, and with the name's text).
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "common/installed_files.h"
#include "geo/gazetteer.h"
#include "geo/town_naming.h"

using namespace tripdesk;

namespace {

constexpr int kQueries = 100000;

const geo::Gazetteer& towns() {
    static const geo::Gazetteer g = geo::Gazetteer::load(installed_files().gazetteer);
    return g;
}

// Positions from the Alps to the Carpathians, the same ones every run.
const std::vector<std::pair<double, double>>& positions() {
    static const std::vector<std::pair<double, double>> p = [] {
        std::mt19937 random(33);
        std::uniform_real_distribution<double> lat(45.5, 51.0), lon(12.0, 22.5);
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < kQueries; ++i) out.emplace_back(lat(random), lon(random));
        return out;
    }();
    return p;
}

void BM_LoadTowns(benchmark::State& state) {
    for (auto _ : state) {
        const geo::Gazetteer g = geo::Gazetteer::load(installed_files().gazetteer);
        benchmark::DoNotOptimize(g.size());
    }
    state.counters["places"] = static_cast<double>(towns().size());
}
BENCHMARK(BM_LoadTowns)->Unit(benchmark::kMillisecond);

void BM_NearestTown100k(benchmark::State& state) {
    const geo::Gazetteer& g = towns();
    int found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& [lat, lon] : positions()) found += g.nearest(lat, lon, geo::kNearTownM).has_value();
    }
    state.counters["within_20_km"] = found;
}
BENCHMARK(BM_NearestTown100k)->Unit(benchmark::kMillisecond);

void BM_TownNames100k(benchmark::State& state) {
    const geo::Gazetteer& g = towns();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& [lat, lon] : positions())
            if (auto name = geo::town_name(g, lat, lon)) bytes += name->size();
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_TownNames100k)->Unit(benchmark::kMillisecond);

}  // namespace
