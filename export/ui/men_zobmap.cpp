// Jazdy -> "Zobraziť jazdy v Google MAPS" (F5): with CasoveOkno on, the
// time-window dialog asks for the part of the day first and runs the export
// from its buttons; otherwise the whole day is converted at once.
#include "export/ui/frm_casokno.h"
#include "export/ui/export_menus.h"
#include "export/ui/html_export_window.h"
#include "ui/shell.h"

namespace tripdesk::ui {

void men_zobMAPClick(Shell& shell) {
    if (shell.settings().frm_main.CasoveOkno) {
        if (Tfrm_casokno* dialog = form<Tfrm_casokno>(shell)) {
            shell.UkazOknoCenter(dialog);
            return;
        }
    }
    GenerujHTML(shell, html::TimeWindow{});
}

}  // namespace tripdesk::ui
