// The fleet overview of 50 vehicles over a year: 365 day files of 3,000
// 24-byte records each per vehicle (1.3 GB), every vehicle's days shaped by
// its own seed (bench/synthetic_year.h), in card images of a data folder.
//
// In process: the first report (an empty index: every day file read and
// summarised, the index written), the second (every file from the index),
// against a cat-like loop over the same files. As separate programs: the
// real `tripdesk fleet` (first and second report, with its CPU time and peak
// memory as counters) against the real `cat`.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "child_program.h"
#include "common/atomic_file.h"
#include "common/progress.h"
#include "fleet/fleet_build.h"
#include "store/store.h"
#include "synthetic_year.h"
#include "track/day_file_names.h"

namespace fs = std::filesystem;
using namespace tripdesk;

namespace {

constexpr int kVehicles = 50;
constexpr int kRecords = 3000;

// Shared fixture: the card list, every day file path in the order written, and the sum of their
// sizes, which done() uses as the bytes handled per iteration.
struct FleetYear {
    std::string data_folder;  // with a trailing "/"
    std::vector<fleet::FleetCard> cards;
    std::vector<std::string> files;
    size_t bytes = 0;
};

// Builds the fleet year on first use and returns the same instance afterwards; every benchmark
// below calls it before its timed loop, so writing the files is never measured. The process id in
// the folder name keeps two benchmark runs from sharing a folder.
const FleetYear& fleet_year() {
    static const FleetYear y = [] {
        FleetYear f;
        f.data_folder = (fs::temp_directory_path() / ("tripdesk_bench_fleet_" + std::to_string(::getpid()))).string() + "/";
        // February has 28 days here, so each vehicle gets 365 day files, 50 × 365 = 18,250 in all.
        static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int v = 0; v < kVehicles; ++v) {
            // Labels run from BA-100XY to BA-149XY, one per vehicle.
            const std::string label = "BA-" + std::to_string(100 + v) + "XY";
            const std::string folder = f.data_folder + "_images/" + label + "/";
            fs::create_directories(folder);
            write_file_atomically(folder + "_image.inf", label + "\r\n\r\n\r\n\r\nFAT\r\n");
            f.cards.push_back({label, folder});
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
                    // The shape depends on record count, vehicle index and date, so no two
                    // vehicles get the same days.
                    const std::string bytes =
                        bench::shaped_day(d, m, bench::vehicle_day_shape(kRecords, static_cast<uint32_t>(v), d, m));
                    // The file name takes a two-digit year, e.g. 2010 − 2000 = 10.
                    const std::string path = folder + track::day_file_name(d, m, bench::kSyntheticYear - 2000);
                    write_file_atomically(path, bytes);
                    f.files.push_back(path);
                    f.bytes += bytes.size();
                }
        }
        // atexit takes a plain function pointer, so the lambda cannot capture; the folder path is
        // copied into a static that outlives f and is removed at exit.
        static const std::string to_remove = f.data_folder;
        std::atexit([] { fs::remove_all(to_remove); });
        return f;
    }();
    return y;
}

// Asks for every card over the whole synthetic year, January 1 to December 31. The work-hours
// pattern is dereferenced directly, so it must parse.
fleet::FleetRequest year_request() {
    fleet::FleetRequest request;
    request.cards = fleet_year().cards;
    request.from = CalendarDate{std::chrono::year(bench::kSyntheticYear), std::chrono::January, std::chrono::day(1)};
    request.to = CalendarDate{std::chrono::year(bench::kSyntheticYear), std::chrono::December, std::chrono::day(31)};
    request.zone = TimeZone::load("Europe/Bratislava");
    request.rules.work_hours = *app::WorkHours::parse("Mon-Fri 07:00-18:00");
    return request;
}

// Gives every coordinate the same name, so place lookup costs nothing in the measured runs.
std::string name_place(double, double) { return "miesto"; }

// Reports throughput as iterations times the total size of all day files, even when no file is
// read. This keeps the figures comparable across benchmarks, e.g. 3 iterations × 1.3 GB ≈ 3.9 GB.
void done(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fleet_year().bytes));
}

void BM_FleetFirstReport(benchmark::State& state) {
    const fleet::FleetRequest request = year_request();
    NoProgress progress;
    int read = 0;
    for (auto _ : state) {
        // Deleting and reopening the store outside the timing gives each iteration an empty index.
        state.PauseTiming();
        const std::string folder = fleet_year().data_folder + "first/";
        fs::remove_all(folder);
        fs::create_directories(folder);
        store::Store store = store::Store::open(folder, std::chrono::system_clock::now());
        state.ResumeTiming();
        const fleet::FleetReport report = fleet::build_fleet_report(request, store.db(), name_place, progress);
        read = report.files_read;
        benchmark::DoNotOptimize(report.vehicles.size());
    }
    // Only the last iteration's count is checked; it must equal the 18,250 files written.
    if (read != static_cast<int>(fleet_year().files.size())) state.SkipWithError("not every day file was read");
    done(state);
}

void BM_FleetSecondReport(benchmark::State& state) {
    const fleet::FleetRequest request = year_request();
    NoProgress progress;
    const std::string folder = fleet_year().data_folder + "second/";
    fs::create_directories(folder);
    store::Store store = store::Store::open(folder, std::chrono::system_clock::now());
    // This untimed run writes the index, so the timed runs should read no day file.
    fleet::build_fleet_report(request, store.db(), name_place, progress);  // fills the index
    int read = -1;
    size_t exceptions = 0;
    for (auto _ : state) {
        const fleet::FleetReport report = fleet::build_fleet_report(request, store.db(), name_place, progress);
        read = report.files_read;
        exceptions = report.exceptions.size();
    }
    // A nonzero count means the index did not cover some file.
    if (read != 0) state.SkipWithError("a day file was read again");
    // The exception count from the last iteration is shown next to the timing.
    state.counters["exceptions"] = static_cast<double>(exceptions);
    done(state);
}

// What cat does with each file: open, read through a 128 KiB buffer, close.
void BM_CatLikeRead(benchmark::State& state) {
    std::vector<char> buffer(128 * 1024);
    // Builds the files before the loop so their creation is not timed.
    fleet_year();
    for (auto _ : state) {
        size_t total = 0;
        for (const std::string& path : fleet_year().files) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) throw std::runtime_error("open " + path);
            ssize_t n;
            while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) total += static_cast<size_t>(n);
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
    done(state);
}

// Times one child program per iteration by wall clock, passed on through SetIterationTime; this
// works with UseManualTime in the registrations. The reset path is deleted before the clock
// starts. CPU time is averaged over iterations, while peak memory is the largest seen. If a child
// run throws, the benchmark is skipped and no counters are set.
void time_program(benchmark::State& state, const std::vector<std::string>& args, const std::string& reset = {}) {
    double cpu_ms = 0, peak_mb = 0;
    try {
        for (auto _ : state) {
            if (!reset.empty()) fs::remove_all(reset);
            const auto start = std::chrono::steady_clock::now();
            const bench::ChildUsage usage = bench::run_child(args);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu_ms += usage.cpu_ms;
            peak_mb = std::max(peak_mb, usage.peak_rss_mb);
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["cpu_ms"] = cpu_ms / static_cast<double>(state.iterations());
    state.counters["peak_rss_MB"] = peak_mb;
    done(state);
}

void BM_CatProgram(benchmark::State& state) {
    std::vector<std::string> args{"cat"};
    // cat gets all 18,250 paths on a single command line.
    args.insert(args.end(), fleet_year().files.begin(), fleet_year().files.end());
    time_program(state, args);
}

std::vector<std::string> tripdesk_fleet_args() {
    // --home points at the generated folder, and the 2010 dates span the same year as
    // year_request().
    return {TRIPDESK_BIN_DIR "/tripdesk", "--home", fleet_year().data_folder, "--set",
            "FRM_SETEXP.JournalTimeZone=Europe/Bratislava", "fleet", "--from", "2010-01-01", "--to", "2010-12-31",
            "--offline", "--json"};
}

// Each run starts from a database without the index.
void BM_TripdeskFleetFirstProgram(benchmark::State& state) {
    if (!fs::exists(TRIPDESK_BIN_DIR "/tripdesk")) return state.SkipWithError("tripdesk not built");
    // Removing the database file before each run makes every run build the index from scratch.
    time_program(state, tripdesk_fleet_args(), fleet_year().data_folder + "tripdesk.sqlite");
}

void BM_TripdeskFleetSecondProgram(benchmark::State& state) {
    if (!fs::exists(TRIPDESK_BIN_DIR "/tripdesk")) return state.SkipWithError("tripdesk not built");
    // This untimed run fills the index that the timed runs then reuse.
    bench::run_child(tripdesk_fleet_args());  // fills the index
    time_program(state, tripdesk_fleet_args());
}

// Fixed iteration counts keep the 1.3 GB fixture from being read more often than set here.
BENCHMARK(BM_CatLikeRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FleetFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FleetSecondReport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CatProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TripdeskFleetFirstProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TripdeskFleetSecondProgram)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
