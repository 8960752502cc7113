#pragma once
// What the journal's commands share to read a journal: the dates they are
// given and the journal of a selection, or the reason it cannot be read.
#include <optional>

#include "cli/cli_selection.h"
#include "cli/cli_settings.h"
#include "common/iso_date.h"
#include "common/progress.h"
#include "journal/journal_setup.h"
#include "store/store.h"

namespace tripdesk::cli {

CalendarDate calendar_date(const CliDate& d);

struct SelectionCommand;
// The journal of a command's selection: its vehicle, card and period;
// `offline` asks no address service.
journal::JournalSelection journal_selection(const SelectionCommand& c, bool offline);

// The journal of a selection; none, after printing why, when its stored
// entries cannot be read (a database that another program locks while it is
// read gives the same reason as one locked at opening).
std::optional<journal::Journal> journal_or_reason(const CommandSettings& settings, store::Store& store,
                                                  const journal::JournalSelection& selection, Progress& progress);

}  // namespace tripdesk::cli
