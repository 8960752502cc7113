#pragma once
// The look of a section heading in the settings windows: every heading of a
// window reads alike, so the sections stand out the same way.
class QLabel;

namespace tripdesk::ui {

void make_section_heading(QLabel* heading);

}  // namespace tripdesk::ui
