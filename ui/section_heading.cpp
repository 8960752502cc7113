/*
 * Styles a settings-window section label as bold text in a fixed blue.
 */
#include "ui/section_heading.h"

#include <QLabel>

namespace tripdesk::ui {

void make_section_heading(QLabel* heading) { heading->setStyleSheet("color: rgb(31, 94, 139); font-weight: bold;"); }

}  // namespace tripdesk::ui
