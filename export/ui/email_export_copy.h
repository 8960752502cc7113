#pragma once
// The e-mail copy of a written logbook, KML or GPX export (settings EmailKJ,
// EmailKML, EmailGPX): the file goes to the configured address with the
// selection's name; the outcome shows in status panel 2.
#include "common/progress.h"
#include "export/mail/email_delivery.h"

#include <string>

namespace tripdesk::ui {

class Shell;

struct WrittenExport {
    mail::ExportCopy kind;
    std::string path;            // the file written
    std::string selection_name;  // the selection without the vehicle
};

void send_export_copy(Shell& shell, const WrittenExport& written, Progress& progress);

}  // namespace tripdesk::ui
