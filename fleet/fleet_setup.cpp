/*
 * Turns the program's settings into a fleet report request, and names and places its output files.
 * A request copies the cards, the period, the day-file options, the time zone and the exception
 * rules from the settings. A period that is exactly one calendar month gets the monthly report's
 * name, and any other period gets a name from its first and last dates.
 */
#include "fleet/fleet_setup.h"

#include "common/file_system.h"
#include "common/io_error.h"
#include "common/iso_date.h"
#include "fleet/fleet_figures.h"
#include "settings/work_hours.h"
#include "track/day_file_settings.h"

namespace tripdesk::fleet {

FleetRequest fleet_request(const app::Settings& settings, std::vector<FleetCard> cards, const CalendarDate& from,
                           const CalendarDate& to) {
    const auto& e = settings.frm_setexp;
    FleetRequest request;
    request.cards = std::move(cards);
    request.from = from;
    request.to = to;
    request.day_file = track::day_file_options(settings);
    request.zone = TimeZone::load(e.JournalTimeZone);
    // The speeding rule pairs a speed limit with a number of seconds.
    request.rules.speeding = {e.FleetSpeedLimit, e.FleetSpeedSeconds};
    request.rules.work_hours = app::configured_work_hours(e.JournalWorkHours);
    request.rules.gap_days = e.FleetGapDays;
    request.rules.private_limit_km = e.FleetPrivateLimit;
    return request;
}

std::string fleet_output_folder(const app::Settings& settings) {
    const std::string& folder = settings.frm_setexp.OutputDirFleet;
    // The folder is created (or confirmed) on every call, before its path is returned.
    create_folders(folder);
    return folder;
}

std::string monthly_report_name(const std::string& month) { return "Vozovy_park_" + month; }

std::string report_name(const CalendarDate& from, const CalendarDate& to) {
    // A whole month starts on day 1, ends in the same year and month, and ends on that month's
    // last day. So the 1st to the 30th of a 31-day month gets the dated name.
    const bool whole_month = from.day() == std::chrono::day(1) && to.year() == from.year() &&
                             to.month() == from.month() && CalendarDate(to.year() / to.month() / std::chrono::last) == to;
    if (whole_month) return monthly_report_name(month_text(from));
    return "Vozovy_park_" + iso_date(from) + "_" + iso_date(to);
}

}  // namespace tripdesk::fleet
