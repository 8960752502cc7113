/*
 * Holds the flag bits and the descriptor that for_each_settings_key hands to a visitor, one call
 * per key, together with a reference to the Settings field that key maps to. The same function
 * serves const and non-const Settings, so one visitor can fill fields and another can read them
 * out, and both see the keys in exactly the same order. A key flagged kRead alone is taken from
 * the file but marked as not written back.
 */
#pragma once
// The table of settings keys: section, key name, whether it is read at start
// and written at exit, and the field that holds it, in the order the program
// reads them. The reader and the writer of app/settings.cpp walk it; nothing
// else lists the keys.
#include "settings/settings.h"

namespace tripdesk::app {

// Bits combined with |; for example, RW | kGeometry is 7.
enum KeyFlags : unsigned {
    kRead = 1,
    kWrite = 2,
    kGeometry = 4,  // written only while the main window's state is normal
};

// The section and key point at string literals, so they stay valid after the visitor returns.
struct KeyInfo {
    const char* section;
    const char* key;
    unsigned flags;
};

// Calls visit(KeyInfo, field) for every key; S is Settings or const Settings.
template <class S, class Visit>
void for_each_settings_key(S& s, Visit&& visit) {
    // Shorthand for read at start and written at exit; its value is 3.
    constexpr unsigned RW = kRead | kWrite;
    // This alias and the later ones (e, p, mail, dialogs, d) refer into s, so with const Settings
    // they are const references too.
    auto& m = s.frm_main;
    // WindowState before the geometry: the writer needs it first, and reading
    // order does not matter for these keys.
    visit(KeyInfo{"FRM_MAIN", "WindowState", RW}, m.WindowState);
    // These four keys are the only ones in the table that carry kGeometry.
    visit(KeyInfo{"FRM_MAIN", "FormTop", RW | kGeometry}, m.FormTop);
    visit(KeyInfo{"FRM_MAIN", "FormLeft", RW | kGeometry}, m.FormLeft);
    visit(KeyInfo{"FRM_MAIN", "FormHeight", RW | kGeometry}, m.FormHeight);
    visit(KeyInfo{"FRM_MAIN", "FormWidth", RW | kGeometry}, m.FormWidth);
    visit(KeyInfo{"FRM_MAIN", "CalenSelDate", RW}, m.CalenSelDate);
    visit(KeyInfo{"FRM_MAIN", "CalenEndDate", RW}, m.CalenEndDate);
    visit(KeyInfo{"FRM_MAIN", "ActMonthOnly", RW}, m.ActMonthOnly);
    // Administrator is flagged kRead alone, so the table marks it as taken from the file and never
    // written at exit.
    visit(KeyInfo{"FRM_MAIN", "Administrator", kRead}, m.Administrator);
    // The card open at exit, opened again at the next start.
    visit(KeyInfo{"FRM_MAIN", "DriveLetter", RW}, m.DriveLetter);
    visit(KeyInfo{"FRM_MAIN", "VirtDrive", RW}, m.VirtDrive);
    // PROXY sits between FRM_MAIN keys, so the visit order follows these calls and does not group
    // keys by section. A visitor must not expect each section's keys to arrive together.
    visit(KeyInfo{"PROXY", "Server", RW}, s.proxy.Server);
    visit(KeyInfo{"PROXY", "Port", RW}, s.proxy.Port);
    // Every key from here to GeoCacheDays is flagged kRead alone.
    visit(KeyInfo{"FRM_MAIN", "DatumDel", kRead}, m.DatumDel);
    visit(KeyInfo{"FRM_MAIN", "CisloDel", kRead}, m.CisloDel);
    visit(KeyInfo{"FRM_MAIN", "GeoDelay", kRead}, m.GeoDelay);
    visit(KeyInfo{"FRM_MAIN", "CasoveOkno", kRead}, m.CasoveOkno);
    visit(KeyInfo{"FRM_MAIN", "Koeficient", kRead}, m.Koeficient);
    visit(KeyInfo{"FRM_MAIN", "Force20byte", kRead}, m.Force20byte);
    visit(KeyInfo{"FRM_MAIN", "GeoService", kRead}, m.GeoService);
    visit(KeyInfo{"FRM_MAIN", "GeoCaFile", kRead}, m.GeoCaFile);
    visit(KeyInfo{"FRM_MAIN", "GeoCache", kRead}, m.GeoCache);
    visit(KeyInfo{"FRM_MAIN", "GeoCacheDays", kRead}, m.GeoCacheDays);
    // MapPane and MapPaneWidth are read and written again after the run of read-only keys.
    visit(KeyInfo{"FRM_MAIN", "MapPane", RW}, m.MapPane);
    visit(KeyInfo{"FRM_MAIN", "MapPaneWidth", RW}, m.MapPaneWidth);
    // SerialPort appears under two sections, and so do Port and Koeficient. A key is named by its
    // section and name together, and each pair maps to its own field.
    visit(KeyInfo{"FRM_READSN", "SerialPort", RW}, s.frm_readsn.SerialPort);
    visit(KeyInfo{"FRM_SWUP", "SerialPort", RW}, s.frm_swup.SerialPort);
    visit(KeyInfo{"FRM_SUKJAZ", "SukrOnly", RW}, s.frm_sukjaz.SukrOnly);
    visit(KeyInfo{"FRM_SUKJAZ", "Nenulove", RW}, s.frm_sukjaz.Nenulove);
    // Every key of FRM_SETEXP is read and written.
    auto& e = s.frm_setexp;
    visit(KeyInfo{"FRM_SETEXP", "ResolutionKJ", RW}, e.ResolutionKJ);
    visit(KeyInfo{"FRM_SETEXP", "ResolutionKML", RW}, e.ResolutionKML);
    visit(KeyInfo{"FRM_SETEXP", "ResolutionHTML", RW}, e.ResolutionHTML);
    visit(KeyInfo{"FRM_SETEXP", "ZastaveniaHTML", RW}, e.ZastaveniaHTML);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirKJ", RW}, e.OutputDirKJ);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirKML", RW}, e.OutputDirKML);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirHTML", RW}, e.OutputDirHTML);
    visit(KeyInfo{"FRM_SETEXP", "EmailKJ", RW}, e.EmailKJ);
    visit(KeyInfo{"FRM_SETEXP", "EmailKML", RW}, e.EmailKML);
    visit(KeyInfo{"FRM_SETEXP", "EmailHTML", RW}, e.EmailHTML);
    visit(KeyInfo{"FRM_SETEXP", "IgnoreSluz", RW}, e.IgnoreSluz);
    visit(KeyInfo{"FRM_SETEXP", "IgnoreKrat", RW}, e.IgnoreKrat);
    visit(KeyInfo{"FRM_SETEXP", "DatabasesMRP", RW}, e.DatabasesMRP);
    visit(KeyInfo{"FRM_SETEXP", "TimeOffMRP", RW}, e.TimeOffMRP);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirGPX", RW}, e.OutputDirGPX);
    visit(KeyInfo{"FRM_SETEXP", "EmailGPX", RW}, e.EmailGPX);
    visit(KeyInfo{"FRM_SETEXP", "GpxSkipPrivate", RW}, e.GpxSkipPrivate);
    visit(KeyInfo{"FRM_SETEXP", "JournalPlaceRadius", RW}, e.JournalPlaceRadius);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirJournal", RW}, e.OutputDirJournal);
    visit(KeyInfo{"FRM_SETEXP", "JournalTimeZone", RW}, e.JournalTimeZone);
    visit(KeyInfo{"FRM_SETEXP", "JournalLockDays", RW}, e.JournalLockDays);
    visit(KeyInfo{"FRM_SETEXP", "JournalProfile", RW}, e.JournalProfile);
    visit(KeyInfo{"FRM_SETEXP", "JournalCompany", RW}, e.JournalCompany);
    visit(KeyInfo{"FRM_SETEXP", "JournalCompanyId", RW}, e.JournalCompanyId);
    visit(KeyInfo{"FRM_SETEXP", "MapTiles", RW}, e.MapTiles);
    visit(KeyInfo{"FRM_SETEXP", "MapTilesAttribution", RW}, e.MapTilesAttribution);
    visit(KeyInfo{"FRM_SETEXP", "MapTilesKey", RW}, e.MapTilesKey);
    visit(KeyInfo{"FRM_SETEXP", "MapTilesFile", RW}, e.MapTilesFile);
    visit(KeyInfo{"FRM_SETEXP", "MapTilesCacheMB", RW}, e.MapTilesCacheMB);
    visit(KeyInfo{"FRM_SETEXP", "JournalWorkHours", RW}, e.JournalWorkHours);
    visit(KeyInfo{"FRM_SETEXP", "OutputDirFleet", RW}, e.OutputDirFleet);
    visit(KeyInfo{"FRM_SETEXP", "FleetSpeedLimit", RW}, e.FleetSpeedLimit);
    visit(KeyInfo{"FRM_SETEXP", "FleetSpeedSeconds", RW}, e.FleetSpeedSeconds);
    visit(KeyInfo{"FRM_SETEXP", "FleetGapDays", RW}, e.FleetGapDays);
    visit(KeyInfo{"FRM_SETEXP", "FleetPrivateLimit", RW}, e.FleetPrivateLimit);
    // The FRM_SETPRG keys follow the same RW pattern.
    auto& p = s.frm_setprg;
    visit(KeyInfo{"FRM_SETPRG", "Language", RW}, p.Language);
    visit(KeyInfo{"FRM_SETPRG", "GoogleEarthDir", RW}, p.GoogleEarthDir);
    visit(KeyInfo{"FRM_SETPRG", "KnihaJazdDir", RW}, p.KnihaJazdDir);
    visit(KeyInfo{"FRM_SETPRG", "GmapsKey", RW}, p.GmapsKey);
    auto& mail = s.email;
    visit(KeyInfo{"EMAIL", "Host", RW}, mail.Host);
    visit(KeyInfo{"EMAIL", "Port", RW}, mail.Port);
    visit(KeyInfo{"EMAIL", "Username", RW}, mail.Username);
    // Password is visited like any other RW key. settings_for_file may already have cleared it in
    // the Settings handed to the writer.
    visit(KeyInfo{"EMAIL", "Password", RW}, mail.Password);
    visit(KeyInfo{"EMAIL", "Address", RW}, mail.Address);
    visit(KeyInfo{"EMAIL", "Sender", RW}, mail.Sender);
    visit(KeyInfo{"EMAIL", "Signature", RW}, mail.Signature);
    visit(KeyInfo{"EMAIL", "Auth", RW}, mail.Auth);
    visit(KeyInfo{"EMAIL", "OAuthProvider", RW}, mail.OAuthProvider);
    visit(KeyInfo{"EMAIL", "OAuthClientId", RW}, mail.OAuthClientId);
    visit(KeyInfo{"EMAIL", "OAuthTenant", RW}, mail.OAuthTenant);
    visit(KeyInfo{"EMAIL", "OAuthDeviceEndpoint", RW}, mail.OAuthDeviceEndpoint);
    visit(KeyInfo{"EMAIL", "OAuthTokenEndpoint", RW}, mail.OAuthTokenEndpoint);
    visit(KeyInfo{"EMAIL", "OAuthScope", RW}, mail.OAuthScope);
    visit(KeyInfo{"EMAIL", "Security", RW}, mail.Security);
    visit(KeyInfo{"EMAIL", "CaFile", RW}, mail.CaFile);
    auto& dialogs = s.dialogs;
    // The DIALOGS keys are all RW and map to the fields of s.dialogs.
    visit(KeyInfo{"DIALOGS", "CardImageFolder", RW}, dialogs.CardImageFolder);
    visit(KeyInfo{"DIALOGS", "FirmwareFolder", RW}, dialogs.FirmwareFolder);
    visit(KeyInfo{"DIALOGS", "CertificateFolder", RW}, dialogs.CertificateFolder);
    visit(KeyInfo{"DIALOGS", "TilePackFolder", RW}, dialogs.TilePackFolder);
    visit(KeyInfo{"DIALOGS", "JournalOutputFolder", RW}, dialogs.JournalOutputFolder);
    visit(KeyInfo{"DIALOGS", "FleetOutputFolder", RW}, dialogs.FleetOutputFolder);
    auto& d = s.frm_dlr4470;
    visit(KeyInfo{"FRM_DLR4470", "Prac_od", RW}, d.Prac_od);
    visit(KeyInfo{"FRM_DLR4470", "Prac_do", RW}, d.Prac_do);
    // This Koeficient is RW and maps to a field of frm_dlr4470. The FRM_MAIN key with the same
    // name is read-only and maps to a field of frm_main.
    visit(KeyInfo{"FRM_DLR4470", "Koeficient", RW}, d.Koeficient);
    visit(KeyInfo{"FRM_DLR4470", "LenPracovne", RW}, d.LenPracovne);
    // This is the last key, so a key appended after it is visited last by every visitor.
    visit(KeyInfo{"FRM_DLR4470", "PouzitTagy", RW}, d.PouzitTagy);
}

}  // namespace tripdesk::app
