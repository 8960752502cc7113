#pragma once
// The GPX export's options and folder taken from the program's settings
// object; the program's menu and the command line both start from these.
#include <string>

#include "export/gpx/gpx_export.h"
#include "settings/settings.h"
#include "store/store.h"
#include "store/store_notices.h"

namespace tripdesk::gpx {

// GpxSkipPrivate, Koeficient, Force20byte, JournalTimeZone (throws IoError
// when it names no zone).
GpxExportOptions gpx_export_settings(const app::Settings& settings);

// The journal's entries of `vehicle` for the day files dated from `from` to
// `to`, from the database `store` opened at `database_path`. Throws IoError
// saying why (`texts`) when another program holds the database or it cannot
// be read: an export without the user's corrections would pass for right.
GpxJournalEntries journal_entries(store::Store& store,
                                                                  const std::string& database_path,
                                                                  const std::string& vehicle, const CalendarDate& from,
                                                                  const CalendarDate& to,
                                                                  const store::StoreNoticeTexts& texts = {});

// OutputDirGPX (the export creates it when missing).
std::string gpx_output_folder(const app::Settings& settings);

}  // namespace tripdesk::gpx
