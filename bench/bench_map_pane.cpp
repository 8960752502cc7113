// What the map pane adds to the program's start (the pane made, shown and
// painted once, before any selection), and the pane following a dense day
// (30,000 points read on the pane's loader thread, projected and painted),
// offscreen over Qt.
#include <QApplication>
#include <QImage>

#include <cstdlib>

#include <benchmark/benchmark.h>

#include "map/ui/map_pane.h"
#include "support/fake_shell.h"
#include "synthetic_year.h"

using namespace tripdesk;

namespace {

testing::FakeShell& shell() {
    static testing::FakeShell s("/tmp/");
    s.live_settings.frm_setexp.MapTiles = "none";
    return s;
}

}  // namespace

static void BM_PaneAtStart(benchmark::State& state) {
    for (auto _ : state) {
        MapPane pane(shell());
        pane.resize(420, 500);
        pane.show();
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_PaneAtStart)->Unit(benchmark::kMillisecond);

static void BM_PaneShowsADenseDay(benchmark::State& state) {
    const bench::SyntheticYear& year = bench::synthetic_year();
    for (auto _ : state) {
        MapPane pane(shell());
        pane.resize(420, 500);
        pane.show();
        pane.show_days(year.folder + "/", {year.names.front()});
        while (pane.loading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(pane.grab());
    }
}
BENCHMARK(BM_PaneShowsADenseDay)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
