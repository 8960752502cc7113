/*
 * Builds the place namer from the settings out of the logbook catalogue, the gazetteer's towns, an
 * optional geocoding service, the database's address cache and the journal's own places. The
 * members are constructed in declaration order, so each initializer may use the members declared
 * before it.
 */
#include "journal/configured_places.h"

#include "common/installed_files.h"
#include "common/io_error.h"
#include "geo/configured_lookup.h"
#include "geo/geo_settings.h"
#include "track/place_catalogue.h"

namespace tripdesk::journal {

namespace {

PlaceNaming naming_of(const app::Settings& settings, bool offline, const std::string& towns_problem) {
    PlaceNaming naming;
    naming.towns_problem = towns_problem;
    naming.radius_m = settings.frm_setexp.JournalPlaceRadius;
    naming.service_key = settings.frm_setprg.GmapsKey;
    naming.pause_ms = settings.frm_main.GeoDelay;
    // Offline is checked first, so with both offline and an empty key the reason given is offline.
    if (offline)
        naming.no_request = CoordinatesOnly::Why::offline;
    else if (naming.service_key.empty())
        naming.no_request = CoordinatesOnly::Why::no_key;
    return naming;
}

std::unique_ptr<geo::Geocoder> service_of(const app::Settings& settings, const PlaceNaming& naming,
                                          Progress& progress) {
    // Any reason not to ask means no geocoder, and addresses_ then receives a null pointer.
    if (naming.no_request != CoordinatesOnly::Why::none) return nullptr;
    return std::make_unique<geo::Geocoder>(geo::geo_service_config(settings), progress);
}

// The installed towns, or none and why.
geo::Gazetteer load_towns(std::string& problem) {
    try {
        return geo::Gazetteer::load(installed_files().gazetteer);
    } catch (const IoError& e) {
        problem = e.what();
        return {};
    }
}

}  // namespace

ConfiguredPlaces::ConfiguredPlaces(const app::Settings& settings, store::Store& store, bool offline,
                                   Progress& progress, std::chrono::system_clock::time_point now)
    : catalogue_(CataloguePlaces::load(track::logbook_folder(settings.frm_setexp.OutputDirKJ))),
      towns_(load_towns(towns_problem_)),
      service_(service_of(settings, naming_of(settings, offline, towns_problem_), progress)),
      cache_(store.db(), settings.frm_main.GeoCacheDays),
      addresses_(cache_, service_.get(), settings.frm_main.GeoService, geo::date_of(now)),
      own_(store::journal_places(store.db())),
      namer_(std::make_unique<PlaceNamer>(catalogue_, addresses_, towns_, naming_of(settings, offline, towns_problem_),
                                          own_)) {}

ConfiguredPlaces::~ConfiguredPlaces() = default;

}  // namespace tripdesk::journal
