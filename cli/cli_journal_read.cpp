/*
 * Bridges parsed command-line selections to the journal layer. Dates become CalendarDate values, a
 * SelectionCommand becomes a JournalSelection, and journal_or_reason builds the journal, turning a
 * database error into a printed reason and an empty result.
 */
#include "cli/cli_journal_read.h"

#include <chrono>

#include "cli/cli_selection_command.h"
#include "cli/cli_store.h"

namespace tripdesk::cli {

CalendarDate calendar_date(const CliDate& d) {
    // chrono's month and day take unsigned values, hence the casts; the CliDate fields are not
    // range-checked here.
    return CalendarDate{std::chrono::year(d.year), std::chrono::month(static_cast<unsigned>(d.month)),
                        std::chrono::day(static_cast<unsigned>(d.day))};
}

journal::JournalSelection journal_selection(const SelectionCommand& c, bool offline) {
    journal::JournalSelection selection;
    selection.vehicle = c.selection.vehicle_label;
    selection.card_folder = c.selection.card_folder;
    selection.from = calendar_date(c.request.from);
    selection.to = calendar_date(c.request.to);
    selection.offline = offline;
    return selection;
}

std::optional<journal::Journal> journal_or_reason(const CommandSettings& settings, store::Store& store,
                                                  const journal::JournalSelection& selection, Progress& progress) {
    // Only store::SqliteError is caught, so other exceptions reach the caller; the current time is
    // read at each call.
    try {
        return journal::journal_from_settings(settings.settings, store, selection, progress,
                                              std::chrono::system_clock::now());
    } catch (const store::SqliteError& e) {
        print_unread_reason(e, settings);
        return std::nullopt;
    }
}

}  // namespace tripdesk::cli
