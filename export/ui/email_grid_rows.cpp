// The logic headers (through email_grid_rows.h) come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/email_grid_rows.h"
#include "export/mail/mail_settings.h"

#include "ui/desktop.h"
#include "ui/shell.h"

namespace tripdesk::ui {

// Copies each selected day's date, file, distance, top speed and warning, in the order
// selected_days returns them; an empty selection gives an empty vector.
std::vector<mail::DayFileRow> selected_day_file_rows(const Shell& shell) {
    std::vector<mail::DayFileRow> rows;
    for (const SelectedDay& selected : shell.selected_days()) {
        const app::GridRow& r = selected.day;
        rows.push_back({r.date, r.file, r.distance, r.max_speed, r.warning});
    }
    return rows;
}

// Takes only each selected day's date and file name, in the same order as selected_day_file_rows.
std::vector<stops::StopListRow> selected_stop_list_rows(const Shell& shell) {
    std::vector<stops::StopListRow> rows;
    for (const SelectedDay& selected : shell.selected_days()) rows.push_back({selected.day.date, selected.day.file});
    return rows;
}

// The sending time is built from the desktop's current time, cut to whole seconds since the epoch.
mail::MailContext mail_context(const Shell& shell) {
    return {shell.vehicle_label().toStdString(), shell.VratNazovVyb(false),
            mail::sending_time_text(shell.desktop().now().toSecsSinceEpoch())};
}

mail::MailSettings window_mail_settings(const Shell& shell) { return mail::mail_settings(shell.settings(), shell.secrets()); }

}  // namespace tripdesk::ui
