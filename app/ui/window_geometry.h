#pragma once
// The main window's place on the desktop, kept in the settings between
// starts: FormLeft and FormTop are the top-left corner of the window's frame
// (title bar included), FormWidth and FormHeight the size of its inside.
#include "settings/ini_file.h"
#include "settings/settings.h"

class QPoint;
class QRect;
class QSize;
class QWidget;

namespace tripdesk::ui {

// Whether the settings file holds the main window's place or size; without
// them (a first start) the window takes its design size where it fits.
bool window_geometry_stored(const app::IniFile& ini);

// Puts a top-level window where the settings say. Call it before the window
// is shown for the first time, so the window system places the frame (not
// the inside) at the saved corner. A saved place from which the window's
// top edge would not be reachable on any screen (a screen that is gone, a
// position dragged off the desktop) gives a window centred on the primary
// screen. Without a stored place (`stored` false) the saved values are the
// design's: the window is made smaller where the primary screen's free area
// is (leaving room for a window manager's frame) and centred on it, so that
// it opens wholly on a small screen. "wsMaximized" shows the window
// maximised over the saved geometry, so leaving the maximised state returns
// it there.
void restore_window_geometry(QWidget& window, const app::Settings::FrmMain& saved, bool stored = true);

// Shows a secondary window centred over its owner's frame and wholly within
// the free area of the owner's screen: a window larger than that area is
// made smaller to fit it (its layout keeps what it must: windows whose
// contents are tall scroll or page them), and one that would reach past an
// edge is moved in from it.
void show_centred_over(const QWidget& owner, QWidget& window);

// Where a window frame of `frame_size` goes: centred over `owner_frame`
// (halves rounded toward zero), then moved into `room` where it would reach
// past an edge; a frame larger than the room starts at its top-left corner.
QPoint centred_over(const QRect& owner_frame, const QSize& frame_size, const QRect& room);

// Writes the window's state and, when it is neither maximised nor
// minimised, its frame's corner and inside size into the settings. A
// maximised or minimised window leaves the geometry keys as they were.
void store_window_geometry(const QWidget& window, app::Settings::FrmMain& saved);

}  // namespace tripdesk::ui
