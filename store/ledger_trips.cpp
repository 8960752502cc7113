/*
 * Gives trips their per-vehicle, per-year sequence numbers by appending a `trip` entry for each
 * trip the ledger lacks, and reads those numbers and day-file hashes back out of the entries.
 * enter_trips sorts the batch by local start and first looks up each trip's place in the ledger.
 * For a new trip it takes the next number after the year's maximum, caching that maximum and the
 * latest numbered day per year for the rest of the batch. trip_numbers rebuilds the
 * place-to-number map from a vehicle's entries already read, and day_file_seals lists the distinct
 * day-file sizes and hashes recorded in a date range.
 */
#include "store/ledger_trips.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "store/vehicle_key.h"

namespace tripdesk::store {

std::map<TripPlace, TripNumber> trip_numbers(const std::vector<LedgerEntry>& entries) {
    std::map<TripPlace, TripNumber> numbers;
    for (const LedgerEntry& e : entries) {
        // Only first-sight entries carrying both seq and seq_year count. An entry whose date does
        // not parse is skipped.
        if (e.field != ledger_field::trip || !e.seq || !e.seq_year) continue;
        if (const auto day = parse_iso_date(e.date))
            numbers[{*day, static_cast<int>(e.record)}] = {*e.seq, static_cast<int>(*e.seq_year)};
    }
    return numbers;
}

EnteredTrips enter_trips(Database& db, std::string_view vehicle, std::vector<SeenTrip> trips, const Author& author) {
    const std::string key = vehicle_key(vehicle);
    EnteredTrips result;
    // An empty batch returns before any transaction is opened.
    if (trips.empty()) return result;
    // Within a batch, numbers follow local start order; place breaks ties so the order is always
    // the same.
    std::sort(trips.begin(), trips.end(), [](const SeenTrip& a, const SeenTrip& b) {
        return std::tie(a.local_date, a.start_seconds, a.place) < std::tie(b.local_date, b.start_seconds, b.place);
    });

    Transaction change(db);
    Statement known = db.prepare(
        "SELECT seq, seq_year FROM ledger WHERE field = 'trip' AND vehicle = ? AND date = ? AND record = ?");
    Statement last = db.prepare(
        "SELECT max(seq), max(date) FROM ledger WHERE field = 'trip' AND vehicle = ? AND seq_year = ?");
    // Per year: the last number given and the latest day file numbered, read once.
    std::map<int, std::pair<int64_t, std::string>> years;
    LedgerWriter ledger(db);
    for (const SeenTrip& t : trips) {
        const std::string day = iso_date(t.place.first);
        known.reset();
        known.bind(1, key).bind(2, day).bind(3, t.place.second);
        // A place already in the ledger keeps its stored number and nothing is written, so
        // entering the same batch twice adds no entries.
        if (known.step()) {
            result.numbers[t.place] = {known.integer(0), static_cast<int>(known.integer(1))};
            continue;
        }
        const int year = static_cast<int>(t.local_date.year());
        auto numbered = years.find(year);
        // The ledger is queried once per year per call. Later trips of that year use the cached
        // pair, which already counts the numbers given in this batch.
        if (numbered == years.end()) {
            last.reset();
            last.bind(1, key).bind(2, year);
            std::pair<int64_t, std::string> found{0, ""};
            // max() over no rows yields one NULL row, so a year without trips starts from 0 and
            // its first trip gets 1.
            if (last.step() && !last.is_null(0)) found = {last.integer(0), last.text(1)};
            numbered = years.emplace(year, found).first;
        }
        auto& [last_seq, latest_day] = numbered->second;
        // For example, if the year's highest number is 7, this trip gets 8 and the next new one in
        // the batch gets 9.
        const int64_t seq = ++last_seq;
        // YYYY-MM-DD strings compare in date order. If 2024-03-05 was already numbered and this
        // trip's day file is 2024-03-02, it still takes the next number but is listed as late. An
        // empty latest_day (a fresh year) is never later than any day.
        if (latest_day > day) result.numbered_late.push_back(t.place);
        latest_day = std::max(latest_day, day);
        LedgerEntry e;
        e.time = author.time;
        e.user = author.user;
        e.vehicle = key;
        e.date = day;
        e.record = t.place.second;
        e.field = ledger_field::trip;
        e.new_value = t.recorded;
        e.kind = EntryKind::entry;
        e.seq = seq;
        e.seq_year = year;
        e.day_size = t.day_size;
        e.day_hash = t.day_hash;
        ledger.append(e);
        result.numbers[t.place] = {seq, year};
    }
    change.commit();
    return result;
}

std::vector<DayFileSeal> day_file_seals(Database& db, std::string_view vehicle, std::string_view from,
                                        std::string_view to) {
    // Grouping by date, size and hash keeps each distinct content of a day file once, with min(id)
    // as the first entry that recorded it. Trips read from one unchanged file collapse into a
    // single seal, while a file that grew or changed adds another row for the same date.
    Statement s = db.prepare(
        "SELECT date, day_size, day_hash, min(id) FROM ledger WHERE field = 'trip' AND vehicle = ? "
        "AND date BETWEEN ? AND ? AND day_hash IS NOT NULL GROUP BY date, day_size, day_hash ORDER BY date, day_size");
    s.bind(1, vehicle_key(vehicle)).bind(2, from).bind(3, to);
    std::vector<DayFileSeal> seals;
    while (s.step()) seals.push_back({s.text(0), s.integer(1), s.text(2), s.integer(3)});
    return seals;
}

}  // namespace tripdesk::store
