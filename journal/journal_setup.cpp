/*
 * Builds the journal, its edit rules, its output folder and its maps from the program's settings.
 * journal_from_settings lists the card's day files and builds the trips with a place namer from
 * ConfiguredPlaces. It then adds the cache flag, the latest unacknowledged recovery, the vehicle
 * and company header, the profile and the period's purchases. journal_maps_from_settings reads the
 * days' tracks and ties them to a tile chain owned by the returned struct.
 */
#include "journal/journal_setup.h"

#include <memory>

#include "common/file_system.h"
#include "journal/configured_places.h"
#include "journal/journal_build.h"
#include "map/map_settings.h"
#include "map/map_tile_sources.h"
#include "store/recovery.h"
#include "journal/journal_profile.h"
#include "store/vehicle_data.h"
#include "track/day_file_names.h"
#include "track/day_file_settings.h"

namespace tripdesk::journal {

std::vector<CardDay> card_days(const std::string& card_folder) {
    std::vector<CardDay> days;
    for (const track::DayFileName& f : track::list_day_files(card_folder)) days.push_back({track::date_of(f), f.name});
    return days;
}

std::string journal_output_folder(const app::Settings& settings) {
    const std::string& folder = settings.frm_setexp.OutputDirJournal;
    try_create_folders(folder);  // an existing folder or a failure: see the header
    return folder;
}

EditRules edit_rules(const app::Settings& settings, std::chrono::system_clock::time_point now) {
    EditRules rules;
    // The clock is turned into whole seconds since the epoch so the configured zone can give
    // today's local date.
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    rules.today = TimeZone::load(settings.frm_setexp.JournalTimeZone).local(seconds).date;
    rules.lock_days = settings.frm_setexp.JournalLockDays;
    rules.author = store::Author::at(now);
    return rules;
}

Journal journal_from_settings(const app::Settings& settings, store::Store& store, const JournalSelection& selection,
                              Progress& progress, std::chrono::system_clock::time_point now) {
    // Kept in scope until build_journal has returned, since the namer handed to it comes from
    // places, and its cache flag is read afterwards.
    ConfiguredPlaces places(settings, store, selection.offline, progress, now);
    JournalRequest request;
    request.vehicle = selection.vehicle;
    request.card_folder = selection.card_folder;
    request.card_days = card_days(selection.card_folder);
    request.from = selection.from;
    request.to = selection.to;
    request.options.day_file = track::day_file_options(settings);
    request.options.zone = TimeZone::load(settings.frm_setexp.JournalTimeZone);
    request.author = store::Author::at(now);
    Journal journal = build_journal(request, store.db(), places.namer(), progress);
    journal.cache_not_saved = places.cache_not_saved();
    // Of several unacknowledged recoveries, the time of the last one listed is kept.
    if (const auto open = store::unacknowledged_recoveries(store.db()); !open.empty())
        journal.recovered_at = open.back().happened;
    const store::VehicleData vehicle = store::vehicle_data(store.db(), selection.vehicle);
    journal.header = {vehicle.vin, vehicle.make, vehicle.model, settings.frm_setexp.JournalCompany,
                      settings.frm_setexp.JournalCompanyId};
    journal.profile = parse_profile(settings.frm_setexp.JournalProfile).value_or(Profile::SK);
    journal.purchases = store::purchases(store.db(), selection.vehicle, selection.from, selection.to);
    return journal;
}

SettingsMaps journal_maps_from_settings(const app::Settings& settings, const std::string& card_folder,
                                        const std::vector<CardDay>& days, bool offline, Progress& progress) {
    const map::MapSettings map_settings = map::map_settings(settings);
    SettingsMaps out;
    out.maps.days = journal_day_maps(card_folder, days, map_settings.tracks, progress);
    map::TileAccess access;
    access.offline = offline;
    // A cancelled job stops waiting for the tiles at once; the drawing stops at the next map.
    access.watch = [&progress] { return !progress.cancelled(); };
    out.tiles = map::map_tile_sources(map_settings, access);
    // maps.tiles is a raw pointer into out.tiles; returning the struct moves the unique_ptr but
    // not its TileChain, so the pointer stays valid for as long as the struct is kept.
    out.maps.tiles = out.tiles.get();
    // progress is kept by address, which is why it must outlive the maps.
    out.maps.progress = &progress;
    return out;
}

}  // namespace tripdesk::journal
