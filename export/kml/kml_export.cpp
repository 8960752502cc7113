/*
 * Builds the KML document for the chosen days: a header with the first day's date, one placemark
 * per day holding its thinned track points, and a footer with the last day's date. Everything goes
 * through an AtomicFile that is committed only after every day is written. Each day file is read
 * through a DayFileWalk, and its placemark is assembled in one reused string before a single
 * write.
 */
#include "export/kml/kml_export.h"

#include "common/atomic_file.h"
#include "common/file_extension.h"
#include "common/file_system.h"
#include "common/number_text.h"
#include "track/day_file_walk.h"

namespace tripdesk::kml {

namespace {

void append_placemark_head(std::string& out, const KmlDay& day) {
    out += "<Placemark>\r\n<TimeStamp>\r\n  <when>";
    out += iso_date_of_day_file(day.file_name);
    out += "</when>\r\n</TimeStamp>\r\n<description>\r\n  Trasa: ";
    out += day.distance_cell;
    out += " \r\n</description>\r\n<name>";
    out += day.file_name;
    out += "</name>\r\n<visibility>1</visibility>\r\n<open>0</open>\r\n<Style>\r\n  <LineStyle>\r\n    <color>";
    out += row_colour(day.grid_row);
    out += "</color>\r\n    <width>4.0</width>\r\n  </LineStyle>\r\n</Style>\r\n<LineString>\r\n"
           "  <extrude>1</extrude>\r\n  <tessellate>1</tessellate>\r\n  <coordinates>\r\n";
}

constexpr const char* kPlacemarkTail = "  </coordinates>\r\n</LineString>\r\n</Placemark>\r\n";

// Appends one coordinates line per record whose leg exceeds the threshold.
int append_points(std::string& out, std::string_view bytes, double threshold, const track::DayFileOptions& o) {
    track::RecordCursor cursor(bytes, o.force20byte);
    track::RawRecord r;
    double leg = 0.0;
    int points = 0;
    while (cursor.next(r)) {
        // leg holds the distance since the last written point, scaled by koeficient; with
        // resolution 50 the threshold is 499, so records are skipped until the sum passes 499,
        // then one line is written and leg starts again at 0. The first record is written only if
        // its own leg already passes.
        leg += track::w2_distance_units_f(r.w2) * o.koeficient;
        if (leg > threshold) {
            out += "  ";
            // KML reads each line as longitude, latitude, altitude; the altitude is always 0.
            append_fixed(out, track::float_from_word(r.w4), 9, 6);
            out += ',';
            append_fixed(out, track::float_from_word(r.w5), 9, 6);
            out += ",0\r\n";
            leg = 0.0;
            ++points;
        }
    }
    return points;
}

}  // namespace

std::string iso_date_of_day_file(std::string_view name) {
    auto part = [&](size_t pos) { return std::string(name.substr(std::min(pos, name.size()), 2)); };
    // 120524.GPS gives 2024-05-12; positions past the end are clamped, so a short name yields
    // empty parts instead of throwing.
    return "20" + part(4) + "-" + part(2) + "-" + part(0);
}

const char* row_colour(int grid_row) {
    static constexpr const char* kColours[3] = {"ffff5500", "ff00aaff", "ff7f00ff"};
    // Adding 3 before the second modulo keeps negative rows in range: row -1 gives index 2, row 4
    // gives 1.
    return kColours[((grid_row % 3) + 3) % 3];
}

std::string with_kml_extension(const std::string& name) {
    return with_extension(name, ".KML");
}

KmlExportResult export_kml(const KmlExportOptions& o, Progress& progress) {
    KmlExportResult result;
    result.path = with_kml_extension(o.output_path);
    result.selection_name = o.selection_name;
    progress.title(kKmlExportTitle);
    progress.maximum(static_cast<int>(o.days.size()));

    create_parent_folder(result.path);
    AtomicFile file(result.path);
    // With no days both dates are empty and the TimeSpan elements are written empty.
    const std::string first_date = o.days.empty() ? std::string() : iso_date_of_day_file(o.days.front().file_name);
    const std::string last_date = o.days.empty() ? std::string() : iso_date_of_day_file(o.days.back().file_name);
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "<kml xmlns=\"http://earth.google.com/kml/2.0\">\r\n"
               "<Document>\r\n<TimeSpan><begin>" + first_date + "</begin></TimeSpan>\r\n");

    const double threshold = o.resolution_m * 10.0 - 1.0;
    track::DayFileWalk day_files(o.drive_folder, progress);
    std::string chunk;
    for (const auto& day : o.days) {
        const std::string_view bytes = day_files.read(day.file_name);
        chunk.clear();
        append_placemark_head(chunk, day);
        result.points += append_points(chunk, bytes, threshold, o.day_file);
        chunk += kPlacemarkTail;
        file.write(chunk);
    }
    file.write("<TimeSpan><end>" + last_date + "</end></TimeSpan>\r\n</Document>\r\n</kml>\r\n");
    file.commit();
    progress.status(kKmlExportDoneText);
    return result;
}

}  // namespace tripdesk::kml
