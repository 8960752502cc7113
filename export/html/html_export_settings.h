#pragma once
// The HTML export's settings, taken from the program's settings object; the
// program and the command line both use this.
#include "settings/settings.h"
#include "export/html/html_export.h"

namespace tripdesk::html {

HtmlExportSettings html_export_settings(const app::Settings& settings);

}  // namespace tripdesk::html
