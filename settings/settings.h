#pragma once
// The program's settings: every key of the settings file, typed, with its
// default. One Settings object lives for the whole run; the windows edit it
// live and every operation reads its current values from it. Fields are named
// exactly as the keys in the file, grouped by section:
//
//   settings.frm_setexp.ResolutionKJ      [FRM_SETEXP] ResolutionKJ
//   settings.email.Host                   [EMAIL] Host
//
// Read-only keys ("R") are set by editing the file by hand and are never
// written.
//
// The two program paths of [FRM_SETPRG] are stored crosswise and kept so,
// because stored files rely on it: GoogleEarthDir holds the path of the
// logbook program (menu "Spustiť program Kniha Jázd") and KnihaJazdDir the
// path of Google Earth. Use logbook_program_path() / google_earth_path().
//
// The catalogue sections CAR_LIST and CAS_OKNO are not part of this object:
// read them from the IniFile with IniFile::entries() / key_names().
#include <chrono>
#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "settings/map_tiles.h"

namespace tripdesk::app {

using CalendarDate = std::chrono::year_month_day;

// The main window's design geometry, used when the file has none.
constexpr int kDesignFormLeft = 80;
constexpr int kDesignFormTop = 60;
constexpr int kDesignFormWidth = 1040;
constexpr int kDesignFormHeight = 720;

struct Settings {
    struct FrmMain {
        int FormTop = kDesignFormTop;
        int FormLeft = kDesignFormLeft;
        int FormHeight = kDesignFormHeight;
        int FormWidth = kDesignFormWidth;
        // "wsNormal", "wsMinimized" or "wsMaximized"; the window ignores any
        // other text and keeps its designed state.
        std::string WindowState = "wsNormal";
        // Unset: the calendar shows today. A date the file cannot give leaves it unset.
        std::optional<CalendarDate> CalenSelDate;
        std::optional<CalendarDate> CalenEndDate;
        bool ActMonthOnly = false;
        bool Administrator = false;  // R: enables deleting day files
        std::string DatumDel = "/";  // R: date separator of CSV outputs
        std::string CisloDel = ".";  // R: decimal separator of CSV outputs (first character counts)
        int GeoDelay = 100;          // R: ms before each reverse-geocoding request
        bool CasoveOkno = false;     // R: map view asks for a time window first
        double Koeficient = 1.0;     // R: distance multiplier of every day-file reader
        bool Force20byte = false;    // R: read every day file in 20-byte records
        // R: reverse-geocoding endpoint and an extra CA file for its TLS check
        // (empty: the system's certificates).
        std::string GeoService = "https://maps.googleapis.com/maps/api/geocode/xml";
        std::string GeoCaFile;
        bool GeoCache = false;   // R: the stop list takes addresses from the database's cache
        int GeoCacheDays = 30;   // R: cached addresses older than this are fetched again
        // The map pane beside the speed chart: shown or hidden, and its width in pixels.
        bool MapPane = true;
        int MapPaneWidth = 420;
        // The current drive ("E:\"-style entry text or mount point; the image
        // name for the card image) and the open card image's folder, written at
        // exit and read at start to open that card again.
        std::string DriveLetter;
        std::string VirtDrive;
    } frm_main;

    struct Proxy {
        std::string Server;
        int Port = 0;
    } proxy;

    struct FrmReadsn {
        std::string SerialPort = "COM1";
    } frm_readsn;

    struct FrmSwup {
        std::string SerialPort = "COM1";
    } frm_swup;

    struct FrmSukjaz {
        bool SukrOnly = false;
        bool Nenulove = true;
    } frm_sukjaz;

    struct FrmSetexp {
        int ResolutionKJ = 250;    // metres
        int ResolutionKML = 50;    // metres
        int ResolutionHTML = 50;   // metres
        int ZastaveniaHTML = 110;  // seconds
        std::string OutputDirKJ;   // defaults: see default_settings()
        std::string OutputDirKML;
        std::string OutputDirHTML;
        bool EmailKJ = false;
        bool EmailKML = false;
        bool EmailHTML = false;
        bool IgnoreSluz = true;
        bool IgnoreKrat = false;
        std::string DatabasesMRP;
        int TimeOffMRP = 2;  // half hours, -24 to 24
        std::string OutputDirGPX;     // created when missing
        bool EmailGPX = false;
        bool GpxSkipPrivate = false;  // the GPX export leaves private trips out
        int JournalPlaceRadius = 300;  // metres: a trip end this near a catalogue place takes its name
        std::string OutputDirJournal;  // where the journal's PDF and CSV files go
        // The journal's and the GPX track names' time zone, an IANA name such
        // as "Europe/Bratislava"; empty: the system's zone.
        std::string JournalTimeZone;
        // Days after a trip's date during which filling its empty purpose,
        // partner or category is a completion; any later change is a
        // correction that needs a reason.
        int JournalLockDays = 7;
        // Whose rules decide the journal's required fields: SK, CZ, DE or AT.
        std::string JournalProfile = "SK";
        std::string JournalCompany;    // the company's name, in every journal's header
        std::string JournalCompanyId;  // its identification number
        // Base map of the HTML pages (settings/map_tiles.h): a tile URL
        // template or "none"; blank means the standard template. The key
        // fills {key} and is written into the pages.
        std::string MapTiles = kStandardMapTiles;
        std::string MapTilesAttribution = kStandardMapTilesAttribution;
        std::string MapTilesKey;
        // An offline tile pack (MBTiles) the program's maps take tiles from
        // first; empty: none.
        std::string MapTilesFile;
        // The size limit of the on-disk cache of downloaded tiles, in MiB.
        int MapTilesCacheMB = 500;
        // Working hours in the journal's local time (settings/work_hours.h).
        std::string JournalWorkHours = "Mon-Fri 07:00-18:00";
        std::string OutputDirFleet;  // where the fleet reports go
        int FleetSpeedLimit = 130;   // km/h: a speed above it is speeding
        int FleetSpeedSeconds = 60;  // a speeding spell lasts at least this long
        int FleetGapDays = 14;       // more days without a day file is a gap
        int FleetPrivateLimit = 0;   // private km a vehicle may drive a month; 0: no limit
    } frm_setexp;

    struct FrmSetprg {
        int Language = 0;            // language chooser index 0-3 (language number - 1)
        std::string GoogleEarthDir;  // the logbook program's path (crosswise, see above)
        std::string KnihaJazdDir;    // Google Earth's path (crosswise, see above)
        std::string GmapsKey;
    } frm_setprg;

    // The account starts empty: the settings window shows grey hints of
    // what to fill in, and a mail without a recipient or sender is refused
    // with a box that says so before any server is asked.
    struct Email {
        std::string Host;
        int Port = 25;  // SMTP port; the sign-in presets set it
        std::string Username;
        // Plain text where the file keeps it; a desktop secret store keeps
        // it instead (settings/settings_secrets.h).
        std::string Password;
        std::string Address;
        std::string Sender;
        std::string Signature;
        // "password" (AUTH LOGIN with Username and Password) or "oauth2"
        // (XOAUTH2 with a token from the sign-in below: export/mail/).
        std::string Auth = "password";
        std::string OAuthProvider = "microsoft";  // "microsoft", "google" or "custom"
        std::string OAuthClientId;                // the registration with the service
        std::string OAuthTenant;                  // Microsoft: directory ID or domain
        std::string OAuthDeviceEndpoint;          // custom service
        std::string OAuthTokenEndpoint;           // custom service
        std::string OAuthScope;                   // custom service
        // "starttls": TLS whenever the server offers STARTTLS; "tls": TLS from
        // the first byte (smtps://), as on port 465.
        std::string Security = "starttls";
        std::string CaFile;  // extra CA file for the SMTP server and the sign-in service
    } email;

    // Where each kind of file dialog opened last: the folder of the file (or
    // card image) chosen there. Empty: the dialog's own starting folder.
    struct Dialogs {
        std::string CardImageFolder;
        std::string FirmwareFolder;
        std::string CertificateFolder;
        std::string TilePackFolder;
        std::string JournalOutputFolder;  // the journal window's PDF, CSV and XLSX
        std::string FleetOutputFolder;    // the fleet window's PDF, CSV and XLSX
    } dialogs;

    struct FrmDlr4470 {
        std::string Prac_od = "07";
        std::string Prac_do = "17";
        double Koeficient = 1.0;
        bool LenPracovne = false;
        bool PouzitTagy = false;
    } frm_dlr4470;

    const std::string& logbook_program_path() const { return frm_setprg.GoogleEarthDir; }
    const std::string& google_earth_path() const { return frm_setprg.KnihaJazdDir; }
};

// Defaults of every key. The folder defaults are the Linux counterparts of
// the Windows "C:\..." folders, under the user's home folder (no trailing
// slash): see default_folders().
Settings default_settings(const std::string& user_home);

// The user's home folder: $HOME, else the password database, else "/".
std::string user_home_folder();

// The folders the program proposes on Linux in place of the Windows defaults.
struct DefaultFolders {
    std::string logbook_output;       // "C:\Program Files\TRANiS\Kniha jízd\KJ_GPS"
    std::string kml_output;           // "C:\_KML_files"
    std::string html_output;          // "C:\_HTML_files"
    std::string journal_output;       // the journal's files (a folder of this program's own)
    std::string mrp_databases;        // "C:\Program Files\MRP\Podvojné účtovníctvo\Data0001"
    std::string mrp_databases_reset;  // the same with "DATA0001" (export window's reset)
    std::string mrp_design;           // "C:\_MRP_bazy" (export window's design value)
    std::string gpx_output;           // the GPX export's folder (no Windows counterpart)
    std::string fleet_output;         // the fleet reports (a folder of this program's own)
};
DefaultFolders default_folders(const std::string& user_home);

// Reads every "R" key from the file over `defaults`; a missing key or an
// unreadable number, boolean or date keeps the default.
Settings read_settings(const IniFile& ini, const Settings& defaults);

// Writes every "W" key into the file, keeping all its other lines.
// WindowState comes first; the four geometry keys are written only when the
// state is "wsNormal", so a maximised exit keeps the file's geometry.
void write_settings(const Settings& settings, IniFile& ini);

// Dates in the file: written as "YYYY-MM-DD"; read from that form or from
// the Slovak short form "D.M.YYYY" of files written by earlier versions.
std::optional<CalendarDate> parse_settings_date(std::string_view text);
std::string format_settings_date(const CalendarDate& date);

}  // namespace tripdesk::app
