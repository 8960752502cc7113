#pragma once
// The journal as the program's settings ask for it, for the window and the
// command line alike: the card's day files, the logbook program's places
// (JournalPlaceRadius), addresses from the database's cache (GeoCacheDays)
// and, unless offline or without a service key, from the geocoding service
// (GeoService, GmapsKey, GeoDelay), local times of JournalTimeZone.
#include <chrono>
#include <memory>
#include <string>

#include "common/progress.h"
#include "journal/journal.h"
#include "journal/trip_edit.h"
#include "journal/journal_maps.h"
#include "map/tile_source.h"
#include "settings/settings.h"
#include "store/store.h"

namespace tripdesk::journal {

struct JournalSelection {
    std::string vehicle;      // the vehicle label
    std::string card_folder;  // the card's root or image folder
    CalendarDate from;        // the selected days, inclusive
    CalendarDate to;
    bool offline = false;  // places from the catalogue and the cache only
};

// With the vehicle's data from the ledger, the company's from JournalCompany
// and JournalCompanyId, the profile of JournalProfile (SK when it names none)
// and the period's purchases. Throws IoError when the card's folder cannot be listed, a day file cannot
// be read, JournalTimeZone names no zone, or the stored entries cannot be
// read (SqliteError); places that get no name never stop it, nor does an
// address the cache cannot keep.
Journal journal_from_settings(const app::Settings& settings, store::Store& store, const JournalSelection& selection,
                              Progress& progress, std::chrono::system_clock::time_point now);

// The rules of edits made now: today in JournalTimeZone, JournalLockDays,
// the system user; a correction needs a reason. Throws IoError when
// JournalTimeZone names no zone.
EditRules edit_rules(const app::Settings& settings, std::chrono::system_clock::time_point now);

// OutputDirJournal, created with its missing parents when missing (as the
// other exports make their folders). A folder that cannot be created is returned all the
// same: writing into it then fails with the system's message.
std::string journal_output_folder(const app::Settings& settings);

// The card's day files in date order, as the journal reads them.
std::vector<CardDay> card_days(const std::string& card_folder);

// The journal's maps as the program's settings ask for them (the map's
// settings MapTiles, MapTilesFile, ... and its tracks' colours), with the
// tile source they draw from.
struct SettingsMaps {
    std::unique_ptr<map::TileChain> tiles;
    JournalMaps maps;  // maps.tiles is `tiles`
};

// The maps of the card's days (folder ends with "/"); `offline` asks no tile
// server. Throws IoError when a day file cannot be read. `progress` must
// outlive the maps: once it is cancelled, the tiles are no longer waited for
// and writing the PDF stops with Cancelled before the file is kept.
SettingsMaps journal_maps_from_settings(const app::Settings& settings, const std::string& card_folder,
                                        const std::vector<CardDay>& days, bool offline, Progress& progress);

}  // namespace tripdesk::journal
