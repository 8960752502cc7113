#pragma once
// The frame of the menu exports that write the selection into one file the
// user names (F2 logbook text, F3 KML, Ctrl+G GPX):
//   1. no selected day file: the information "Žiadne vybrané jazdy !!!";
//   2. the save dialog with the export's filter, its output folder (created
//      when missing) and the selection name with the vehicle + the
//      extension; a cancelled dialog writes and sends nothing;
//   3. the grid is hidden behind the progress panel while the export writes,
//      off the window thread (Cancel stops it and leaves no file);
//   4. with the export's e-mail option on, the written file (when it exists)
//      is sent as the e-mail copy with the selection name, in the same job;
//   5. a failure shows the error box; the panel ends at position 3 after a
//      400 ms pause and the grid shows again.
// Include it after the export's logic header: Qt defines "slots" as a macro.
#include "common/progress.h"
#include "export/mail/email_delivery.h"
#include "ui/shell.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace tripdesk::ui {

struct FileExportMenu {
    QString filter;         // the save dialog's filter, in the screen's language
    std::string folder;     // the save dialog's folder, the export's output folder
    std::string extension;  // ending of the proposed name, ".TXT"
    mail::ExportCopy kind;  // which e-mail copy
    bool email_copy;        // the export's e-mail option (EmailKJ, EmailKML, EmailGPX)
    // Called on the window thread with the selected rows (top to bottom) and
    // the chosen name: gathers what the export needs and returns the job that
    // writes it off the window thread and returns the path written (throws on
    // failure).
    std::function<std::function<std::string(Progress&)>(const std::vector<SelectedDay>& rows,
                                                        const std::string& chosen)>
        prepare;
};

void run_file_export_menu(Shell& shell, const FileExportMenu& menu);

}  // namespace tripdesk::ui
