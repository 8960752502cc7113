#pragma once
// The program's four languages and its translation tables (data only; the
// windows apply them). Language numbers run 1 to 4; the Language setting is
// the chooser index 0-3, so the number is the setting plus one.
//
// Two kinds of table:
//  - string slots: the 15 texts of the main window that the program builds
//    into other texts at run time (drive-list prefixes, grid headings, status
//    texts). lng_ReloadStrings fills them.
//  - window tables, one per window: for each control (by its objectName; the
//    row named after the window class is the window title; a name ending in
//    ":hint" is that control's tooltip, in ":headings" a grid's column
//    headings separated by "|", in ":placeholder" the grey hint of an empty
//    edit, in ":design" the caption the control shows
//    from the window's construction until a language applies, where that
//    differs from its Slovak text) its text per language, and the texts
//    the window's code shows (message boxes, questions, status texts) under
//    their own ids. A text the logic builds has a row made of its constant
//    (common/text.h): the row's id and Slovak cell are the constant's, so a
//    row for a constant that does not exist fails to build.
// Every cell is filled; an empty cell falls back to the Slovak text (the
// table tests fail for it).
// Besides, message texts that any window shows in the active language (and
// the command line in Slovak), each filled with what it names.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text.h"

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
    vyp00, vyp01, vyp03, vyp04, vyp05,
    tab00, tab01, tab02, tab03, tab04, tab05,
    bar00, bar01, bar02, bar05,
    kStringSlotCount
};

struct LanguageStrings {
    std::array<std::string, kStringSlotCount> texts;
    const std::string& operator[](StringSlot slot) const { return texts[slot]; }
};

// Fills the 15 slots for a language number 1-4 (any other number gives the
// Slovak texts).
LanguageStrings lng_ReloadStrings(int language_number);

struct CaptionRow {
    const char* control;                      // objectName, window class or text id
    std::array<const char*, kLanguageCount> text;  // nullptr: empty cell
    const TextId* constant = nullptr;         // the logic's text this row shows
};

// The row of a text the logic builds: its id and Slovak template, then the
// Czech, English and German templates with the same "%s".
constexpr CaptionRow text_row(const TextId& constant, const char* czech, const char* english, const char* german) {
    return {constant.id, {constant.slovak, czech, english, german}, &constant};
}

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

// A text the logic built, as a window of `window_class` shows it in the
// language `language_number`: the row of its constant, with each part that
// is itself a constant's text likewise. A constant without a row in that
// table reads in Slovak (the table tests catch it).
std::string text_in(std::string_view window_class, const Text& text, int language_number);

// True when some window's table has a row for the text's constant and for
// every constant among its parts; plain data needs none.
bool has_table_row(const Text& text);



// The text `port_refused` of a device or logger import window's table
// (Tfrm_readsn, Tfrm_swup, Tfrm_dlr4470) with the system's reason filled in:
// the system refused a serial port to the user, who must be in the group
// dialout and log in again. The command line prints the Slovak text of the
// window that does the same job. Slovak when the language number names no
// language; the reason alone when the window has no such row.
std::string port_access_refused_text(std::string_view window_class, int language_number, const std::string& reason);

}  // namespace tripdesk::app
