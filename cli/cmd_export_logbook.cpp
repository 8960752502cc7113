// `tripdesk export logbook CARD --from D --to D [-o FILE]`: the selected days
// as a logbook text file, the same bytes the program writes.
#include "cli/cli_selection_command.h"
#include "cli/export_kinds.h"
#include "export/logbook/logbook_settings.h"

namespace tripdesk::cli {

int run_export_logbook(const GlobalOptions& global, std::vector<std::string> args) {
    return run_selection_export(global, std::move(args), OutputOption::taken, [](SelectionCommand& c) {
        logbook::LogbookExportOptions o = logbook::logbook_export_settings(c.s());
        o.drive_folder = c.selection.card_folder;
        for (const app::GridRow& row : c.selection.rows()) o.day_files.push_back(row.file);
        o.vehicle_label = c.selection.vehicle_label;
        o.selection_name = c.selection.name_without_vehicle;
        o.output_path = c.output_file(c.s().frm_setexp.OutputDirKJ, ".TXT");
        return print_and_copy(c, mail::ExportCopy::logbook, logbook::export_logbook(o, c.progress).path);
    });
}

}  // namespace tripdesk::cli
