/*
 * Tests the mapping between `Settings` and `IniFile`: defaults built from a home folder, the exact
 * keys and key order that `write_settings` produces, and a full round trip through serialized
 * text. It also covers the swapped program-path keys, fallback to defaults for unreadable values,
 * and how a maximised window treats stored geometry. Keys that the program does not write, or does
 * not know, are kept in an existing ini, and `parse_settings_date` accepts some date forms and
 * rejects others.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tripdesk::app;
using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

namespace {

// Every key of the written file, as "SECTION.Key" in file order.
std::vector<std::string> written_keys(const IniFile& ini) {
    std::vector<std::string> keys;
    // The sections are walked in this fixed order, so any other section, such as CAR_LIST, never
    // appears; keys within a section come in the order `key_names` gives.
    for (const char* section : {"FRM_MAIN", "PROXY", "FRM_READSN", "FRM_SWUP", "FRM_SUKJAZ", "FRM_SETEXP",
                                "FRM_SETPRG", "EMAIL", "DIALOGS", "FRM_DLR4470"}) {
        for (const auto& key : ini.key_names(section)) keys.push_back(std::string(section) + "." + key);
    }
    return keys;
}

TEST(Settings, DefaultsOfAFreshStart) {
    // An empty `IniFile` means every field comes from the defaults built for home "/home/jan".
    const Settings s = read_settings(IniFile{}, default_settings("/home/jan"));
    EXPECT_EQ(s.frm_main.WindowState, "wsNormal");
    EXPECT_FALSE(s.frm_main.CalenSelDate.has_value());
    EXPECT_FALSE(s.frm_main.Administrator);
    EXPECT_EQ(s.frm_main.DatumDel, "/");
    EXPECT_EQ(s.frm_main.CisloDel, ".");
    EXPECT_EQ(s.frm_main.GeoDelay, 100);
    EXPECT_EQ(s.frm_main.Koeficient, 1.0);
    EXPECT_EQ(s.frm_main.GeoService, "https://maps.googleapis.com/maps/api/geocode/xml");
    EXPECT_EQ(s.frm_main.GeoCaFile, "");
    EXPECT_FALSE(s.frm_main.GeoCache);
    EXPECT_EQ(s.frm_main.GeoCacheDays, 30);
    EXPECT_EQ(s.proxy.Port, 0);
    EXPECT_EQ(s.frm_readsn.SerialPort, "COM1");
    EXPECT_EQ(s.frm_swup.SerialPort, "COM1");
    EXPECT_FALSE(s.frm_sukjaz.SukrOnly);
    EXPECT_TRUE(s.frm_sukjaz.Nenulove);
    EXPECT_EQ(s.frm_setexp.ResolutionKJ, 250);
    EXPECT_EQ(s.frm_setexp.ResolutionKML, 50);
    EXPECT_EQ(s.frm_setexp.ResolutionHTML, 50);
    EXPECT_EQ(s.frm_setexp.ZastaveniaHTML, 110);
    // Default output folders are the home folder joined with fixed subpaths, for example
    // "/home/jan" plus "/_KML_files".
    EXPECT_EQ(s.frm_setexp.OutputDirKJ, "/home/jan/TRANiS/Kniha jízd/KJ_GPS");
    EXPECT_EQ(s.frm_setexp.OutputDirKML, "/home/jan/_KML_files");
    EXPECT_EQ(s.frm_setexp.OutputDirHTML, "/home/jan/_HTML_files");
    EXPECT_EQ(s.frm_setexp.DatabasesMRP, "/home/jan/MRP/Podvojné účtovníctvo/Data0001");
    EXPECT_TRUE(s.frm_setexp.IgnoreSluz);
    EXPECT_FALSE(s.frm_setexp.IgnoreKrat);
    EXPECT_EQ(s.frm_setexp.TimeOffMRP, 2);
    EXPECT_EQ(s.frm_setexp.OutputDirGPX, "/home/jan/_GPX_files");
    EXPECT_FALSE(s.frm_setexp.EmailGPX);
    EXPECT_FALSE(s.frm_setexp.GpxSkipPrivate);
    EXPECT_EQ(s.frm_setexp.JournalPlaceRadius, 300);
    EXPECT_EQ(s.frm_setexp.OutputDirJournal, "/home/jan/_Dennik_jazd");
    EXPECT_EQ(s.frm_setexp.OutputDirFleet, "/home/jan/_Vozovy_park");
    EXPECT_EQ(s.frm_setexp.MapTiles, "https://tile.openstreetmap.org/{z}/{x}/{y}.png");
    EXPECT_EQ(s.frm_setexp.MapTilesAttribution,
              "&copy; <a href=\"https://www.openstreetmap.org/copyright\">OpenStreetMap</a> contributors");
    EXPECT_EQ(s.frm_setexp.MapTilesKey, "");
    EXPECT_EQ(s.frm_setexp.MapTilesFile, "");
    EXPECT_EQ(s.frm_setexp.MapTilesCacheMB, 500);
    EXPECT_EQ(s.frm_setexp.JournalWorkHours, "Mon-Fri 07:00-18:00");
    EXPECT_EQ(s.frm_setexp.FleetSpeedLimit, 130);
    EXPECT_EQ(s.frm_setexp.FleetSpeedSeconds, 60);
    EXPECT_EQ(s.frm_setexp.FleetGapDays, 14);
    EXPECT_EQ(s.frm_setexp.FleetPrivateLimit, 0);
    EXPECT_TRUE(s.frm_main.MapPane);
    EXPECT_EQ(s.frm_main.MapPaneWidth, 420);
    EXPECT_EQ(s.frm_setprg.Language, 0);
    EXPECT_EQ(s.email.Port, 25);
    EXPECT_EQ(s.email.Security, "starttls");
    EXPECT_EQ(s.email.Password, "");
    EXPECT_EQ(s.frm_dlr4470.Prac_od, "07");
    EXPECT_EQ(s.frm_dlr4470.Prac_do, "17");
    EXPECT_EQ(s.frm_dlr4470.Koeficient, 1.0);
    // A home of "/" or one with a trailing slash gets no doubled slash: "/" gives "/_KML_files"
    // and "/home/jan/" gives "/home/jan/_MRP_bazy".
    EXPECT_EQ(default_folders("/").kml_output, "/_KML_files");
    EXPECT_EQ(default_folders("/home/jan/").mrp_design, "/home/jan/_MRP_bazy");
}

TEST(Settings, ExitWritesExactlyTheWrittenKeys) {
    Settings s = default_settings("/home/jan");
    // Both calendar dates are given values so that their keys can be checked in the expected list.
    s.frm_main.CalenSelDate = CalendarDate{year{2009}, month{3}, day{15}};
    s.frm_main.CalenEndDate = CalendarDate{year{2009}, month{3}, day{20}};
    IniFile ini;
    write_settings(s, ini);
    // Fields that are read but absent here, such as Administrator, CasoveOkno, DatumDel, GeoCache
    // and Force20byte, are not written into a fresh `IniFile`.
    const std::vector<std::string> expected = {
        "FRM_MAIN.WindowState", "FRM_MAIN.FormTop", "FRM_MAIN.FormLeft", "FRM_MAIN.FormHeight",
        "FRM_MAIN.FormWidth", "FRM_MAIN.CalenSelDate", "FRM_MAIN.CalenEndDate", "FRM_MAIN.ActMonthOnly",
        "FRM_MAIN.DriveLetter", "FRM_MAIN.VirtDrive", "FRM_MAIN.MapPane", "FRM_MAIN.MapPaneWidth", "PROXY.Server", "PROXY.Port", "FRM_READSN.SerialPort",
        "FRM_SWUP.SerialPort", "FRM_SUKJAZ.SukrOnly", "FRM_SUKJAZ.Nenulove", "FRM_SETEXP.ResolutionKJ",
        "FRM_SETEXP.ResolutionKML", "FRM_SETEXP.ResolutionHTML", "FRM_SETEXP.ZastaveniaHTML",
        "FRM_SETEXP.OutputDirKJ", "FRM_SETEXP.OutputDirKML", "FRM_SETEXP.OutputDirHTML", "FRM_SETEXP.EmailKJ",
        "FRM_SETEXP.EmailKML", "FRM_SETEXP.EmailHTML", "FRM_SETEXP.IgnoreSluz", "FRM_SETEXP.IgnoreKrat",
        "FRM_SETEXP.DatabasesMRP", "FRM_SETEXP.TimeOffMRP", "FRM_SETEXP.OutputDirGPX", "FRM_SETEXP.EmailGPX",
        "FRM_SETEXP.GpxSkipPrivate", "FRM_SETEXP.JournalPlaceRadius", "FRM_SETEXP.OutputDirJournal",
        "FRM_SETEXP.JournalTimeZone", "FRM_SETEXP.JournalLockDays", "FRM_SETEXP.JournalProfile",
        "FRM_SETEXP.JournalCompany", "FRM_SETEXP.JournalCompanyId",
        "FRM_SETEXP.MapTiles", "FRM_SETEXP.MapTilesAttribution", "FRM_SETEXP.MapTilesKey",
        "FRM_SETEXP.MapTilesFile", "FRM_SETEXP.MapTilesCacheMB", "FRM_SETEXP.JournalWorkHours",
        "FRM_SETEXP.OutputDirFleet", "FRM_SETEXP.FleetSpeedLimit", "FRM_SETEXP.FleetSpeedSeconds",
        "FRM_SETEXP.FleetGapDays", "FRM_SETEXP.FleetPrivateLimit",
        "FRM_SETPRG.Language", "FRM_SETPRG.GoogleEarthDir",
        "FRM_SETPRG.KnihaJazdDir", "FRM_SETPRG.GmapsKey", "EMAIL.Host", "EMAIL.Port", "EMAIL.Username",
        "EMAIL.Password", "EMAIL.Address", "EMAIL.Sender", "EMAIL.Signature", "EMAIL.Auth", "EMAIL.OAuthProvider",
        "EMAIL.OAuthClientId", "EMAIL.OAuthTenant", "EMAIL.OAuthDeviceEndpoint", "EMAIL.OAuthTokenEndpoint",
        "EMAIL.OAuthScope", "EMAIL.Security", "EMAIL.CaFile", "DIALOGS.CardImageFolder", "DIALOGS.FirmwareFolder",
        "DIALOGS.CertificateFolder", "DIALOGS.TilePackFolder", "DIALOGS.JournalOutputFolder",
        "DIALOGS.FleetOutputFolder", "FRM_DLR4470.Prac_od", "FRM_DLR4470.Prac_do",
        "FRM_DLR4470.Koeficient", "FRM_DLR4470.LenPracovne", "FRM_DLR4470.PouzitTagy",
    };
    // Comparing whole vectors checks both which keys are written and their order.
    EXPECT_EQ(written_keys(ini), expected);
    // Dates are written as zero-padded year-month-day.
    EXPECT_EQ(ini.get("FRM_MAIN", "CalenSelDate"), "2009-03-15");
    // Booleans are written as "1", and the double 1.0 is written as "1" with no decimal part.
    EXPECT_EQ(ini.get("FRM_SETEXP", "IgnoreSluz"), "1");
    EXPECT_EQ(ini.get("FRM_DLR4470", "Koeficient"), "1");
}

TEST(Settings, EveryValueSurvivesARoundTrip) {
    Settings s = default_settings("/home/jan");
    // The values test awkward cases: negative numbers, spaces and non-ASCII letters in paths, "="
    // and ";" inside values, and a password with leading and trailing spaces.
    s.frm_main.FormTop = -5;
    s.frm_main.FormWidth = 1200;
    s.frm_main.CalenSelDate = CalendarDate{year{2024}, month{2}, day{29}};
    s.frm_main.ActMonthOnly = true;
    s.frm_main.DriveLetter = "/media/jan/CARD";
    s.frm_main.VirtDrive = "/home/jan/_images/BA-123AB/";
    s.proxy = {"proxy.local", 3128};
    s.frm_readsn.SerialPort = "ttyUSB0";
    s.frm_swup.SerialPort = "ttyACM1";
    s.frm_sukjaz = {true, false};
    s.frm_setexp.ResolutionKML = 20;
    s.frm_setexp.OutputDirKML = "/media/data/KML files";
    s.frm_setexp.EmailHTML = true;
    s.frm_setexp.IgnoreSluz = false;
    s.frm_setexp.TimeOffMRP = -24;
    s.frm_setexp.OutputDirGPX = "/media/data/GPX files";
    s.frm_setexp.EmailGPX = true;
    s.frm_setexp.GpxSkipPrivate = true;
    s.frm_setexp.JournalPlaceRadius = 150;
    s.frm_setexp.OutputDirJournal = "/media/data/Denník";
    s.frm_setexp.MapTiles = "https://{s}.t.example/{z}/{x}/{y}{r}.png?apikey={key}";
    s.frm_setexp.MapTilesAttribution = "© <a href=\"https://t.example/\">Example</a>; data © others";
    s.frm_setexp.MapTilesKey = "k=1;2";
    s.frm_setprg = {3, "/opt/kj/kj.exe", "/opt/earth/earth", "key with = sign"};
    s.email.Password = " pass word ";
    s.email.Signature = "Ján Novák";
    s.email.Port = 587;
    s.email.Auth = "oauth2";
    s.email.Security = "tls";
    s.email.CaFile = "/etc/ssl/firma/ca.pem";
    s.email.OAuthProvider = "custom";
    s.email.OAuthTokenEndpoint = "https://login.firma.sk/token?x=1";
    s.frm_dlr4470 = {"06", "18", 0.975, true, true};
    IniFile ini;
    write_settings(s, ini);
    // The data goes through `serialize` and `parse`, so it passes through text, and the defaults
    // come from another home folder. A value equal to its "/home/jan" default, like OutputDirKJ
    // below, therefore proves it was read from the file.
    const Settings back = read_settings(IniFile::parse(ini.serialize()), default_settings("/elsewhere"));
    EXPECT_EQ(back.frm_main.FormTop, -5);
    EXPECT_EQ(back.frm_main.FormWidth, 1200);
    EXPECT_EQ(back.frm_main.CalenSelDate, s.frm_main.CalenSelDate);
    EXPECT_TRUE(back.frm_main.ActMonthOnly);
    EXPECT_EQ(back.frm_main.DriveLetter, "/media/jan/CARD");
    EXPECT_EQ(back.frm_main.VirtDrive, "/home/jan/_images/BA-123AB/");
    EXPECT_EQ(back.proxy.Server, "proxy.local");
    EXPECT_EQ(back.proxy.Port, 3128);
    EXPECT_EQ(back.frm_readsn.SerialPort, "ttyUSB0");
    EXPECT_EQ(back.frm_swup.SerialPort, "ttyACM1");
    EXPECT_TRUE(back.frm_sukjaz.SukrOnly);
    EXPECT_FALSE(back.frm_sukjaz.Nenulove);
    EXPECT_EQ(back.frm_setexp.ResolutionKML, 20);
    EXPECT_EQ(back.frm_setexp.OutputDirKML, "/media/data/KML files");
    EXPECT_EQ(back.frm_setexp.OutputDirKJ, "/home/jan/TRANiS/Kniha jízd/KJ_GPS");
    EXPECT_TRUE(back.frm_setexp.EmailHTML);
    EXPECT_FALSE(back.frm_setexp.IgnoreSluz);
    EXPECT_EQ(back.frm_setexp.TimeOffMRP, -24);
    EXPECT_EQ(back.frm_setexp.OutputDirGPX, "/media/data/GPX files");
    EXPECT_TRUE(back.frm_setexp.EmailGPX);
    EXPECT_TRUE(back.frm_setexp.GpxSkipPrivate);
    EXPECT_EQ(back.frm_setexp.JournalPlaceRadius, 150);
    EXPECT_EQ(back.frm_setexp.OutputDirJournal, "/media/data/Denník");
    EXPECT_EQ(back.frm_setexp.MapTiles, s.frm_setexp.MapTiles);
    EXPECT_EQ(back.frm_setexp.MapTilesAttribution, s.frm_setexp.MapTilesAttribution);
    EXPECT_EQ(back.frm_setexp.MapTilesKey, "k=1;2");
    EXPECT_EQ(back.frm_setprg.Language, 3);
    EXPECT_EQ(back.logbook_program_path(), "/opt/kj/kj.exe");
    EXPECT_EQ(back.google_earth_path(), "/opt/earth/earth");
    EXPECT_EQ(back.frm_setprg.GmapsKey, "key with = sign");
    // Leading and trailing spaces survive the round trip, so neither writing nor reading trims
    // this value.
    EXPECT_EQ(back.email.Password, " pass word ");
    EXPECT_EQ(back.email.Signature, "Ján Novák");
    EXPECT_EQ(back.email.Port, 587);
    EXPECT_EQ(back.email.Auth, "oauth2");
    EXPECT_EQ(back.email.Security, "tls");
    EXPECT_EQ(back.email.CaFile, "/etc/ssl/firma/ca.pem");
    EXPECT_EQ(back.email.OAuthProvider, "custom");
    EXPECT_EQ(back.email.OAuthTokenEndpoint, "https://login.firma.sk/token?x=1");
    EXPECT_EQ(back.frm_dlr4470.Prac_od, "06");
    EXPECT_EQ(back.frm_dlr4470.Koeficient, 0.975);
    EXPECT_TRUE(back.frm_dlr4470.PouzitTagy);
}

TEST(Settings, ProgramPathsAreStoredCrosswise) {
    // The GoogleEarthDir key holds the logbook program path and KnihaJazdDir holds the Google
    // Earth path; the two accessors read them back crosswise.
    const Settings s = read_settings(
        IniFile::parse("[FRM_SETPRG]\nGoogleEarthDir=/opt/kniha/kj\nKnihaJazdDir=/opt/earth/googleearth\n"),
        default_settings("/h"));
    EXPECT_EQ(s.logbook_program_path(), "/opt/kniha/kj");
    EXPECT_EQ(s.google_earth_path(), "/opt/earth/googleearth");
}

TEST(Settings, UnreadableValuesKeepTheirDefaults) {
    // Each line is malformed, or unusual, in its own way; the expectations below show which values
    // fall back to defaults and which are taken as written.
    const Settings s = read_settings(IniFile::parse("[FRM_MAIN]\n"
                                                    "FormTop=abc\n"
                                                    "Administrator=true\n"
                                                    "CasoveOkno=2\n"
                                                    "Koeficient=1,5\n"
                                                    "CalenSelDate=31.02.2009\n"
                                                    "CalenEndDate=15.3.2009\n"
                                                    "DatumDel=\n"
                                                    "WindowState=wsFloating\n"
                                                    "[FRM_SETEXP]\n"
                                                    "ResolutionKJ=\n"
                                                    "OutputDirKML=\n"
                                                    "[frm_dlr4470]\n"
                                                    "KOEFICIENT=0.5\n"),
                                     default_settings("/h"));
    // "abc" is not a number, so FormTop keeps `kDesignFormTop`.
    EXPECT_EQ(s.frm_main.FormTop, kDesignFormTop);
    // The word "true" is not read as a boolean and the default false stays, while CasoveOkno=2
    // reads as true.
    EXPECT_FALSE(s.frm_main.Administrator);
    EXPECT_TRUE(s.frm_main.CasoveOkno);
    // A decimal comma is rejected: "1,5" leaves Koeficient at 1.0.
    EXPECT_EQ(s.frm_main.Koeficient, 1.0);
    // 31 February is no date, so CalenSelDate stays empty, while the unpadded day-first
    // "15.3.2009" is accepted for CalenEndDate.
    EXPECT_FALSE(s.frm_main.CalenSelDate.has_value());
    EXPECT_EQ(s.frm_main.CalenEndDate, (CalendarDate{year{2009}, month{3}, day{15}}));
    EXPECT_EQ(s.frm_main.DatumDel, "");  // present but empty text is empty
    EXPECT_EQ(s.frm_main.WindowState, "wsFloating");  // the window decides what it means
    // An empty number falls back to its default of 250, but an empty text value such as
    // OutputDirKML is taken as the empty string.
    EXPECT_EQ(s.frm_setexp.ResolutionKJ, 250);
    EXPECT_EQ(s.frm_setexp.OutputDirKML, "");
    // Section and key names match regardless of case, and FRM_MAIN's own Koeficient is unaffected.
    EXPECT_EQ(s.frm_dlr4470.Koeficient, 0.5);  // a key of another section, same name
}

TEST(Settings, MaximisedExitKeepsTheFileGeometry) {
    IniFile ini = IniFile::parse("[FRM_MAIN]\nFormTop=11\nFormLeft=22\nFormHeight=333\nFormWidth=444\n");
    Settings s = read_settings(ini, default_settings("/h"));
    // The window is maximised and the in-memory geometry changed to 0 and 1920.
    s.frm_main.WindowState = "wsMaximized";
    s.frm_main.FormTop = 0;
    s.frm_main.FormWidth = 1920;
    // Writing into the ini that already holds geometry stores the maximised state but keeps the
    // file's FormTop 11 and FormWidth 444 rather than the in-memory values.
    write_settings(s, ini);
    EXPECT_EQ(ini.get("FRM_MAIN", "WindowState"), "wsMaximized");
    EXPECT_EQ(ini.get("FRM_MAIN", "FormTop"), "11");
    EXPECT_EQ(ini.get("FRM_MAIN", "FormWidth"), "444");

    IniFile fresh;
    write_settings(s, fresh);
    // Into an empty ini, a maximised window writes no geometry at all.
    EXPECT_FALSE(fresh.get("FRM_MAIN", "FormTop").has_value());
}

TEST(Settings, HandMadeKeysSurviveTheExitWrite) {
    // The file mixes keys the program reads but does not write (Force20byte, Administrator,
    // GeoCache, GeoCacheDays) with keys it does not know (MyNote, the CAR_LIST section).
    IniFile ini = IniFile::parse("[FRM_MAIN]\nForce20byte=1\nAdministrator=1\nMyNote=keep me\n"
                                 "GeoCache=1\nGeoCacheDays=7\n"
                                 "[CAR_LIST]\n0000000042=BA-123AB,Octavia\n");
    const Settings s = read_settings(ini, default_settings("/h"));
    EXPECT_TRUE(s.frm_main.Force20byte);
    EXPECT_TRUE(s.frm_main.Administrator);
    EXPECT_TRUE(s.frm_main.GeoCache);
    EXPECT_EQ(s.frm_main.GeoCacheDays, 7);
    // Writing into the same ini keeps every one of those keys with its value.
    write_settings(s, ini);
    EXPECT_EQ(ini.get("FRM_MAIN", "Force20byte"), "1");
    EXPECT_EQ(ini.get("FRM_MAIN", "Administrator"), "1");
    EXPECT_EQ(ini.get("FRM_MAIN", "GeoCacheDays"), "7");
    EXPECT_EQ(ini.get("FRM_MAIN", "MyNote"), "keep me");
    EXPECT_EQ(ini.get("CAR_LIST", "0000000042"), "BA-123AB,Octavia");
}

TEST(SettingsDates, ReadForms) {
    // ISO dates and day.month.year dates with or without zero padding are read, and surrounding
    // spaces are trimmed. 29 February is valid only in a leap year; month 13, a two-digit year,
    // slashes, an empty string and letters all give no date.
    const std::pair<const char*, std::optional<CalendarDate>> cases[] = {
        {"2009-03-15", CalendarDate{year{2009}, month{3}, day{15}}},
        {"15.3.2009", CalendarDate{year{2009}, month{3}, day{15}}},
        {" 01.12.2026 ", CalendarDate{year{2026}, month{12}, day{1}}},
        {"29.2.2024", CalendarDate{year{2024}, month{2}, day{29}}},
        {"29.2.2023", std::nullopt},
        {"2009-13-01", std::nullopt},
        {"15.3.09", std::nullopt},
        {"15/3/2009", std::nullopt},
        {"", std::nullopt},
        {"x.y.zzzz", std::nullopt},
    };
    // The input text is streamed after the check so that a failure names its case.
    for (const auto& [text, expected] : cases) EXPECT_EQ(parse_settings_date(text), expected) << text;
    // Output is always ISO with padding: month 3, day 5 gives "2009-03-05".
    EXPECT_EQ(format_settings_date(CalendarDate{year{2009}, month{3}, day{5}}), "2009-03-05");
}

}  // namespace
