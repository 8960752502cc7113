/*
 * Copies the service URL, CA file and proxy host and port from the settings into a
 * GeoServiceConfig, leaving timeout_ms at its default.
 */
#include "geo/geo_settings.h"

namespace tripdesk::geo {

GeoServiceConfig geo_service_config(const app::Settings& settings) {
    GeoServiceConfig c;
    c.base_url = settings.frm_main.GeoService;
    c.ca_file = settings.frm_main.GeoCaFile;
    c.proxy_host = settings.proxy.Server;
    c.proxy_port = settings.proxy.Port;
    return c;
}

}  // namespace tripdesk::geo
