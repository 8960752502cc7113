#pragma once
// The secondary windows the main window creates at start, in that order
// (app/ui/window_table.cpp lists them all).
#include <span>

class QWidget;
class Tfrm_main;

namespace tripdesk::ui {

struct SecondaryWindow {
    const char* name;  // the window's objectName: its class name
    QWidget* (*create)(Tfrm_main& main);
};

std::span<const SecondaryWindow> secondary_window_table();

}  // namespace tripdesk::ui
