#include "track/day_analysis.h"

#include <cstdlib>

#include "common/file_system.h"

namespace tripdesk::track {

namespace {

// The running sums with Koeficient 1.0 (the default): every step is a whole
// number of units, so the sums are kept as integers. A double adding whole
// numbers below 2^53 gives exactly the same values in any grouping, and the
// integer loop is branch-free: a record that is no fix, or a step of 10 km or
// more, adds 0.
struct WholeSums {
    uint64_t total = 0;
    uint64_t private_total = 0;
    uint32_t max_speed = 0;

    void add(uint32_t w1, uint32_t w2, double) {
        const uint32_t speed = w1_speed(w1);
        const bool fix = is_counted(w1);
        const uint32_t step = w2_distance_units(w2);
        const uint32_t kept = (fix && step < static_cast<uint32_t>(kMaxStepUnits)) ? step : 0;
        total += kept;
        private_total += w1_private(w1) ? kept : 0;
        const uint32_t counted = fix ? speed : 0;
        max_speed = counted > max_speed ? counted : max_speed;
    }
    Tgps_zaznam finish() const {
        return summary_from_sums(static_cast<double>(total), static_cast<double>(private_total),
                                 static_cast<int>(max_speed));
    }
};

// Any other Koeficient: the steps in double, added trip by trip so that the
// day's sums are the sums of its trips' (see analyze_day_bytes).
struct TripSums {
    double total = 0.0;
    double private_total = 0.0;
    uint32_t max_speed = 0;
    TripStarts starts;
    double trip = 0.0;
    bool trip_private = false;

    void close_trip() {
        total += trip;
        if (trip_private) private_total += trip;
        trip = 0.0;
    }
    void add(uint32_t w1, uint32_t w2, double koeficient) {
        if (!is_counted(w1)) return;
        if (starts.starts(w1)) {
            close_trip();
            trip_private = w1_private(w1) != 0;
        }
        double step;
        if (kept_step(w2, koeficient, step)) trip += step;
        const uint32_t speed = w1_speed(w1);
        if (speed > max_speed) max_speed = speed;
    }
    Tgps_zaznam finish() {
        close_trip();
        return summary_from_sums(total, private_total, static_cast<int>(max_speed));
    }
};

// Records `Words` words apart, from byte 32 to the end.
template <int Words, class Sums>
void add_records(const char* p, size_t count, double koeficient, Sums& s) {
    for (size_t i = 0; i < count; ++i, p += Words * 4) s.add(load_le32(p), load_le32(p + 4), koeficient);
}

template <class Sums>
Tgps_zaznam sum_file(std::string_view file_bytes, const DayFileOptions& options) {
    Sums s;
    RecordCursor cursor(file_bytes, options.force20byte);
    const size_t record_bytes = static_cast<size_t>(cursor.record_bytes());
    if (file_bytes.size() > kHeaderBytes && (file_bytes.size() - kHeaderBytes) % record_bytes == 0) {
        // Whole records only (every file the tracker writes): a plain strided loop.
        const size_t count = (file_bytes.size() - kHeaderBytes) / record_bytes;
        const char* records = file_bytes.data() + kHeaderBytes;
        if (cursor.has_key())
            add_records<6>(records, count, options.koeficient, s);
        else
            add_records<5>(records, count, options.koeficient, s);
        return s.finish();
    }
    // A cut or padded file: the cursor applies the partial-record rule.
    RawRecord raw;
    while (cursor.next(raw)) s.add(raw.w1, raw.w2, options.koeficient);
    return s.finish();
}

}  // namespace

Tgps_zaznam analyze_day_bytes(std::string_view file_bytes, const DayFileOptions& options) {
    if (options.koeficient == 1.0) return sum_file<WholeSums>(file_bytes, options);
    return sum_file<TripSums>(file_bytes, options);
}

Tgps_zaznam summary_from_sums(double distance_units, double private_units, int max_speed) {
    Tgps_zaznam z;
    z.Prejd = distance_units / kUnitsPerKm;
    z.PrejdSukr = private_units / kUnitsPerKm;
    z.MaxRych = max_speed;
    if (z.MaxRych > kSpeedWarningAbove) z.Pozn = kSpeedWarning;
    return z;
}

Tgps_zaznam AnalyzeDayFile(const std::string& path, const DayFileOptions& options) {
    return analyze_day_bytes(read_whole_file(path), options);
}

int count_trip_starts(std::string_view file_bytes, const DayFileOptions& options) {
    int count = 0;
    RecordCursor cursor(file_bytes, options.force20byte);
    RawRecord raw;
    while (cursor.next(raw)) count += static_cast<int>(w1_new_trip(raw.w1));
    return count;
}

int CountTripStarts(const std::string& path, const DayFileOptions& options) {
    return count_trip_starts(read_whole_file(path), options);
}

Tgps_record ShiftRecordTime(const Tgps_record& record, int minutes) {
    constexpr int kDay = 24 * 3600;
    const int magnitude = std::abs(minutes);
    const int span = (magnitude / 60) * 3600 + (magnitude % 60) * 60;
    int t = time_of_day(record) + (minutes < 0 ? -span : span);
    t %= kDay;
    if (t < 0) t += kDay;
    Tgps_record shifted = record;
    shifted.Hour = static_cast<uint16_t>(t / 3600);
    shifted.Min = static_cast<uint16_t>((t / 60) % 60);
    shifted.Sec = static_cast<uint16_t>(t % 60);
    return shifted;
}

}  // namespace tripdesk::track
