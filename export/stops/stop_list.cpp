/*
 * Writes a semicolon-separated stop list: a title line, a header, an empty row, then for each
 * selected day file its stop rows followed by an empty row. For each file, DayFileStops walks the
 * records and sums distance and speed. It starts a row at a new trip, at a change of the private
 * flag or at the last record, geocoding the position where the vehicle stood. RunState carries
 * distance, the private flag and the stop position from one file to the next, while stop numbers,
 * times and speed figures restart in each file. The output goes through AtomicFile and is
 * committed after the last file.
 */
#include "export/stops/stop_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/pause_after_output.h"
#include "common/csv_text.h"
#include "common/file_system.h"
#include "track/day_file_walk.h"

namespace tripdesk::stops {

namespace {

constexpr int kSecondsPerDay = 86400;
// IgnoreKrat: a trip shorter than this (0.1 m units, 3 km) makes no stop.
constexpr double kShortTripUnits = 30000.0;
// The address cell of a private stop shows this text instead of a looked-up address, unless
// ignore_private is set.
constexpr const char* kPrivateTrip = "Súkromná jazda !!!";
constexpr const char* kHeader =
    "\"Poradie\";\"Dátum\";\"Začiatok\";\"Koniec\";\"Čas státia\";\"Sekúnd\";\"Čas jazdy\";\"Sekúnd\";"
    "\"Trasa [km]\";\"Sukr. [km]\";\"Priem [km/h]\";\"Max [km/h]\";\"Adresa miesta zastavenia\"";
// Thirteen empty cells, one for each header column; it separates the day files.
constexpr const char* kEmptyRow = "\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\"";

// A clock time of day, as the cells show it.
struct Clock {
    int h = 0, m = 0, s = 0;
    int seconds() const { return h * 3600 + m * 60 + s; }
};

// The time-of-day part of a moment or of a difference (whole days dropped).
Clock clock_of(long long seconds) {
    long long t = seconds % kSecondsPerDay;
    // The remainder is negative for negative values; adding a day maps -60 to 86340, which is
    // 23:59:00.
    if (t < 0) t += kSecondsPerDay;
    return {static_cast<int>(t / 3600), static_cast<int>(t / 60 % 60), static_cast<int>(t % 60)};
}

// The record's date and time in seconds, shifted; the shift may cross midnight.
long long shifted_moment(uint32_t w3, int offset_half_hours) {
    std::tm t{};
    // tm_year counts from 1900, so the calendar year is w3_year + 2002; tm_mon is zero-based.
    // timegm reads the fields as UTC, so only the explicit offset shifts the time: two half hours
    // add 3600 s.
    t.tm_year = static_cast<int>(track::w3_year(w3)) + 102;
    t.tm_mon = track::w3_month_index(w3);
    t.tm_mday = static_cast<int>(track::w3_day(w3));
    return static_cast<long long>(timegm(&t)) + track::w3_time_of_day(w3) + offset_half_hours * 1800LL;
}

// The grid's date cell "15/03/09" as the CSV date "15" + sep + "03" + sep + "2009".
std::string row_date(const std::string& cell, const std::string& sep) {
    // A part beyond the cell's end reads as 0, and the year is taken as 20xx. The cell "15/03/09"
    // gives 15, 03 and 2009.
    auto number = [&](size_t at) { return cell.size() >= at + 2 ? std::atoi(cell.substr(at, 2).c_str()) : 0; };
    return csv_date(number(0), number(3), 2000 + number(6), sep);
}

// Walks one day file and writes its stop rows. What runs across files (the
// row distances, the private flag, the stop position) lives in RunState.
struct RunState {
    // Distance since the last row, already multiplied by koeficient.
    double row_units = 0;
    double private_units = 0;
    // The private bit of the last record, kept across files so that a change at a file boundary
    // still counts.
    uint32_t previous_private = 0;
    // The position whose address the next row shows; 0.0 counts as not set yet.
    double stop_lat = 0.0;
    double stop_lon = 0.0;
};

class DayFileStops {
public:
    DayFileStops(const StopListOptions& o, RunState& run, AtomicFile& out, geo::AddressLookup& lookup,
                 Progress& progress, const StopListRow& row, std::string date_text)
        : o_(o), run_(run), out_(out), lookup_(lookup), progress_(progress), row_(row),
          date_text_(std::move(date_text)) {}

    // A copy of the cursor looks one record ahead, so `step` knows when it has the file's last
    // record.
    void walk(std::string_view bytes) {
        track::RecordCursor cursor(bytes, o_.day_file.force20byte);
        track::RawRecord raw;
        while (cursor.next(raw)) {
            track::RecordCursor rest = cursor;
            track::RawRecord ignored = raw;
            step(raw, !rest.next(ignored));
        }
    }

private:
    void step(const track::RawRecord& raw, bool last_record) {
        const uint32_t speed = track::w1_speed(raw.w1);
        // The first record of a file is a candidate until the file has a row.
        bool candidate = track::w1_new_trip(raw.w1) || rows_in_file_ == 0;
        speed_sum_ += speed;
        ++speed_count_;
        if (speed > max_speed_) max_speed_ = speed;

        // With ignore_short_trips, a new trip less than 3 km after the previous row starts no row.
        // This does not apply while the file has no row yet.
        if (o_.ignore_short_trips && candidate && run_.row_units < kShortTripUnits && rows_in_file_ > 0)
            candidate = false;
        const uint32_t priv = track::w1_private(raw.w1);
        // A change of the private bit always makes a candidate, even after the short-trip rule.
        if (priv != run_.previous_private) candidate = true;
        run_.previous_private = priv;

        // Distance and speed are summed before the sequence and validity checks, so rejected
        // records still count toward the row.
        const double units = track::w2_distance_units_f(raw.w2) * o_.day_file.koeficient;
        run_.row_units += units;
        if (priv) run_.private_units += units;

        const double lat = track::float_from_word(raw.w5);
        const double lon = track::float_from_word(raw.w4);
        if (run_.stop_lat == 0.0) run_.stop_lat = lat;
        if (run_.stop_lon == 0.0) run_.stop_lon = lon;

        const bool in_sequence = sequence_.follows(track::w3_time_of_day(raw.w3));
        // A record out of time sequence or without a valid fix gives no times and does not move
        // the stop position.
        if (!in_sequence || !valid_fix(raw)) return;

        const long long departure = shifted_moment(raw.w3, o_.time_offset_half_hours);
        const Clock departure_clock = clock_of(departure);
        if (candidate || last_record) {
            // The stop runs from the last valid record to this one, and the driving time from the
            // previous row's departure to the last valid record. With the last valid record at
            // 10:00:00 and this one at 10:20:00, the stop is 00:20:00, or 1200 s.
            const Clock stop = clock_of(departure - previous_valid_);
            const Clock driving = clock_of(previous_valid_ - previous_departure_);
            // The last record always writes a row, however short the stop.
            if (stop.seconds() > o_.min_stop_seconds || last_record) {
                write_row(departure_clock, stop, driving, priv);
                previous_departure_ = departure;
            } else {
                // Clearing the flag lets the stop position below follow the moving vehicle.
                candidate = false;  // too short to list: the trip goes on
            }
        }
        // When a row was written, the position stays where the vehicle stood until the next
        // non-candidate record moves it.
        if (!candidate) {
            run_.stop_lat = lat;
            run_.stop_lon = lon;
        }
        // arrival_ is set after write_row, so a row shows the previous valid record's clock as its
        // start.
        arrival_ = departure_clock;
        previous_valid_ = departure;
    }

    bool valid_fix(const track::RawRecord& raw) const {
        // A fix is rejected for a speed above the limit, an impossible clock field, or a date that
        // does not match the day file's name.
        if (track::w1_speed(raw.w1) > static_cast<uint32_t>(track::kMaxValidSpeed)) return false;
        if (track::w3_hour(raw.w3) > 23 || track::w3_minute(raw.w3) > 59 || track::w3_second(raw.w3) > 59)
            return false;
        const track::Tgps_record r = track::decode_record(raw);
        return track::record_matches_file_name(r, row_.file_name);
    }

    std::string real(double value) const { return csv_decimal(value, 2, o_.decimal_separator); }

    void write_row(const Clock& departure, const Clock& stop, const Clock& driving, uint32_t priv) {
        progress_.status(Text(kGeocodingText, date_text_, std::to_string(stop_number_)));
        const std::string address =
            !o_.ignore_private && priv
                ? kPrivateTrip
                : lookup_.address(o_.service_key, o_.geo_delay_ms, run_.stop_lat, run_.stop_lon);
        // The current record was counted before this call, so speed_count_ is at least 1. The
        // average is rounded to the nearest whole number.
        const long average = std::lrint(static_cast<double>(speed_sum_) / speed_count_);
        // %.3d pads the stop number to three digits, so 7 becomes 007.
        std::string line = c_format("%.3d;%s;%.2d:%.2d:%.2d;%.2d:%.2d:%.2d;%.2d:%.2d:%.2d;%d;", stop_number_,
                                    date_text_.c_str(), arrival_.h, arrival_.m, arrival_.s, departure.h,
                                    departure.m, departure.s, stop.h, stop.m, stop.s, stop.seconds());
        line += c_format("%.2d:%.2d:%.2d;%d;", driving.h, driving.m, driving.s, driving.seconds());
        line += real(run_.row_units / track::kUnitsPerKm) + ";" + real(run_.private_units / track::kUnitsPerKm) +
                ";" + c_format("%ld;%u;", average, max_speed_);
        // The address is passed through csv_safe_text and double-quoted; every row ends with CR
        // LF.
        line += "\"" + csv_safe_text(address) + "\"\r\n";
        out_.write(line);

        // Resetting the sums makes each row report only the stretch since the previous row.
        ++stop_number_;
        ++rows_in_file_;
        run_.row_units = 0;
        run_.private_units = 0;
        speed_sum_ = 0;
        speed_count_ = 0;
        max_speed_ = 0;
    }

    const StopListOptions& o_;
    RunState& run_;
    AtomicFile& out_;
    geo::AddressLookup& lookup_;
    Progress& progress_;
    const StopListRow& row_;
    const std::string date_text_;

    // Each day file gets its own DayFileStops, so numbering restarts at 1 in every file.
    int stop_number_ = 1;
    int rows_in_file_ = 0;
    track::TimeSequence sequence_{1};
    long long previous_valid_ = 0;
    long long previous_departure_ = 0;
    Clock arrival_;
    unsigned long long speed_sum_ = 0;
    unsigned long long speed_count_ = 0;
    uint32_t max_speed_ = 0;
};

// The file is there and cannot be replaced: it is locked for writing or
// marked read-only (the owner's write permission taken away).
bool is_write_protected(const std::string& path) {
    struct stat st {};
    // A missing path or a non-regular file counts as not protected, and the list is then written
    // there.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if ((st.st_mode & S_IWUSR) == 0) return true;
    // The file is opened for writing without O_CREAT, so this probe does not create a file; a
    // refusal counts as protected.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

}  // namespace

StopListFileError::StopListFileError()
    : IoError(Text(kStopListFileText)) {}

geo::LookupTally write_stop_list(const std::string& path, const std::string& vehicle, const std::string& folder,
                                 const std::vector<StopListRow>& rows, const StopListOptions& options,
                                 geo::AddressLookup& lookup, Progress& progress) {
    progress.title(kStopListTitle);
    progress.maximum(static_cast<int>(rows.size()));
    // Checked before the parent folder is created or any line is written.
    if (is_write_protected(path)) throw StopListFileError();
    create_parent_folder(path);
    AtomicFile out(path);
    out.write("\"Zoznam zastavení pre vozidlo: " + vehicle + " (" + path + ")\"\r\n");
    out.write(std::string(kHeader) + "\r\n" + kEmptyRow + "\r\n");

    RunState run;
    // Every address lookup goes through GuardedLookup, whose tally gives the asked and failed
    // counts at the end.
    geo::GuardedLookup guarded(lookup);
    track::DayFileWalk day_files(folder, progress);
    for (const auto& row : rows) {
        const std::string date_text = row_date(row.date, options.date_separator);
        const std::string_view bytes = day_files.read(row.file_name);
        // A fresh DayFileStops per row restarts the per-file counters, while `run` carries on.
        DayFileStops(options, run, out, guarded, progress, row, date_text).walk(bytes);
        out.write(std::string(kEmptyRow) + "\r\n");
    }
    out.commit();
    const geo::LookupTally& tally = guarded.tally();
    // When any lookup failed, the final status names the failed count instead of the plain done
    // text.
    progress.status(tally.any_failed() ? Text(kStopListDoneFailedText, failed_lookups_text(tally))
                                       : Text(kStopListDoneText));
    progress.position(static_cast<int>(rows.size()));
    pause_after_output(progress, 400);
    return tally;
}

Text failed_lookups_text(const geo::LookupTally& tally) {
    return Text(kFailedLookupsText, std::to_string(tally.failed), std::to_string(tally.asked), tally.first_problem);
}

}  // namespace tripdesk::stops
