#pragma once
// Chooses a main-menu item the way the user does: its action is triggered,
// so a disabled item does nothing. An item the menu lacks stops the test.
#include <QAction>
#include <QString>
#include <QtGlobal>

#include "app/ui/frm_main.h"

namespace tripdesk::testing {

// The caption a menu entry shows: its text without the mnemonic's "&" (a
// "&&" shows as one "&").
inline QString shown_caption(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i >= text.size()) break;
        shown += text[i];
    }
    return shown;
}

inline void choose(Tfrm_main& main, const char* item) {
    QAction* action = main.menu_item(item);
    if (!action) qFatal("the main menu has no item %s", item);
    action->trigger();
}

}  // namespace tripdesk::testing
