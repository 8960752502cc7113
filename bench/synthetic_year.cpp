/*
 * Builds synthetic day files through DayFileWriter. shaped_day encodes one record every two
 * seconds from a DayShape, and synthetic_day fixes the shape used for the shared card.
 * vehicle_day_shape derives a repeatable shape per vehicle and date from a seed. synthetic_year
 * writes a year of synthetic_day files once, into a folder named after the process id, which an
 * exit handler removes.
 */
#include "synthetic_year.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/atomic_file.h"
#include "track/day_file_writer.h"

namespace fs = std::filesystem;

namespace tripdesk::bench {

std::string shaped_day(int day, int month, const DayShape& shape) {
    track::DayFileWriter w(track::kMarkerWithKey);
    for (int i = 0; i < shape.records; ++i) {
        // Seconds since midnight; with start_s 3600, record 100 falls at 3800 s, which is
        // 01:03:20.
        const int t = shape.start_s + 2 * i;
        const bool fast = i >= shape.fast_from && i < shape.fast_to;
        track::RawRecord r;
        // A trip starts at record 0 and at every trip_every-th record after it; the private flag
        // holds strictly between private_from and private_to, so neither bound is private.
        r.w1 = track::encode_status(3, i % shape.trip_every == 0, fast ? 140 : 50, (i / 10) % 360, 8,
                                    i > shape.private_from && i < shape.private_to, 0);
        r.w2 = track::encode_distance(200, fast ? 389 : 139);
        // The year is passed as an offset from 2002, so 2010 goes in as 8.
        r.w3 = track::encode_time(kSyntheticYear - 2002, month, day, t / 3600, (t / 60) % 60, t % 60);
        // Each record moves 0.00001 degree east and north, so the route runs north-east from (lon,
        // lat).
        r.w4 = track::word_from_float(shape.lon + 0.00001f * i);
        r.w5 = track::word_from_float(shape.lat + 0.00001f * i);
        r.key = shape.key;
        w.add(r);
    }
    return w.bytes();
}

std::string synthetic_day(int day, int month) {
    // The shape's fields in order: 30,000 records from 01:00, a trip every 3,000, private between
    // 20,000 and 24,000, and no fast stretch.
    return shaped_day(day, month, {kRecordsPerDay, 3600, 3000, 20000, 24000, 0, 0, 17.0f, 48.0f, 0x00563412});
}

DayShape vehicle_day_shape(int records, uint32_t seed, int day, int month) {
    // A small generator of its own, so each vehicle's days are the same on every run.
    uint32_t x = seed * 2654435761u + static_cast<uint32_t>(month * 31 + day) * 40503u + 1u;
    // An xorshift32 step, whose result is reduced modulo range, so range must be above zero.
    const auto next = [&x](uint32_t range) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return static_cast<int>(x % range);
    };
    DayShape shape;
    shape.records = records;
    // next(4 * 3600) gives 0 to 14,399, so a day starts between 05:00:00 and 08:59:59.
    shape.start_s = 5 * 3600 + next(4 * 3600);
    shape.trip_every = 300 + next(700);
    // private_to and fast_to may run past the last record; the stretch then just ends with the
    // day.
    shape.private_from = next(static_cast<uint32_t>(records));
    shape.private_to = shape.private_from + next(600);
    shape.fast_from = next(static_cast<uint32_t>(records));
    shape.fast_to = shape.fast_from + next(90);
    // Longitude from 16.9 to 18.899 and latitude from 47.8 to 48.599, in steps of 0.001.
    shape.lon = 16.9f + 0.001f * static_cast<float>(next(2000));
    shape.lat = 47.8f + 0.001f * static_cast<float>(next(800));
    shape.key = 0x00110000u + seed % 40;  // forty drivers share the vehicles
    return shape;
}

const SyntheticYear& synthetic_year() {
    static const SyntheticYear y = [] {
        SyntheticYear s;
        s.folder = (fs::temp_directory_path() / ("tripdesk_bench_year_" + std::to_string(::getpid()))).string();
        fs::create_directories(s.folder);
        // February has 28 days, as in 2010, which gives 365 files.
        static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= kMonthDays[m - 1]; ++d) {
                // day_file_name takes the two-digit year, 10 for 2010.
                const std::string name = track::day_file_name(d, m, kSyntheticYear - 2000);
                const std::string bytes = synthetic_day(d, m);
                write_file_atomically(s.folder + "/" + name, bytes);
                s.names.push_back(name);
                s.bytes += bytes.size();
            }
        }
        // The path is kept in its own static, made before the handler is
        // registered, so it still exists when the handler runs at exit (this
        // year's object is destroyed before then).
        static const std::string to_remove = s.folder;
        std::atexit([] { fs::remove_all(to_remove); });
        return s;
    }();
    return y;
}

}  // namespace tripdesk::bench
