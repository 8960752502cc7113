#pragma once
// The window side of the HTML map export: gathers the selection, the
// current drive, the vehicle and the settings from the shell, runs the
// export with the progress panel and shows what came of it. The time-window
// dialog calls GenerujHTML with its two texts.
#include "export/html/html_export.h"

namespace tripdesk::ui {

class Shell;

// Tfrm_main.GenerujHTML: the converter started from "_gmaps" beside the
// program, the result opened, both through the shell's desktop.
void GenerujHTML(Shell& shell, const html::TimeWindow& window);

}  // namespace tripdesk::ui
