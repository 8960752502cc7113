// The card scan of a synthetic year (365 day files of 30,000 24-byte records
// each, 263 MB) against `cat` reading the same files from the page cache.
//
// In process: scan_card (what the main window and `tripdesk scan` run)
// against a cat-like loop (open, read in 128 KiB chunks, close). As separate
// programs: the real `tripdesk scan` against the real `cat`, timed by wall
// clock; their CPU time (user + system of the child) is the counter cpu_ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/card_scan.h"
#include "common/progress.h"
#include "child_program.h"
#include "synthetic_year.h"

namespace fs = std::filesystem;
using namespace tripdesk;

namespace {

const bench::SyntheticYear& year() { return bench::synthetic_year(); }

void done(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * year().bytes));
}

void BM_ScanCard(benchmark::State& state) {
    app::ScanRequest request;
    request.folder = year().folder;
    request.year = bench::kSyntheticYear;
    request.month = 6;
    NoProgress progress;
    size_t rows = 0;
    year();
    for (auto _ : state) {
        const app::CardScanResult result = app::scan_card(request, progress);
        rows = result.rows.size();
        benchmark::DoNotOptimize(result.total_km);
    }
    if (rows != year().names.size()) state.SkipWithError("the scan did not list every day");
    done(state);
}

// What cat does with each file: open, read through a 128 KiB buffer, close.
void BM_CatLikeRead(benchmark::State& state) {
    std::vector<char> buffer(128 * 1024);
    year();  // written before the clock runs
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& name : year().names) {
            const int fd = ::open((year().folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) throw std::runtime_error("open " + name);
            ssize_t n;
            while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += static_cast<size_t>(n);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
    done(state);
}

void time_program(benchmark::State& state, const std::vector<std::string>& args) {
    double cpu_ms = 0;
    try {
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            cpu_ms += bench::run_child(args).cpu_ms;
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
    done(state);
}

void BM_CatProgram(benchmark::State& state) {
    std::vector<std::string> args{"cat"};
    for (const std::string& name : year().names) args.push_back(year().folder + "/" + name);
    time_program(state, args);
}

void BM_TripdeskScanProgram(benchmark::State& state) {
    if (!fs::exists(TRIPDESK_BIN_DIR "/tripdesk")) {
        state.SkipWithError("tripdesk not built");
        return;
    }
    const std::string home = year().folder + "_home";
    fs::create_directories(home);
    time_program(state, {TRIPDESK_BIN_DIR "/tripdesk", "--home", home, "scan", year().folder, "--date", "2010-06-01"});
    fs::remove_all(home);
}

BENCHMARK(BM_CatLikeRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanCard)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CatProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_TripdeskScanProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
