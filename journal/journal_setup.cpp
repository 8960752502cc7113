#include "journal/journal_setup.h"

#include <memory>

#include "common/file_system.h"
#include "geo/cached_lookup.h"
#include "geo/configured_lookup.h"
#include "geo/geo_settings.h"
#include "journal/journal_build.h"
#include "track/day_file_names.h"
#include "track/day_file_settings.h"
#include "track/place_catalogue.h"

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

Journal journal_from_settings(const app::Settings& settings, store::Store& store, const JournalSelection& selection,
                              Progress& progress, std::chrono::system_clock::time_point now) {
    const CataloguePlaces catalogue =
        CataloguePlaces::load(track::logbook_folder(settings.frm_setexp.OutputDirKJ));

    PlaceNaming naming;
    naming.radius_m = settings.frm_setexp.JournalPlaceRadius;
    naming.service_key = settings.frm_setprg.GmapsKey;
    naming.pause_ms = settings.frm_main.GeoDelay;
    if (selection.offline)
        naming.no_request = CoordinatesOnly::Why::offline;
    else if (naming.service_key.empty())
        naming.no_request = CoordinatesOnly::Why::no_key;
    std::unique_ptr<geo::Geocoder> service;
    if (naming.no_request == CoordinatesOnly::Why::none)
        service = std::make_unique<geo::Geocoder>(geo::geo_service_config(settings), progress);

    store::GeocodingCache cache(store.db(), settings.frm_main.GeoCacheDays);
    geo::CachedLookup addresses(cache, service.get(), settings.frm_main.GeoService, geo::date_of(now));
    PlaceNamer namer(catalogue, addresses, naming);

    JournalRequest request;
    request.vehicle = selection.vehicle;
    request.card_folder = selection.card_folder;
    request.card_days = card_days(selection.card_folder);
    request.from = selection.from;
    request.to = selection.to;
    request.options.day_file = track::day_file_options(settings);
    request.options.zone = TimeZone::load(settings.frm_setexp.JournalTimeZone);
    Journal journal = build_journal(request, store.db(), namer, progress);
    journal.cache_not_saved = cache.skipped_writes();
    return journal;
}

}  // namespace tripdesk::journal
