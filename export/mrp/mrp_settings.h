#pragma once
// The MRP export's options taken from the program's settings object; the
// program's menu and the command line both start from these.
#include "export/mrp/mrp_export.h"
#include "settings/settings.h"

namespace tripdesk::mrp {

// DatabasesMRP, OutputDirKJ, TimeOffMRP, Force20byte, and today's local date
// as the tables' last-update date.
MrpExportOptions mrp_export_settings(const app::Settings& settings);

}  // namespace tripdesk::mrp
