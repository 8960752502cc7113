// The GPX export of one month of the synthetic dense year (31 day files of
// 30,000 records each) side by side with GPSBabel converting the same points
// from NMEA to GPX in the same run, and the export's peak heap for a month
// and for a selection twelve times as long.
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/progress.h"
#include "export/gpx/gpx_export.h"
#include "synthetic_year.h"
#include "track/day_file.h"
#include "track/track_points.h"

namespace fs = std::filesystem;
using namespace tripdesk;

// ---- heap use -------------------------------------------------------------
// Every allocation of the program is counted, so a benchmark can tell the
// highest amount of memory in use while it runs.

namespace {
// heap_in_use is the sum of the usable sizes of live blocks from operator new, and heap_peak is
// the highest value that sum has reached since a benchmark last reset it.
std::atomic<size_t> heap_in_use{0};
std::atomic<size_t> heap_peak{0};

// The usable size can be larger than the size asked for, so this counts what malloc really handed
// out. On a failed exchange, compare_exchange_weak reloads peak, so the loop also ends once
// another thread has raised the peak to at least now.
void count_allocation(void* p) {
    const size_t now = heap_in_use += malloc_usable_size(p);
    size_t peak = heap_peak.load();
    while (now > peak && !heap_peak.compare_exchange_weak(peak, now)) {
    }
}
}  // namespace

// The replacements pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
    // malloc(0) may return null, which would be taken as a failure; asking for one byte avoids
    // that.
    void* p = std::malloc(n ? n : 1);
    if (p == nullptr) throw std::bad_alloc();
    count_allocation(p);
    return p;
}
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    // The same usable size that count_allocation added is taken away here, and it must be read
    // before free gives the block back.
    heap_in_use -= malloc_usable_size(p);
    std::free(p);
}
// Sized deletes go through the same path, so they lower the count too.
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace {

// The month is January, with 31 day files.
constexpr int kMonth = 1;
constexpr int kMonthDays = 31;

// ---- the month and the same points as NMEA ---------------------------------

void append_nmea_sentence(std::string& out, const std::string& body) {
    // The NMEA checksum is the XOR of every byte between '$' and '*', written as two uppercase hex
    // digits. For the body "AB" that is 0x41^0x42 = 0x03, so the tail is "*03\r\n".
    unsigned char sum = 0;
    for (const char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    out += '$';
    out += body;
    out += tail;
}

// Degrees as NMEA's (d)ddmm.mmmmm and hemisphere.
std::string nmea_angle(double degrees, int degree_digits, char positive, char negative) {
    // For 48.1 with two degree digits, whole is 48 and the minutes are 0.1*60 = 6.0, giving
    // "4806.00000,N". %08.5f pads the minutes to two integer digits.
    const double magnitude = std::fabs(degrees);
    const int whole = static_cast<int>(magnitude);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%08.5f,%c", degree_digits, whole, (magnitude - whole) * 60.0,
                  degrees < 0 ? negative : positive);
    return text;
}

// One $GPRMC sentence per point the GPX export writes.
void append_nmea_points(std::string& out, std::string_view day_file) {
    // The same filter decides which records count as points, so both tools get the same points.
    // The speed is divided by 1.852, the kilometres in a nautical mile, because RMC speed is in
    // knots.
    track::RecordCursor cursor(day_file, false);
    track::TrackPointFilter filter;
    track::RawRecord r;
    while (cursor.next(r)) {
        if (!filter.is_point(r)) continue;
        char body[160];
        std::snprintf(body, sizeof body, "GPRMC,%02u%02u%02u.00,A,%s,%s,%.1f,%u,%02u%02u%02u,,,A",
                      track::w3_hour(r.w3), track::w3_minute(r.w3), track::w3_second(r.w3),
                      nmea_angle(track::float_from_word(r.w5), 2, 'N', 'S').c_str(),
                      nmea_angle(track::float_from_word(r.w4), 3, 'E', 'W').c_str(), track::w1_speed(r.w1) / 1.852,
                      track::w1_course(r.w1), track::w3_day(r.w3), track::w3_month(r.w3), track::w3_year(r.w3) + 2);
        append_nmea_sentence(out, body);
    }
}

// folder is a per-process temp folder, days holds the day-file names inside it, and bytes is their
// total size.
struct Month {
    std::string folder;
    std::vector<std::string> days;
    std::string nmea_path;
    size_t bytes = 0;
};

// This is built once, on first use. The folder name carries the pid so that parallel runs don't
// collide. to_remove is static because atexit takes only a lambda that captures nothing.
const Month& month() {
    static const Month m = [] {
        Month s;
        s.folder = (fs::temp_directory_path() / ("tripdesk_bench_gpx_" + std::to_string(::getpid()))).string();
        fs::create_directories(s.folder + "/out");
        std::string nmea;
        for (int d = 1; d <= kMonthDays; ++d) {
            const std::string name = track::day_file_name(d, kMonth, bench::kSyntheticYear - 2000);
            const std::string bytes = bench::synthetic_day(d, kMonth);
            write_file_atomically(s.folder + "/" + name, bytes);
            s.days.push_back(name);
            s.bytes += bytes.size();
            append_nmea_points(nmea, bytes);
        }
        s.nmea_path = s.folder + "/month.nmea";
        write_file_atomically(s.nmea_path, nmea);
        static const std::string to_remove = s.folder;
        std::atexit([] { fs::remove_all(to_remove); });
        return s;
    }();
    return m;
}

gpx::GpxExportOptions month_options(int repeat) {
    const Month& m = month();
    gpx::GpxExportOptions o;
    o.drive_folder = m.folder;
    // With repeat 12, the same 31 names are listed 12 times, 372 entries in all.
    for (int i = 0; i < repeat; ++i) o.day_files.insert(o.day_files.end(), m.days.begin(), m.days.end());
    o.vehicle_label = "BA-123AB";
    o.period = "od 01-01-10 do 31-01-10";
    o.output_path = m.folder + "/out/month.GPX";
    return o;
}

// The export's mean wall time of this run, for the comparison with GPSBabel.
double export_seconds = 0.0;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The mean time is kept in export_seconds for BM_GpsbabelNmeaToGpxMonth, which is registered after
// this one. If this benchmark is filtered out, that ratio is not reported.
void BM_GpxExportMonth(benchmark::State& state) {
    const gpx::GpxExportOptions o = month_options(1);
    NoProgress progress;
    gpx::GpxExportResult result;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        result = gpx::export_gpx(o, progress);
        const double s = seconds_since(start);
        state.SetIterationTime(s);
        total += s;
    }
    export_seconds = total / static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(result.points);
    state.counters["tracks"] = result.tracks;
    state.counters["out_MB"] = static_cast<double>(fs::file_size(result.path)) / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * month().bytes));
}

void BM_GpsbabelNmeaToGpxMonth(benchmark::State& state) {
    const Month& m = month();
    const std::string out = m.folder + "/out/gpsbabel.gpx";
    const std::string command = "gpsbabel -i nmea -f '" + m.nmea_path + "' -o gpx,gpxver=1.1 -F '" + out + "'";
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A nonzero status (gpsbabel missing or failing) skips the benchmark, leaving no timing.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("gpsbabel failed (is it installed?)");
            return;
        }
        const double s = seconds_since(start);
        state.SetIterationTime(s);
        total += s;
    }
    const std::string gpx = read_whole_file(out);
    size_t points = 0;
    // Points are counted as occurrences of "<trkpt " in the output.
    for (size_t at = gpx.find("<trkpt "); at != std::string::npos; at = gpx.find("<trkpt ", at + 1)) ++points;
    state.counters["points"] = static_cast<double>(points);
    state.counters["out_MB"] = static_cast<double>(gpx.size()) / 1e6;
    // Values above 1 mean the export was faster. For example, gpsbabel at 2.0 s against the export
    // at 0.5 s gives 4.
    if (export_seconds > 0.0)
        state.counters["export_faster_x"] = total / static_cast<double>(state.iterations()) / export_seconds;
}

// Peak heap while exporting 31 days, and 372 days (the month twelve times).
void BM_GpxExportHeap(benchmark::State& state) {
    const gpx::GpxExportOptions o = month_options(static_cast<int>(state.range(0)));
    NoProgress progress;
    size_t peak = 0;
    for (auto _ : state) {
        // The peak is reset to the current use, so only the growth during this export is measured.
        // The result's own allocations are included.
        const size_t before = heap_in_use.load();
        heap_peak = before;
        benchmark::DoNotOptimize(gpx::export_gpx(o, progress));
        peak = heap_peak.load() - before;
    }
    state.counters["days"] = static_cast<double>(o.day_files.size());
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
}

BENCHMARK(BM_GpxExportMonth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GpsbabelNmeaToGpxMonth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
// Args 1 and 12 export 31 and 372 days.
BENCHMARK(BM_GpxExportHeap)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
