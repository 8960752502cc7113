#pragma once
// The main window's side of the HTML map export: gathers the selection, the
// current drive, the vehicle and the settings from Tfrm_main, runs the
// export with the progress panel and shows what came of it. The time-window
// dialog calls GenerujHTML with its two texts.
#include "export/html/html_export.h"

class Tfrm_main;

namespace tripdesk::ui {

// Tfrm_main.GenerujHTML: the converter started from "_gmaps" beside the
// program, the result opened, both through the main window's desktop.
void GenerujHTML(Tfrm_main& main, const html::TimeWindow& window);

}  // namespace tripdesk::ui
