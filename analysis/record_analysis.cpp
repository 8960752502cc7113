/*
 * Turns a day file's bytes into decoded records, a suspicious flag per record and summary figures,
 * then formats records and figures as grid and label texts. analyze_day_file_records checks the
 * path and reads the file. analyze_records decodes and counts in a single pass. row_cells and
 * figure_captions format the result for the window, and the save code builds its rows through
 * row_cells too. column_headings and column_widths describe the same fifteen columns that RowCells
 * holds.
 */
#include "analysis/record_analysis.h"

#include "common/c_format.h"
#include "common/file_system.h"

#include <cmath>

namespace tripdesk::analysis {

namespace {

// A record with fewer satellites than this counts as an outage.
constexpr int kOutageSats = 4;
// This average satellite count is 100 % signal quality, so averages above it give more than 100 %.
constexpr double kFullSignalSats = 12.0;

}  // namespace

// The array is built once, on the first call, and every caller gets a reference to it.
const RowCells& column_headings() {
    static const RowCells headings = {"Rec",   "Date",  "Time", "Mod",      "Sukr",       "New",
                                      "Tag",   "Sats",  "Crs",  "Speed",    "Trian",      "Alt",
                                      "Latitude", "Longtitude", "Dallas"};
    return headings;
}

std::array<int, kColumnCount> column_widths(int grid_width) {
    static constexpr std::array<double, kColumnCount> kFactors = {0.9, 1.2, 1.1, 0.7, 0.7, 0.7, 0.6, 0.7,
                                                                  0.6, 0.9, 0.8, 0.8, 1.4, 1.4, 1.4};
    std::array<int, kColumnCount> widths{};
    // The grid width less 27 pixels is split into fourteen units, and each column gets its factor
    // of units, rounded to the nearest. The factors add up to 13.9, so the columns fill slightly
    // less than the grid. For a width of 727 a unit is 50, which gives Rec 45 and Date 60.
    const double unit = (grid_width - 27) / 14.0;
    for (int i = 0; i < kColumnCount; ++i) widths[i] = static_cast<int>(std::nearbyint(unit * kFactors[i]));
    return widths;
}

RecordAnalysis analyze_records(std::string_view bytes, const std::string& file_name,
                               const track::DayFileOptions& options) {
    RecordAnalysis a;
    a.file_name = file_name;
    a.file_found = true;
    a.records = track::decode_records(bytes, options);
    track::TimeSequence sequence(0);
    long long sats_sum = 0;
    long long speed_sum = 0;
    Figures& f = a.figures;
    for (const auto& r : a.records) {
        // follows() is called for every record, valid or not. A record is suspicious when the
        // decoder marks it invalid or its time of day does not follow in the sequence.
        const bool in_sequence = sequence.follows(track::time_of_day(r));
        const bool suspicious = !(r.Valid && in_sequence);
        // suspicious stays parallel to records, with one flag at the same index as each record.
        a.suspicious.push_back(suspicious);
        if (suspicious) ++f.suspicious;
        if (r.Sats < kOutageSats) ++f.outages;
        if (r.Speed > f.max_speed) f.max_speed = r.Speed;
        if (r.New == 1) ++f.splits;
        sats_sum += r.Sats;
        speed_sum += r.Speed;
    }
    // The averages use integer division and truncate: 25 satellites over 3 records give
    // average_sats 8. signal_quality keeps the fraction: 25 / 3 / 12 * 100 ≈ 69.44.
    f.records = static_cast<int>(a.records.size());
    // An empty file leaves every average at zero instead of dividing by zero.
    if (f.records > 0) {
        f.signal_quality = (static_cast<double>(sats_sum) / f.records) / kFullSignalSats * 100.0;
        f.average_sats = static_cast<int>(sats_sum / f.records);
        f.average_speed = static_cast<int>(speed_sum / f.records);
    }
    return a;
}

RecordAnalysis analyze_day_file_records(const std::string& path, const std::string& file_name,
                                        const track::DayFileOptions& options) {
    // A missing path or a folder returns file_found false with only the name set, so
    // figure_captions shows "[none]". Read errors propagate to the caller.
    if (!is_file(path)) {
        RecordAnalysis missing;
        missing.file_name = file_name;
        return missing;
    }
    return analyze_records(read_whole_file(path), file_name, options);
}

RowCells row_cells(const track::Tgps_record& r, int index) {
    // Record numbers are 1-based and zero-padded to five digits, so index 0 gives "00001". The
    // date is "DD/MM/YY", a layout that csv_date in the save code slices by position.
    return {c_format("%.5d", index + 1),
            c_format("%.2d/%.2d/%.2d", r.Day, r.Month, track::two_digit_year(r)),
            c_format("%.2d:%.2d:%.2d", r.Hour, r.Min, r.Sec),
            c_format("%d", r.Mod),
            c_format("%d", r.Sukr),
            c_format("%d", r.New),
            c_format("%d", r.Tag),
            c_format("%d", r.Sats),
            c_format("%d", r.Crs),
            c_format("%d", r.Speed),
            c_format("%d", r.Trian),
            c_format("%d", r.Alt),
            c_format("%3.6f", static_cast<double>(r.Lat)),
            c_format("%3.6f", static_cast<double>(r.Lon)),
            r.Dallas};
}

std::array<Text, 6> figure_captions(const RecordAnalysis& a) {
    // When the file was not found, the first label shows "[none]" and the other five are cleared.
    if (!a.file_found) {
        return {Text::plain("[none]"), Text::plain(""), Text::plain(""), Text::plain(""), Text::plain(""),
                Text::plain("")};
    }
    const Figures& f = a.figures;
    // The speed figure is plain text, the same in every language: the maximum km/h with the
    // average in brackets.
    return {Text(kRecordsFigure, a.file_name, std::to_string(f.records)),
            Text(kSuspiciousFigure, std::to_string(f.suspicious)),
            Text(kOutagesFigure, std::to_string(f.outages)),
            Text(kSignalFigure, c_format("%.2f", f.signal_quality), std::to_string(f.average_sats)),
            Text::plain(c_format("%d (%d) km/h", f.max_speed, f.average_speed)),
            Text(kSplitsFigure, std::to_string(f.splits))};
}

std::array<std::string, 6> figure_texts(const RecordAnalysis& a) {
    std::array<std::string, 6> texts;
    const std::array<Text, 6> captions = figure_captions(a);
    for (size_t i = 0; i < texts.size(); ++i) texts[i] = captions[i].slovak();
    return texts;
}

}  // namespace tripdesk::analysis
