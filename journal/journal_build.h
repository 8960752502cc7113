#pragma once
// Builds the journal of a period from the card's day files, the database
// (drivers, odometer readings, annotations) and the place namer.
#include <string>
#include <vector>

#include "common/progress.h"
#include "common/time_zone.h"
#include "journal/journal.h"
#include "journal/place_namer.h"
#include "store/author.h"
#include "store/database.h"
#include "track/day_file.h"

namespace tripdesk::journal {

// The progress panel's title while the journal is built.
inline constexpr TextId kJournalTitle{"ttl_journal", "Denník jázd ..."};

struct JournalOptions {
    track::DayFileOptions day_file;  // Koeficient, Force20byte
    TimeZone zone = TimeZone::utc();  // JournalTimeZone: the tracker records UTC
};

struct JournalRequest {
    std::string vehicle;      // the vehicle label
    std::string card_folder;  // the card's root or image folder
    // Every day file of the card in date order: the odometer counts the
    // trips of days outside the period too.
    std::vector<CardDay> card_days;
    // The period: trips departing on local dates from `from` to `to`, read
    // from the day files of the day before to the day after.
    CalendarDate from;
    CalendarDate to;
    JournalOptions options;
    // Who and when, for the ledger entries of trips seen for the first time.
    store::Author author = store::Author::now();
};

// One row per trip of the period, in card order, which is the order of
// departure (day files by date, records in recording order). Trips the
// ledger does not hold yet enter it (with their day files' SHA-256) and get
// their sequence numbers; when that cannot be written the journal says why
// in `ledger_not_saved` and those trips have no number. Throws IoError
// when a day file cannot be read, SqliteError when the stored entries cannot
// be read; places that get no name never stop it.
Journal build_journal(const JournalRequest& request, store::Database& db, PlaceNamer& places, Progress& progress);

}  // namespace tripdesk::journal
