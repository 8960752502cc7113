#include "journal/configured_places.h"

#include "geo/configured_lookup.h"
#include "geo/geo_settings.h"
#include "track/place_catalogue.h"

namespace tripdesk::journal {

namespace {

PlaceNaming naming_of(const app::Settings& settings, bool offline) {
    PlaceNaming naming;
    naming.radius_m = settings.frm_setexp.JournalPlaceRadius;
    naming.service_key = settings.frm_setprg.GmapsKey;
    naming.pause_ms = settings.frm_main.GeoDelay;
    if (offline)
        naming.no_request = CoordinatesOnly::Why::offline;
    else if (naming.service_key.empty())
        naming.no_request = CoordinatesOnly::Why::no_key;
    return naming;
}

std::unique_ptr<geo::Geocoder> service_of(const app::Settings& settings, const PlaceNaming& naming,
                                          Progress& progress) {
    if (naming.no_request != CoordinatesOnly::Why::none) return nullptr;
    return std::make_unique<geo::Geocoder>(geo::geo_service_config(settings), progress);
}

}  // namespace

ConfiguredPlaces::ConfiguredPlaces(const app::Settings& settings, store::Store& store, bool offline,
                                   Progress& progress, std::chrono::system_clock::time_point now)
    : catalogue_(CataloguePlaces::load(track::logbook_folder(settings.frm_setexp.OutputDirKJ))),
      service_(service_of(settings, naming_of(settings, offline), progress)),
      cache_(store.db(), settings.frm_main.GeoCacheDays),
      addresses_(cache_, service_.get(), settings.frm_main.GeoService, geo::date_of(now)),
      namer_(std::make_unique<PlaceNamer>(catalogue_, addresses_, naming_of(settings, offline))) {}

ConfiguredPlaces::~ConfiguredPlaces() = default;

}  // namespace tripdesk::journal
