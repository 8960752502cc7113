// Jazdy -> "Zobraziť jazdy v Google MAPS" (F5): with CasoveOkno on, the
// time-window dialog asks for the part of the day first and runs the export
// from its buttons; otherwise the whole day is converted at once.
#include "app/ui/frm_main.h"
#include "app/ui/frm_casokno.h"
#include "export/ui/export_menus.h"
#include "export/ui/html_export_window.h"

namespace tripdesk::ui {

void men_zobMAPClick(Tfrm_main& main) {
    if (main.settings().frm_main.CasoveOkno) {
        if (Tfrm_casokno* dialog = main.form<Tfrm_casokno>()) {
            main.UkazOknoCenter(dialog);
            return;
        }
    }
    GenerujHTML(main, html::TimeWindow{});
}

}  // namespace tripdesk::ui
