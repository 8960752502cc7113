#pragma once
// The main menu: its groups, their items with shortcuts and what each item
// runs, in menu order (app/ui/main_menu_table.cpp lists them all).
#include <QStyle>

#include <span>

class Tfrm_main;

namespace tripdesk::ui {

// An item without a handler stays in the menu but does nothing.
using MenuHandler = void (*)(Tfrm_main&);

struct MenuItem {
    const char* name;      // the QAction's objectName and caption key
    const char* shortcut;  // empty: none
    MenuHandler handler;
    // The desktop theme's icon of that name; where the theme has none, the
    // style's own picture (SP_CustomBase: no icon).
    const char* icon = "";
    QStyle::StandardPixmap fallback_icon = QStyle::SP_CustomBase;
};

struct MenuGroup {
    const char* name;
    std::span<const MenuItem> items;
};

std::span<const MenuGroup> main_menu_table();

}  // namespace tripdesk::ui
