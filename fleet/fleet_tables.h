#pragma once
// The fleet overview as the three tables its files and its window show
// (vehicles by month, drivers by month, exceptions). Titles, headings and the
// exceptions' kinds and descriptions are texts by id: the files print their
// Slovak, the window looks them up in its table; so the files and the window
// agree cell by cell.
#include <optional>
#include <string>
#include <vector>

#include "common/text.h"
#include "fleet/fleet_report.h"

namespace tripdesk::fleet {

// Table titles (also the spreadsheet's sheet names) and headings.
inline constexpr TextId kVehiclesTitle{"tbl_vehicles", "Vozidlá"};
inline constexpr TextId kDriversTitle{"tbl_drivers", "Vodiči"};
inline constexpr TextId kExceptionsTitle{"tbl_exceptions", "Výnimky"};
inline constexpr TextId kVehicleHeading{"col_vehicle", "Vozidlo"};
inline constexpr TextId kMonthHeading{"col_month", "Mesiac"};
inline constexpr TextId kDaysHeading{"col_days", "Dni"};
inline constexpr TextId kTripsHeading{"col_trips", "Jazdy"};
inline constexpr TextId kKmHeading{"col_km", "km"};
inline constexpr TextId kBusinessKmHeading{"col_business_km", "Služobné km"};
inline constexpr TextId kPrivateKmHeading{"col_private_km", "Súkromné km"};
inline constexpr TextId kCommuteKmHeading{"col_commute_km", "Dochádzka km"};
inline constexpr TextId kDrivingHeading{"col_driving", "Čas jazdy"};
inline constexpr TextId kMaxSpeedHeading{"col_max_speed", "Max. rýchlosť"};
inline constexpr TextId kKeyHeading{"col_key", "Kľúč"};
inline constexpr TextId kNameHeading{"col_name", "Meno"};
inline constexpr TextId kKindHeading{"col_kind", "Druh"};
inline constexpr TextId kDriverHeading{"col_driver", "Vodič"};
inline constexpr TextId kDateHeading{"col_date", "Dátum"};
inline constexpr TextId kTimeHeading{"col_time", "Čas"};
inline constexpr TextId kPlaceHeading{"col_place", "Miesto"};
inline constexpr TextId kDescriptionHeading{"col_description", "Popis"};

// The exceptions' kinds.
inline constexpr TextId kSpeedingKind{"txt_kind_speeding", "Prekročenie rýchlosti"};
inline constexpr TextId kAfterHoursKind{"txt_kind_after_hours", "Mimo pracovného času"};
inline constexpr TextId kGapKind{"txt_kind_gap", "Chýbajúce záznamy"};
inline constexpr TextId kPrivateLimitKind{"txt_kind_private_limit", "Súkromné km nad limit"};
inline constexpr TextId kOdometerKind{"txt_kind_odometer", "Tachometer"};

// The exceptions' descriptions, made of their figures.
// Seconds above the limit, the limit, the top speed.
inline constexpr TextId kSpeedingDetail{"txt_speeding_detail", "%s s nad %s km/h, najviac %s km/h"};
// The trip's first record, its km.
inline constexpr TextId kAfterHoursDetail{"txt_after_hours_detail", "jazda od záznamu %s, %s km"};
// The departure's description, the arrival's date and time.
inline constexpr TextId kArrivalDetail{"txt_arrival_detail", "%s, príchod %s %s"};
// The day file, its records.
inline constexpr TextId kNoTripDetail{"txt_no_trip_detail", "súbor %s: %s záznamov, žiadna jazda"};
// Days without a day file, the first and the last of them.
inline constexpr TextId kNoDayFilesDetail{"txt_no_day_files_detail", "%s dní bez záznamov (%s - %s)"};
// The month, its private km, the limit.
inline constexpr TextId kPrivateLimitDetail{"txt_private_limit_detail", "súkromné km v mesiaci %s: %s km (limit %s km)"};
// The reading, the reading before (date, km), the odometer's and the GPS's km between them.
inline constexpr TextId kOdometerDetail{"txt_odometer_detail", "stav %s km, od %s (%s km) tachometer %s km, GPS %s km"};

// The whole report's title: the period's first and last day.
inline constexpr TextId kFleetReportTitle{"txt_fleet_title", "Vozový park %s - %s"};

struct FleetCell {
    Text text;                     // the Slovak as the PDF shows it (numbers with a decimal point)
    std::optional<double> number;  // a number's value, for the spreadsheet and the CSV
    int decimals = 0;              // how the number is written
};

// Titles and headings point at the constants themselves: a window finds a
// constant's row by its address.
struct FleetTable {
    const TextId* title;  // also the spreadsheet's sheet name
    std::vector<const TextId*> headings;
    std::vector<double> widths;  // relative column widths (characters in the spreadsheet)
    std::vector<std::vector<FleetCell>> rows;
};

std::vector<FleetTable> fleet_tables(const FleetReport& report);

// "Prekročenie rýchlosti", "Mimo pracovného času", ...
const TextId& exception_kind_text(FleetException::Kind kind);
// One line that says what happened, from the exception's figures.
Text exception_text(const FleetException& e);
// "Vozový park 01.03.2026 - 31.03.2026"
Text fleet_title(const FleetReport& report);

}  // namespace tripdesk::fleet
