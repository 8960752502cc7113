#pragma once
// The geocoding service's settings, taken from the program's settings object.
#include "geo/geocoder.h"
#include "settings/settings.h"

namespace tripdesk::geo {

// [FRM_MAIN] GeoService and GeoCaFile, [PROXY] Server and Port.
GeoServiceConfig geo_service_config(const app::Settings& settings);

}  // namespace tripdesk::geo
