#pragma once
// The main window's place on the desktop, kept in the settings between
// starts: FormLeft and FormTop are the top-left corner of the window's frame
// (title bar included), FormWidth and FormHeight the size of its inside.
#include "settings/settings.h"

class QWidget;

namespace tripdesk::ui {

// Puts a top-level window where the settings say. Call it before the window
// is shown for the first time, so the window system places the frame (not
// the inside) at the saved corner. A saved place from which the window's
// top edge would not be reachable on any screen (a screen that is gone, a
// position dragged off the desktop) gives a window centred on the primary
// screen. "wsMaximized" shows the window maximised over the saved geometry,
// so leaving the maximised state returns it there.
void restore_window_geometry(QWidget& window, const app::Settings::FrmMain& saved);

// Writes the window's state and, when it is neither maximised nor
// minimised, its frame's corner and inside size into the settings. A
// maximised or minimised window leaves the geometry keys as they were.
void store_window_geometry(const QWidget& window, app::Settings::FrmMain& saved);

}  // namespace tripdesk::ui
