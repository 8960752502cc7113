#pragma once
// The flags of the language list: Slovakia, Czechia, the United Kingdom (for
// "English [international]") and Germany, drawn as vectors so they stay sharp
// at any size. Every flag fills a 3:2 box, as flag icon sets show them.
#include <QIcon>
#include <QImage>
#include <QSize>

namespace tripdesk::ui {

// The flag of a language number (1 Slovak, 2 Czech, 3 English, 4 German) at
// the given size; a transparent picture for any other number.
QImage language_flag_picture(int language_number, QSize size);

// The same as an icon for a list, at the list's usual sizes.
QIcon language_flag(int language_number);

}  // namespace tripdesk::ui
