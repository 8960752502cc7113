// "Poslať vybrané jazdy emailom": the day files of the selection with their
// notes by e-mail.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/ui/email_grid_rows.h"

#include <QTableWidget>

#include "app/ui/frm_main.h"
#include "app/ui/desktop.h"
#include "export/ui/export_menus.h"
#include "export/ui/mail_problem_box.h"

namespace tripdesk::ui {

void men_emailClick(Tfrm_main& main) {
    const auto rows = selected_day_file_rows(main);
    if (rows.empty()) {
        main.desktop().information(&main, main.windowTitle(), main.text("Tfrm_main", "msg_no_trips"));
        return;
    }
    main.str_grid->hide();
    mail::MailOutcome outcome;
    {
        MainProgress progress(main);
        outcome = mail::send_day_files(window_mail_settings(main), mail_context(main), main.current_drive(), rows,
                                       progress);
    }
    main.str_grid->show();
    tell_mail_problem(main, outcome);
}

}  // namespace tripdesk::ui
