#pragma once
// Builds the journal of a period from the card's day files, the database
// (drivers, odometer readings, annotations) and the place namer.
#include <string>
#include <vector>

#include "common/progress.h"
#include "journal/journal.h"
#include "journal/place_namer.h"
#include "store/database.h"
#include "track/day_file.h"

namespace tripdesk::journal {

struct JournalOptions {
    track::DayFileOptions day_file;  // Koeficient, Force20byte
    int time_offset_half_hours = 2;  // TimeOffMRP: the tracker records UTC
};

struct JournalRequest {
    std::string vehicle;      // the vehicle label
    std::string card_folder;  // the card's root or image folder
    // Every day file of the card in date order: the odometer counts the
    // trips of days outside the period too.
    std::vector<CardDay> card_days;
    CalendarDate from;  // the period: day files dated from `from` to `to`
    CalendarDate to;
    JournalOptions options;
};

// One row per trip of the period's day files, in card order. Throws IoError
// when a day file cannot be read; places that get no name never stop it.
Journal build_journal(const JournalRequest& request, store::Database& db, PlaceNamer& places, Progress& progress);

}  // namespace tripdesk::journal
