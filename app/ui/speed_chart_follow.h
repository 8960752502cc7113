#pragma once
// Keeps the speed chart in step with the trip grid, whatever moved the
// selection (a click, the keyboard, select all or none, the calendar's
// range): the chart shows the selection's top day, or nothing when the grid
// lists no day; when the chart's strip changes size, the day on it is drawn
// again at the new size. Both are coalesced: one redraw once the pending
// events are handled, and during a window drag once the size rests.
class Tfrm_main;

namespace tripdesk::ui {

// Starts following; once per main window.
void follow_selection_with_speed_chart(Tfrm_main& main);

}  // namespace tripdesk::ui
