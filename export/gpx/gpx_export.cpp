/*
 * Streams the selected day files into one GPX document through an AtomicFile: GpxWriter appends
 * the head, then each day's trips as tracks, then the tail, and export_gpx commits the file only
 * after the tail. Each day's records are split into trips using the journal's merges and splits,
 * and each trip is typed and described from the journal's entry. Output collects in a string that
 * is handed to the file once it reaches 1 << 18 = 262144 bytes and at the end of every day.
 */
#include "export/gpx/gpx_export.h"

#include "common/atomic_file.h"
#include "common/file_extension.h"
#include "common/file_system.h"
#include "export/gpx/gpx_document.h"
#include "track/day_file_names.h"
#include "track/day_file_walk.h"
#include "track/track_points.h"
#include "track/trips.h"

namespace tripdesk::gpx {

namespace {

// Output is handed to the file in pieces of about this size.
constexpr size_t kFlushBytes = 1 << 18;

// Keeps references to the options and the file, which must outlive it; export_gpx calls head, then
// add_day for each file, then tail.
class GpxWriter {
public:
    GpxWriter(const GpxExportOptions& options, AtomicFile& file) : o_(options), file_(file) {}

    void head() { append_document_head(out_, o_.vehicle_label, o_.period); }

    // The tracks of one day file held in memory.
    void add_day(std::string_view file_name, std::string_view bytes) {
        const auto name = track::parse_day_file_name(file_name);
        const std::optional<CalendarDate> day = name ? std::optional(track::date_of(*name)) : std::nullopt;
        // Without a date parsed from the file name, neither regroupings nor journal entries can be
        // looked up, so the trips stay as recorded.
        const auto regrouped = day ? o_.journal_entries.trip_starts.find(*day) : o_.journal_entries.trip_starts.end();
        const std::vector<track::Trip> trips = track::split_trips(
            bytes, o_.day_file,
            regrouped == o_.journal_entries.trip_starts.end() ? track::TripStartOverrides{} : regrouped->second);
        track::RecordCursor cursor(bytes, o_.day_file.force20byte);
        track::TrackPointFilter filter;
        PointWriter points;
        track::RawRecord r;
        size_t next_trip = 0;
        const track::Trip* trip = nullptr;
        const store::TripAnnotation* entry = nullptr;
        bool track_open = false;
        for (size_t index = 0; cursor.next(r); ++index) {
            // Every record takes part in the time-order rule, also outside the written trips.
            const bool point = filter.is_point(r);
            // A record whose index equals the next trip's first record starts that trip, and later
            // points belong to it until the next start. Records before the first trip have no trip
            // and are skipped.
            if (next_trip < trips.size() && index == trips[next_trip].first_record) {
                if (track_open) append_track_tail(out_);
                track_open = false;
                trip = &trips[next_trip++];
                entry = nullptr;
                if (day) {
                    const auto found = o_.journal_entries.values.find({*day, static_cast<int>(trip->record_number)});
                    if (found != o_.journal_entries.values.end()) entry = &found->second;
                }
            }
            if (!point || trip == nullptr) continue;
            // When a journal entry exists, its answer for the recorded flag decides; otherwise the
            // flag recorded in the day file stands.
            const bool is_private = entry ? entry->private_given(trip->recorded_private) : trip->recorded_private;
            if (o_.skip_private && is_private) continue;
            // The track opens at the first kept point, so a trip without points writes nothing and
            // is not counted, and its name comes from that first point's record.
            if (!track_open) {
                append_track_head(out_, track_name(file_name, r.w3, o_.zone), entry ? entry->purpose : std::string(),
                                  is_private);
                track_open = true;
                ++result.tracks;
            }
            points.append(out_, r);
            ++result.points;
            // Checking here stops one long day from growing the buffer much past kFlushBytes.
            if (out_.size() >= kFlushBytes) flush();
        }
        if (track_open) append_track_tail(out_);
        flush();
    }

    void tail() {
        append_document_tail(out_);
        flush();
    }

    GpxExportResult result;

private:
    void flush() {
        file_.write(out_);
        out_.clear();
    }

    const GpxExportOptions& o_;
    AtomicFile& file_;
    std::string out_;
};

}  // namespace

std::string with_gpx_extension(const std::string& name) { return with_extension(name, ".GPX"); }

GpxExportResult export_gpx(const GpxExportOptions& o, Progress& progress) {
    const std::string path = with_gpx_extension(o.output_path);
    progress.title(kGpxExportTitle);
    progress.maximum(static_cast<int>(o.day_files.size()));

    create_parent_folder(path);
    AtomicFile file(path);
    GpxWriter writer(o, file);
    writer.head();
    track::DayFileWalk day_files(o.drive_folder, progress);
    for (const std::string& name : o.day_files) writer.add_day(name, day_files.read(name));
    writer.tail();
    file.commit();
    progress.status(kGpxExportDoneText);
    GpxExportResult result = writer.result;
    result.path = path;
    return result;
}

}  // namespace tripdesk::gpx
