#pragma once
// The journal's columns in the window's order and the text of each cell, as
// the window, the PDF and the CSV file show them. Files keep the Slovak
// titles and words whatever the screen's language.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "journal/journal.h"

namespace tripdesk::journal {

enum class Column { date, start, end, from, to, purpose, km, odometer_start, odometer_end, driver, kind };
constexpr int kColumnCount = 11;

inline constexpr std::array<const char*, kColumnCount> kSlovakColumnTitles = {
    "Dátum", "Odchod", "Príchod", "Odkiaľ", "Kam", "Účel jazdy",
    "km", "Tachometer začiatok", "Tachometer koniec", "Vodič", "Súkromná/služobná"};

inline constexpr const char* kSlovakPrivateTrip = "súkromná";
inline constexpr const char* kSlovakBusinessTrip = "služobná";
inline constexpr const char* kSlovakCommuteTrip = "cesta do práce";
inline constexpr const char* kSlovakCorrected = "opravená";
// The totals: all, business, private kilometres and the business share in %.
inline constexpr const char* kSlovakTotals = "Spolu: %1 km, služobné: %2 km, súkromné: %3 km, podiel služobných: %4 %";

// A key without a name on the trip's date: "vodič 014c3b2a".
inline constexpr const char* kSlovakUnnamedDriver = "vodič %1";
// The totals' addition when keys have no name: their count.
inline constexpr const char* kSlovakUnnamedDrivers = "nepomenovaní vodiči: %1";
// The note on the first trip after a reading that changed the odometer: the reading, the value before.
inline constexpr const char* kSlovakOdometerSet = "stav počítadla nastavený na %1 (bolo %2)";
// The PDF's mark while a recovery of the database is not acknowledged: when (UTC).
inline constexpr const char* kSlovakRecoveredMark =
    "Databáza bola %1 UTC obnovená z poškodeného súboru: niektoré zadané údaje môžu chýbať.";
// The column of such notes in the CSV file.
inline constexpr const char* kSlovakNoteColumnTitle = "Poznámka";

// The words of the private/business column.
struct KindWords {
    std::string private_trip = kSlovakPrivateTrip;
    std::string business_trip = kSlovakBusinessTrip;
    std::string corrected = kSlovakCorrected;  // added in brackets when the user changed the recorded flag
    std::string commute_trip = kSlovakCommuteTrip;
};

// How numbers and dates are written: the program's own forms by default,
// CisloDel and DatumDel in the CSV file.
struct CellFormat {
    std::string date_separator = "/";
    std::string decimal_separator = ".";
    KindWords kind;
    std::string unnamed_driver = kSlovakUnnamedDriver;
};

// "HH:MM", or empty without a time.
std::string time_cell(const std::optional<int>& seconds);
// The arrival: "HH:MM", preceded by its date when the trip arrives on a
// later date than it departs ("16/06/2009 00:40").
std::string arrival_cell(const JournalTrip& trip, const CellFormat& format);
// The driver's name, else "vodič KEYTEXT", else empty (no key).
std::string driver_cell(const JournalTrip& trip, const std::string& unnamed_driver = kSlovakUnnamedDriver);
// The note of an odometer reading set before the trip; empty without one.
std::string note_cell(const JournalTrip& trip, const CellFormat& format,
                      std::string_view text = kSlovakOdometerSet);
// The word of a category: "služobná", "súkromná" or "cesta do práce".
std::string category_cell(store::TripCategory category, const KindWords& words);
// The trip's category in words, with " (opravená)" when the user corrected
// the recorded category.
std::string kind_cell(const JournalTrip& trip, const KindWords& words);
// Kilometres with two decimals, the odometer with one (empty when unknown).
std::string km_cell(double km, const CellFormat& format);
std::string odometer_cell(const std::optional<double>& km, const CellFormat& format);
std::string date_cell(const CalendarDate& date, const CellFormat& format);

// Every cell of a trip's row, in column order.
std::array<std::string, kColumnCount> row_cells(const JournalTrip& trip, const CellFormat& format);

// The totals line, by default "Spolu: 12.35 km, služobné: 10.00 km, súkromné:
// 2.35 km, podiel služobných: 81.0 %" (kilometres with two decimals, the
// share with one); `text` is a template with the four values as %1 to %4.
// Keys without a name add ", nepomenovaní vodiči: 2" (`unnamed`, %1 the count).
std::string totals_text(const JournalTotals& totals, std::string_view text = kSlovakTotals,
                        std::string_view unnamed = kSlovakUnnamedDrivers);

}  // namespace tripdesk::journal
