#pragma once
// The card on screen: the drive list, the scan into the trip grid, the
// totals, the selection and the calendar (drive_list.cpp,
// card_scan_view.cpp, trip_grid.cpp, card_calendar.cpp). The main window
// calls these handlers from its controls, its clock and its menu.
#include "app/card_scan.h"
#include "app/selection_name.h"
#include "app/volumes.h"

#include <QDate>
#include <QString>

#include <vector>

class QListWidget;
class Tfrm_main;

namespace tripdesk::ui {

// The drives of the main window: its injected source or the running system's.
app::VolumeSource& volume_source(Tfrm_main& main);

// Fills a list (the drive list or the clock's hidden copy) with the drive
// entries and selects the image entry; forgets an image folder that no
// longer exists. Each entry carries its folder (Qt::UserRole).
void fill_drive_list(Tfrm_main& main, QListWidget* list);
// The clock's check: refills the drive list when the number of drives changed.
void drive_list_changed_check(Tfrm_main& main);

// The drive an entry names: the text in its last brackets ("/media/card",
// or the image name "SAMPLE"); empty when it has none.
QString entry_drive_text(const QString& entry);

// Scans the selected drive-list entry into the grid (lst_drvzoznClick).
void lst_drvzoznClick(Tfrm_main& main);

// The grid's rows as the scan filled them (cells only), the trailing empty
// row of an empty grid included.
std::vector<app::GridRow> grid_rows(const Tfrm_main& main);
// The number of rows that list a day file.
int listed_rows(const Tfrm_main& main);
// The contiguous selection of the grid (the current row when nothing is selected).
app::RowSelection grid_selection(const Tfrm_main& main);
// Selects whole rows top..bottom.
void select_rows(Tfrm_main& main, int top, int bottom);

// The selected distance (lbl_prejd1) and the count line (lbl_pocjaz).
void UkazPrejdVybrane(Tfrm_main& main);
// The status texts, the selected distance and the speed chart of the
// selection's top row.
void str_gridClick(Tfrm_main& main);
// Opens the note window of the selection's top row.
void str_gridDblClick(Tfrm_main& main);
// Jazdy -> select all rows / only the top row of the selection.
void men_selallClick(Tfrm_main& main);
void men_selnonClick(Tfrm_main& main);

// A calendar click: scans again when the year (or the shown month) changed,
// then selects the rows of the calendar's range.
void cal_monthClick(Tfrm_main& main);
// The calendar's keys (calendar_keys.cpp): arrows and Shift+arrows select
// days as clicks do, Return selects the range shown.
void take_calendar_keys(Tfrm_main& main);
// Selects the rows of the calendar's range (when the grid has at least two
// rows) and shows the top one as a click does.
void select_calendar_rows(Tfrm_main& main);

// Sets up the card view once, at the first fill of a drive list (the
// clock's first tick comes before the settings are read): the calendar's
// date once the settings were read is remembered for the first calendar
// click, and the selected distance follows selection changes made with the
// keyboard.
void start_card_view(Tfrm_main& main);
// Remembers the calendar's date for the next calendar click's year and
// month test (after the calendar was moved by the program).
void remember_calendar_date(Tfrm_main& main);

// Opening a card (card_opening.cpp). When the calendar's year (its month
// with "only the current month") holds none of the card's day files, the
// calendar first moves to the newest one, and that day's row is selected
// after the scan, so the card shows its trips.
//   open_chosen_drive: the user clicked a drive-list entry.
//   open_card_at_its_period: a folder opened as the card image (the menu,
//     the command line).
//   reopen_last_card: at start, the drive or card image open at the last
//     exit (settings DriveLetter, VirtDrive), scanned with the calendar's
//     saved range selected.
//   open_card_at_start: the command line's folder when one was given, else
//     the last card.
void open_chosen_drive(Tfrm_main& main);
void open_card_at_its_period(Tfrm_main& main, const std::string& folder);
void reopen_last_card(Tfrm_main& main);
void open_card_at_start(Tfrm_main& main, const std::string& folder);

// Shows a card folder at a day: a folder other than the current drive opens
// as the card image; the calendar moves to the day and the grid selects its
// row, or the last row dated before it.
void open_card_at_day(Tfrm_main& main, const std::string& folder, const QDate& day);

}  // namespace tripdesk::ui
