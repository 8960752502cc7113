/*
 * Merges and splits the trips of one day file by appending correction entries to the ledger. A
 * merge names the next trip's first record; a split names the record inside the trip where a new
 * trip begins. Each operation rereads the day file and that day's stored trip-start overrides,
 * then splits the trips as the journal does. It checks the request against those trips and throws
 * RegroupRefused with a text when the request does not hold. regroup_day locates the day file on
 * the card first. merge_trips and split_trip read and append inside one transaction.
 */
#include "journal/trip_regrouping.h"

#include <algorithm>

#include "common/file_system.h"
#include "journal/journal_setup.h"
#include "store/trip_regrouping.h"
#include "store/vehicle_key.h"
#include "track/day_file_settings.h"
#include "track/path_lookup.h"
#include "track/trips.h"

namespace tripdesk::journal {

namespace {

// The day's trips as the journal reads them now, with the overrides they were read with.
struct DayTrips {
    std::string bytes;
    track::TripStartOverrides starts;
    std::vector<track::Trip> trips;
};

// The file is found in the card folder regardless of letter case. Overrides are asked for this
// single date, as both from and to. A day without stored overrides keeps the default starts.
DayTrips day_trips(store::Database& db, const RegroupDay& day) {
    DayTrips d;
    d.bytes = read_whole_file(track::resolve_ignoring_case(day.card_folder, day.day.file_name));
    const store::TripStarts all = store::trip_starts(db, day.vehicle, day.day.date, day.day.date);
    if (const auto found = all.find(day.day.date); found != all.end()) d.starts = found->second;
    d.trips = track::split_trips(d.bytes, day.options, d.starts);
    return d;
}

// The index of the trip that starts at `record`; refused when none does.
size_t trip_at(const DayTrips& d, const RegroupDay& day, int record) {
    // Only a trip's first record matches; a record inside a trip is refused as well.
    for (size_t i = 0; i < d.trips.size(); ++i)
        if (d.trips[i].record_number == static_cast<size_t>(record)) return i;
    throw RegroupRefused(Text(kRegroupNoTripText, iso_date(day.day.date), std::to_string(record)));
}

// new_value holds the other boundary's record number and old_value stays empty. The entry is a
// correction, which is why callers check the reason first.
store::LedgerEntry append_regrouping(store::Database& db, const RegroupDay& day, std::string_view field, int record,
                                     size_t boundary, const std::string& reason, const store::Author& author) {
    store::LedgerEntry e;
    e.time = author.time;
    e.user = author.user;
    e.vehicle = store::vehicle_key(day.vehicle);
    e.date = iso_date(day.day.date);
    e.record = record;
    e.field = field;
    e.new_value = std::to_string(boundary);
    e.reason = reason;
    e.kind = store::EntryKind::correction;
    store::LedgerWriter(db).append(e);
    return e;
}

void require_reason(const std::string& reason) {
    // Called before the transaction is opened, so a missing reason is refused before anything is
    // read or written.
    if (reason.empty()) throw RegroupRefused(Text(kRegroupReasonMissingText));
}

}  // namespace

RegroupDay regroup_day(const app::Settings& settings, const std::string& vehicle, const std::string& card_folder,
                       const CalendarDate& date) {
    const std::vector<CardDay> days = card_days(card_folder);
    const auto found = std::find_if(days.begin(), days.end(), [&](const CardDay& d) { return d.date == date; });
    // A date with no day file on the card is refused.
    if (found == days.end())
        throw RegroupRefused(Text(kRegroupNoDayFileText, iso_date(date)));
    return {vehicle, card_folder, *found, track::day_file_options(settings)};
}

store::LedgerEntry merge_trips(store::Database& db, const RegroupDay& day, int record, const std::string& reason,
                               const store::Author& author) {
    require_reason(reason);
    store::Transaction change(db);  // the trips read and the entry written see the same ledger
    const DayTrips d = day_trips(db, day);
    const size_t i = trip_at(d, day, record);
    // The day's last trip has no next trip to merge with.
    if (i + 1 == d.trips.size())
        throw RegroupRefused(Text(kRegroupLastTripText, std::to_string(record), iso_date(day.day.date)));
    const track::Trip& next = d.trips[i + 1];
    // A trip recorded as private is never merged with one that is not, or the other way round.
    if (next.recorded_private != d.trips[i].recorded_private)
        throw RegroupRefused(
            Text(kRegroupPrivateDiffersText, std::to_string(record), std::to_string(next.record_number)));
    // The boundary is the next trip's first record.
    store::LedgerEntry e = append_regrouping(db, day, store::ledger_field::merge, record, next.record_number, reason, author);
    change.commit();
    return e;
}

// Only reads, so it needs no reason and no transaction. trip_at throws before split_points runs
// when `record` starts no trip.
std::vector<SplitChoice> split_choices(store::Database& db, const RegroupDay& day, int record, const TimeZone& zone) {
    const DayTrips d = day_trips(db, day);
    std::vector<SplitChoice> choices;
    for (const track::SplitPoint& p : track::split_points(d.bytes, day.options, d.trips[trip_at(d, day, record)])) {
        SplitChoice& choice = choices.emplace_back();
        choice.record = static_cast<int>(p.record_number);
        // The departure stays empty when the point has no start time or utc_of gives none.
        if (const auto utc = p.start ? track::utc_of(*p.start) : std::nullopt) choice.departure = zone.local(*utc);
    }
    return choices;
}

store::LedgerEntry split_trip(store::Database& db, const RegroupDay& day, int record, int at, const std::string& reason,
                              const store::Author& author) {
    require_reason(reason);
    store::Transaction change(db);
    const DayTrips d = day_trips(db, day);
    const track::Trip& trip = d.trips[trip_at(d, day, record)];
    // `at` must start a trip of its own once split: a counted record of this trip after its first.
    const std::vector<track::SplitPoint> points = track::split_points(d.bytes, day.options, trip);
    // The refusal's text gives the allowed span, from `record` to the trip's end record.
    if (std::none_of(points.begin(), points.end(),
                     [&](const track::SplitPoint& p) { return p.record_number == static_cast<size_t>(at); }))
        throw RegroupRefused(Text(kRegroupOutsideText, std::to_string(at), std::to_string(record),
                                  std::to_string(record), std::to_string(trip.end_record)));
    store::LedgerEntry e =
        append_regrouping(db, day, store::ledger_field::split, record, static_cast<size_t>(at), reason, author);
    change.commit();
    return e;
}

}  // namespace tripdesk::journal
