// Opening a card: from the drive list, the menu's card image, the command
// line, and again at start the one open at the last exit. A card opens on
// its own days: when the calendar's period holds none of its day files, the
// calendar moves to the newest one first.
#include "common/file_system.h"
#include "track/day_file_names.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QListWidget>

#include <algorithm>
#include <chrono>

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"

namespace tripdesk::ui {

namespace {

QDate to_qdate(const std::chrono::year_month_day& d) {
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

// Moves the calendar to the folder's newest day file when the calendar's
// year (its month with "only the current month") holds none of them; true
// when it moved.
bool move_calendar_to_card(Tfrm_main& main, const std::string& folder) {
    if (folder.empty()) return false;
    const auto dates = track::day_file_dates(folder);
    if (dates.empty()) return false;
    const QDate shown = main.calendar_first();
    const bool month_only = main.chk_aktmes->isChecked();
    const bool covered = std::any_of(dates.begin(), dates.end(), [&](const std::chrono::year_month_day& d) {
        const QDate day = to_qdate(d);
        return day.year() == shown.year() && (!month_only || day.month() == shown.month());
    });
    if (covered) return false;
    const QDate newest = to_qdate(dates.back());
    main.set_calendar_range(newest, newest);
    main.cal_month->setCurrentPage(newest.year(), newest.month());
    remember_calendar_date(main);
    return true;
}

// The folder the drive-list entry stands for: the image folder for the last
// entry, else the drive's mount folder.
std::string entry_folder(Tfrm_main& main, int row) {
    QListWidget* list = main.lst_drvzozn;
    if (row < 0 || row >= list->count()) return {};
    if (row == list->count() - 1) return main.image_folder();
    return list->item(row)->data(Qt::UserRole).toString().toStdString();
}

// Scans the current entry; when the calendar had to move, the row of its day
// is selected, so grid and calendar agree.
void scan_on_its_days(Tfrm_main& main, bool moved) {
    main.rescan();
    if (moved) select_calendar_rows(main);
}

}  // namespace

void open_chosen_drive(Tfrm_main& main) {
    const bool moved = move_calendar_to_card(main, entry_folder(main, main.lst_drvzozn->currentRow()));
    scan_on_its_days(main, moved);
}

void open_card_at_its_period(Tfrm_main& main, const std::string& folder) {
    const bool moved = move_calendar_to_card(main, folder);
    main.open_card_image(folder);
    if (moved) select_calendar_rows(main);
}

void reopen_last_card(Tfrm_main& main) {
    const auto& m = main.settings().frm_main;
    if (m.DriveLetter.empty() && m.VirtDrive.empty()) return;
    if (!m.VirtDrive.empty() && is_folder(m.VirtDrive)) main.set_image_folder(m.VirtDrive);
    fill_drive_list(main, main.lst_drvzozn);
    QListWidget* list = main.lst_drvzozn;
    const int image_entry = list->count() - 1;
    int row = -1;
    if (m.DriveLetter.empty()) {
        if (!main.image_folder().empty()) row = image_entry;
    } else {
        for (int i = 0; i < list->count() && row < 0; ++i) {
            if (i == image_entry && main.image_folder().empty()) continue;
            if (entry_drive_text(list->item(i)->text()) == QString::fromStdString(m.DriveLetter)) row = i;
        }
    }
    if (row < 0) return;
    list->setCurrentRow(row);
    // The calendar keeps the range it was left with; its rows are selected again.
    main.rescan();
    select_calendar_rows(main);
}

void open_card_at_start(Tfrm_main& main, const std::string& folder) {
    if (folder.empty())
        reopen_last_card(main);
    else
        open_card_at_its_period(main, folder);
}

}  // namespace tripdesk::ui
