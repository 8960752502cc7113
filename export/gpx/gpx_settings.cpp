/*
 * Builds the GPX options that come from the settings, and reads the journal's corrections and
 * regroupings for one vehicle and period, throwing IoError rather than returning without them.
 */
#include "export/gpx/gpx_settings.h"

#include "common/io_error.h"
#include "track/day_file_settings.h"

namespace tripdesk::gpx {

GpxExportOptions gpx_export_settings(const app::Settings& settings) {
    // The folder, day files, label, period, output path and journal entries keep their defaults
    // here for the caller to fill.
    GpxExportOptions o;
    o.skip_private = settings.frm_setexp.GpxSkipPrivate;
    o.day_file = track::day_file_options(settings);
    o.zone = TimeZone::load(settings.frm_setexp.JournalTimeZone);
    return o;
}

GpxJournalEntries journal_entries(store::Store& store,
                                                                  const std::string& database_path,
                                                                  const std::string& vehicle, const CalendarDate& from,
                                                                  const CalendarDate& to,
                                                                  const store::StoreNoticeTexts& texts) {
    store::StoreCondition condition = store.condition();
    // Any other stored condition skips the reading and goes straight to the notice.
    if (condition.content == store::StoreCondition::Content::read) {
        try {
            return {store::trip_annotations(store.db(), vehicle, from, to),
                    store::trip_starts(store.db(), vehicle, from, to)};
        } catch (const store::SqliteError& e) {
            // A busy database counts as held by another program and any other SQLite error as
            // unreadable, with the error's message kept as the reason.
            condition.content =
                e.busy() ? store::StoreCondition::Content::in_use : store::StoreCondition::Content::unreadable;
            condition.reason = e.what();
        }
    }
    throw IoError(store::unread_content_notice(condition, database_path, texts));
}

std::string gpx_output_folder(const app::Settings& settings) {
    return settings.frm_setexp.OutputDirGPX;
}

}  // namespace tripdesk::gpx
