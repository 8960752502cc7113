#pragma once
// The two "run a program" items of the main menu (men_run1, men_run2): start
// the program whose path the program settings hold, in its own folder. When
// no path is set, the path names no file or the program does not start, a box
// says which and, for a path to mend, offers to open the program settings.
class Tfrm_main;

namespace tripdesk::ui {

void men_run1Click(Tfrm_main& main);
void men_run2Click(Tfrm_main& main);

}  // namespace tripdesk::ui
