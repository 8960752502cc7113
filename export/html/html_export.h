#pragma once
// The HTML map export: one page per selected day file, written by the
// converter `mapweaver`, one of the program's installed files. This side
// builds the converter's argument list, runs it once per day file, hands the
// pages to the e-mail step and shows the result.
#include <functional>
#include <string>
#include <vector>

#include "common/installed_files.h"
#include "common/text.h"
#include "settings/map_tiles.h"

namespace tripdesk {
class Progress;
}

namespace tripdesk::html {

class ProcessStarter;
class Opener;

// Both ends of the time window hold this text when the whole day is wanted.
inline constexpr const char* kWholeDayWindow = "??:??:??";

struct TimeWindow {
    std::string start = kWholeDayWindow;  // hh:mm:ss
    std::string end = kWholeDayWindow;
};

struct HtmlExportSettings {
    std::string output_dir;  // OutputDirHTML
    int resolution_m = 50;   // ResolutionHTML, metres
    int min_stop_s = 110;    // ZastaveniaHTML, seconds
    int time_off_mrp = 2;    // TimeOffMRP, half hours
    std::string gmaps_key;   // GmapsKey
    bool email = false;      // EmailHTML
    bool force20byte = false;
    // The base map without a Google Maps key: MapTiles, MapTilesAttribution, MapTilesKey.
    std::string map_tiles = app::kStandardMapTiles;
    std::string map_tiles_attribution = app::kStandardMapTilesAttribution;
    std::string map_tiles_key;
};

struct HtmlExportJob {
    InstalledFiles files;                // the converter and Leaflet's files
    std::string drive_folder;            // current drive, the folder that holds the day files
    std::string vehicle_label;
    std::vector<std::string> day_files;  // file names of the selected rows, top to bottom
    TimeWindow window;
    HtmlExportSettings settings;
};

// What the export needs from its surroundings. A null opener opens nothing
// (the command line); a null send_email skips the e-mail step.
struct HtmlExportServices {
    ProcessStarter& starter;
    Opener* opener = nullptr;
    std::function<void(const std::vector<std::string>& pages)> send_email;
};

enum class HtmlExportOutcome {
    NothingSelected,  // the program shows "Žiadne vybrané jazdy !!!"
    MissingFile,      // a file the converter needs is not installed: nothing ran
    Converted,
};

struct HtmlExportResult {
    HtmlExportOutcome outcome = HtmlExportOutcome::NothingSelected;
    std::vector<std::string> pages;  // one path per converted day file, in order
    // Pages whose converter run failed (exit status not 0, or not started).
    // A file under such a name is an older page, not this run's: the e-mail
    // step leaves it out and the command line reports it.
    std::vector<std::string> failed;
    std::string missing_file;  // with MissingFile: the path of that file
};

inline constexpr TextId kNoHtmlDaysText{"msg_no_trips", "Žiadne vybrané jazdy !!!"};
// The progress panel's title, and status panel 2 once every selected day
// went through the converter.
inline constexpr TextId kHtmlExportTitle{"ttl_html", "Prevod záznamov do HTML ..."};
inline constexpr TextId kHtmlFinishedText{"bar_html_done", " - prevod záznamov do HTML dokončený ..."};

// OutputDirHTML/<label>_<first six characters of the day file>.html; the
// label loses whatever would make it leave the folder.
std::string html_page_path(const std::string& output_dir, const std::string& vehicle_label,
                           const std::string& day_file);

// The converter's full argument list for one day file, argument 0 being the
// converter itself (the day file found ignoring letter case), the tile
// source's three arguments last. Arguments travel as separate strings, so
// labels or keys holding blanks or quotes arrive unchanged.
std::vector<std::string> converter_arguments(const HtmlExportJob& job, const std::string& day_file);

// Runs the whole export, creating the output folder with its missing
// parents. Throws IoError when the output folder cannot be made.
HtmlExportResult GenerujHTML(const HtmlExportJob& job, Progress& progress, HtmlExportServices& services);

}  // namespace tripdesk::html
