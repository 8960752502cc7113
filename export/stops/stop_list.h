#pragma once
// The stop list: a semicolon-separated file for a spreadsheet with one row
// per stop of the selected day files (arrival, departure, length of the stop,
// the trip before it with distance and speeds, and the stop's street address
// from reverse geocoding).
#include <string>
#include <vector>

#include "common/io_error.h"
#include "common/progress.h"
#include "geo/geocoder.h"
#include "geo/guarded_lookup.h"
#include "track/day_file.h"

namespace tripdesk::stops {

struct StopListOptions {
    int min_stop_seconds = 110;       // ZastaveniaHTML: shorter stops are not listed
    int time_offset_half_hours = 2;   // TimeOffMRP
    bool ignore_private = true;       // IgnoreSluz: off = private stops get no address lookup
    bool ignore_short_trips = false;  // IgnoreKrat: no stop after a trip under 3 km
    track::DayFileOptions day_file;   // Koeficient, Force20byte
    std::string date_separator = "/";  // DatumDel
    std::string decimal_separator = ".";  // CisloDel: its first character counts
    int geo_delay_ms = 100;           // GeoDelay: pause before each lookup
    std::string service_key;          // GmapsKey
};

// A selected grid row: its date cell ("15/03/09") and day-file name.
struct StopListRow {
    std::string date;
    std::string file_name;
};

// The progress panel's title and the status texts ("%s": the day's date
// and the stop's number; the failed lookups' text).
inline constexpr TextId kStopListTitle{"ttl_stops", "Export zoznamu zastávok ..."};
inline constexpr TextId kGeocodingText{"bar_geocoding", " - reverzný geocoding Google Maps: %s zastavenie č: %s ..."};
inline constexpr TextId kStopListDoneText{"bar_stops_done", " - exportovanie zoznamu zastavení dokončené ..."};
inline constexpr TextId kStopListDoneFailedText{"bar_stops_done_failed",
                                                " - exportovanie zoznamu zastavení dokončené: %s ..."};
// "%s": how many lookups failed, how many were asked, the first failure's reason.
inline constexpr TextId kFailedLookupsText{"bar_lookups_failed",
                                           "Adresu sa nepodarilo zistiť pri %s z %s zastavení (prvá príčina: %s)"};
inline constexpr TextId kStopListFileText{"msg_stops_file",
                                          "Chyba prístupu k súboru !!!\r\nZatvorte EXCEL ak je otvorený."};

// The output file is there but cannot be opened for writing (or is marked
// read-only): it may be open in a spreadsheet, which the text tells the user.
class StopListFileError : public IoError {
public:
    StopListFileError();
};

// Writes the stop list of `rows` (day files in `folder`, which ends with a
// separator) into `path`, atomically, creating the missing folders of
// `path`. Throws StopListFileError when the file exists and cannot be
// written, IoError with the path and the system's reason for any other
// failure to write it, and IoError when a day file cannot be read; either
// way an older file at `path` stays as it was.
//
// Lookups that fail still give a complete file (their cells say why); after
// three in a row could not reach the service, the rest is not asked. The
// tally says how many addresses were wanted and how many are missing.
geo::LookupTally write_stop_list(const std::string& path, const std::string& vehicle, const std::string& folder,
                                 const std::vector<StopListRow>& rows, const StopListOptions& options,
                                 geo::AddressLookup& lookup, Progress& progress);

// "Adresu sa nepodarilo zistiť pri 3 z 9 zastavení (prvá príčina: ...)"
// for a run with failed lookups, as the command line and the status line
// say it.
Text failed_lookups_text(const geo::LookupTally& tally);

}  // namespace tripdesk::stops
