/*
 * Renders a journal::Journal for the command line in two forms. journal_json builds one JSON
 * object by concatenating strings, trip by trip, then the totals, the odometer bounds and a tally
 * of missing fields. journal_lines joins each trip's table cells and note with " | " and ends with
 * the totals text. Small helpers let absent optional values print as null.
 */
#include "cli/cli_journal_output.h"

#include "cli/cli_json.h"
#include "common/c_format.h"
#include "journal/journal_cells.h"
#include "journal/journal_closing.h"
#include "journal/journal_profile.h"

namespace tripdesk::cli {

namespace {

// Format must return std::string; the literal "null" converts to that type in the conditional.
template <class T, class Format>
std::string or_null(const std::optional<T>& value, Format format) {
    return value ? format(*value) : "null";
}

// Seconds since midnight as a quoted HH:MM:SS, with %.2d padding to two digits: 45296 gives
// "12:34:56".
std::string clock_text(int seconds) {
    return json_string(c_format("%.2d:%.2d:%.2d", seconds / 3600, seconds / 60 % 60, seconds % 60));
}

// Gives or_null a formatter for optional texts.
std::string json_text(const std::string& text) { return json_string(text); }

std::string date_text(const CalendarDate& date) { return json_string(iso_date(date)); }

}  // namespace

std::string journal_json(const journal::Journal& j) {
    std::string out = "{\"vehicle\":" + json_string(j.vehicle) + ",\"from\":" + json_string(iso_date(j.from)) +
                      ",\"to\":" + json_string(iso_date(j.to)) + ",\"trips\":[";
    for (size_t i = 0; i < j.trips.size(); ++i) {
        const journal::JournalTrip& t = j.trips[i];
        if (i > 0) out += ',';
        // A trip without seq prints null; km() and category() are computed from the trip, and
        // corrections are given only as a count.
        out += "{\"seq\":" + (t.seq ? std::to_string(*t.seq) : std::string("null")) +
               ",\"date\":" + json_string(iso_date(t.date)) + ",\"day_file\":" + json_string(iso_date(t.day_file)) +
               ",\"record\":" + std::to_string(t.record) + ",\"start\":" + or_null(t.start_seconds, clock_text) +
               ",\"end_date\":" + or_null(t.end_date, date_text) + ",\"end\":" + or_null(t.end_seconds, clock_text) +
               ",\"from\":" + json_string(t.from) + ",\"to\":" + json_string(t.to) + ",\"km\":" + json_number(t.km()) +
               ",\"private\":" + (t.is_private ? "true" : "false") +
               ",\"recorded_private\":" + (t.recorded_private ? "true" : "false") +
               ",\"driver_key\":" + or_null(t.driver_key, json_text) + ",\"driver\":" + or_null(t.driver, json_text) +
               ",\"purpose\":" + json_string(t.purpose) + ",\"partner\":" + json_string(t.partner) +
               ",\"category\":" + json_string(store::category_name(t.category())) +
               ",\"corrections\":" + std::to_string(t.corrections.size()) +
               ",\"max_speed\":" + std::to_string(t.max_speed) +
               ",\"odometer_start\":" + or_null(t.odometer_start, json_number) +
               ",\"odometer_end\":" + or_null(t.odometer_end, json_number);
        // The odometer_set key is left out entirely when no reading was set, rather than printed
        // as null.
        if (t.odometer_set)
            out += ",\"odometer_set\":{\"km\":" + json_number(t.odometer_set->km) +
                   ",\"was\":" + json_number(t.odometer_set->was) + "}";
        out += "}";
    }
    out += "],\"total_km\":" + json_number(j.totals.total_km) + ",\"business_km\":" +
           json_number(j.totals.business_km) + ",\"private_km\":" + json_number(j.totals.private_km) +
           ",\"commute_km\":" + json_number(j.totals.commute_km) +
           ",\"unnamed_drivers\":" + std::to_string(j.totals.unnamed_drivers) +
           ",\"odometer_period_start\":" + or_null(journal::odometer_period_start(j), json_number) +
           ",\"odometer_period_end\":" + or_null(journal::odometer_period_end(j), json_number) + ",\"missing\":{";
    bool first = true;
    // first records whether a comma is needed, and the confirmation count after the loop reads it
    // as well.
    for (const auto& [field, count] : journal::missing_counts(j)) {
        if (!first) out += ',';
        first = false;
        out += json_string(journal::required_field_key(field)) + ":" + std::to_string(count);
    }
    // Unconfirmed trips join the missing object only when their count is above zero.
    if (const int unconfirmed = journal::unconfirmed_trips(j))
        out += std::string(first ? "" : ",") + json_string(journal::kConfirmationKey) + ":" + std::to_string(unconfirmed);
    out += "}}\n";
    return out;
}

std::string journal_lines(const journal::Journal& j) {
    std::string out;
    for (const journal::JournalTrip& t : j.trips) {
        // row_cells and note_cell get default options ({}), the same for every trip.
        const auto cells = journal::row_cells(t, {});
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c > 0) out += " | ";
            out += cells[c];
        }
        if (const std::string note = journal::note_cell(t, {}); !note.empty()) out += " | " + note;
        out += '\n';
    }
    std::string totals = journal::totals_text(j.totals);
    // The missing text is added after a comma only when something is missing.
    if (const std::string missing = journal::missing_text(j); !missing.empty()) totals += ", " + missing;
    return out + totals + "\n";
}

}  // namespace tripdesk::cli
