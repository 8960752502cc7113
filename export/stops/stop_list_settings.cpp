/*
 * Fills the stop list's options from the settings object, one field at a time from the main,
 * export and program sections, with the day-file options built by their own helper from the same
 * settings.
 */
#include "export/stops/stop_list_settings.h"

#include "track/day_file_settings.h"

namespace tripdesk::stops {

StopListOptions stop_list_options(const app::Settings& settings) {
    const auto& main = settings.frm_main;
    const auto& exp = settings.frm_setexp;
    StopListOptions o;
    o.min_stop_seconds = exp.ZastaveniaHTML;
    o.time_offset_half_hours = exp.TimeOffMRP;
    o.ignore_private = exp.IgnoreSluz;
    o.ignore_short_trips = exp.IgnoreKrat;
    o.day_file = track::day_file_options(settings);
    o.date_separator = main.DatumDel;
    o.decimal_separator = main.CisloDel;
    o.geo_delay_ms = main.GeoDelay;
    o.service_key = settings.frm_setprg.GmapsKey;
    return o;
}

}  // namespace tripdesk::stops
