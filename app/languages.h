#pragma once
// The program's four languages and its translation tables (data only; the
// windows apply them). Language numbers run 1 to 4; the Language setting is
// the chooser index 0-3, so the number is the setting plus one.
//
// Two kinds of table:
//  - string slots: the 18 texts of the main window that the program builds
//    into other texts at run time (drive-list prefixes, grid headings, status
//    texts). lng_ReloadStrings fills them.
//  - window tables, one per window: for each control (by its objectName; the
//    row named after the window class is the window title; a name ending in
//    ":hint" is that control's tooltip, in ":headings" a grid's column
//    headings separated by "|") its text per language, and the texts
//    the window's code shows (message boxes, questions, status texts, texts
//    built at run time) under their own ids.
// Every cell is filled; an empty cell falls back to the Slovak text (the
// table tests fail for it).
// Besides, message texts that any window shows in the active language (and
// the command line in Slovak), each filled with what it names.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tripdesk::app {

constexpr int kLanguageCount = 4;
constexpr int kSlovak = 1;
constexpr int kCzech = 2;
constexpr int kEnglish = 3;
constexpr int kGerman = 4;

// The chooser's entries: "Slovensky", "Čeština", "English [international]", "Deutch".
extern const std::array<const char*, kLanguageCount> kLanguageNames;

// The active language number for a Language setting; a setting outside 0-3
// (a hand-edited file) gives Slovak rather than a language without texts.
int language_number_from_setting(int language_setting);

enum StringSlot : int {
    vyp00, vyp01, vyp02, vyp03, vyp04, vyp05,
    tab00, tab01, tab02, tab03, tab04, tab05,
    bar00, bar01, bar02, bar03, bar04, bar05,
    kStringSlotCount
};

struct LanguageStrings {
    std::array<std::string, kStringSlotCount> texts;
    const std::string& operator[](StringSlot slot) const { return texts[slot]; }
};

// Fills the 18 slots for a language number 1-4 (any other number gives the
// Slovak texts).
LanguageStrings lng_ReloadStrings(int language_number);

struct CaptionRow {
    const char* control;                      // objectName, window class or text id
    std::array<const char*, kLanguageCount> text;  // nullptr: empty cell
};

struct WindowTable {
    const char* window_class;
    std::span<const CaptionRow> rows;
};

// Every window's table, the main window first.
std::span<const WindowTable> window_tables();

// The table of a window; empty for any other class name.
std::span<const CaptionRow> caption_table(std::string_view window_class);

// The text of one row for a language number, or nullopt when the cell is empty.
std::optional<std::string> caption_text(const CaptionRow& row, int language_number);

// The text of one row for a language number; the Slovak text when that cell
// is empty or the number names no language.
std::string translated_text(const CaptionRow& row, int language_number);

// The text `id` of a window's table in a language (Slovak when the cell is
// empty); nullopt when the table has no such row.
std::optional<std::string> window_text(std::string_view window_class, std::string_view id, int language_number);

// A file of the installation (the map converter, Leaflet's files) is missing
// or cannot be used: the main window's text msg_missing_program_file, which
// names it and the fix, for a language number 1-4 (any other number gives
// Slovak). The HTML export shows it over the main window; the command line
// prints the Slovak text.
std::string missing_program_file_text(const std::string& path, int language_number);

// A text the program's logic built in Slovak (the device windows' status
// log: in English), shown in a window of `window_class`: the text of the
// row whose Slovak cell reads the same, in the language `language_number`.
// A "%s" in a cell stands for a part that varies (a file name, a number):
// the parts found in `text` take the places of the "%s" of the translation
// in their order, each itself translated when a row reads as it does.
// nullopt when no row matches.
std::optional<std::string> translated_program_text(std::string_view window_class, std::string_view text,
                                                   int language_number);

// `text` with each "%s" replaced by the next of `parts` (an empty text once
// they run out).
std::string with_parts(std::string_view text, std::span<const std::string> parts);

// The text `port_refused` of a device or logger import window's table
// (Tfrm_readsn, Tfrm_swup, Tfrm_dlr4470) with the system's reason filled in:
// the system refused a serial port to the user, who must be in the group
// dialout and log in again. The command line prints the Slovak text of the
// window that does the same job. Slovak when the language number names no
// language; the reason alone when the window has no such row.
std::string port_access_refused_text(std::string_view window_class, int language_number, const std::string& reason);

}  // namespace tripdesk::app
