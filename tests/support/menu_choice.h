#pragma once
// Chooses a main-menu item the way the user does: its action is triggered,
// so a disabled item does nothing. An item the menu lacks stops the test.
#include <QAction>
#include <QtGlobal>

#include "app/ui/frm_main.h"

namespace tripdesk::testing {

inline void choose(Tfrm_main& main, const char* item) {
    QAction* action = main.menu_item(item);
    if (!action) qFatal("the main menu has no item %s", item);
    action->trigger();
}

}  // namespace tripdesk::testing
