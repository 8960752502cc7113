/*
 * Fills the MRP export options from the settings and today's local date; the drive folder, day
 * files and vehicle label stay for the caller to set.
 */
#include "export/mrp/mrp_settings.h"

#include <ctime>

namespace tripdesk::mrp {

namespace {

dbase::CalendarDate local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace

MrpExportOptions mrp_export_settings(const app::Settings& settings) {
    MrpExportOptions o;
    o.databases_folder = settings.frm_setexp.DatabasesMRP;
    o.output_dir_kj = settings.frm_setexp.OutputDirKJ;
    o.time_offset = settings.frm_setexp.TimeOffMRP;
    o.force20byte = settings.frm_main.Force20byte;
    o.today = local_today();
    return o;
}

}  // namespace tripdesk::mrp
