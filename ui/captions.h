#pragma once
// Applies a window's table (app/languages.h) to its controls: the row named
// after the window class sets the window title, a row "name:hint" the tooltip
// of the child with that objectName, a row "name:headings" the column
// headings of that grid ("Date:|Time:|..."), a row "name:placeholder" the grey
// hint an empty edit shows, every other row the text of the child
// with that objectName (label, button, check box, menu item, menu, group
// box, the tab of a tab widget's page); rows that name no child are texts the window's code shows, and rows
// "name:design" serve apply_first_captions only. An empty cell gives the
// Slovak text.
#include <QString>
#include <QStringList>

#include <string>

#include "common/text.h"

class QWidget;

namespace tripdesk::ui {

void apply_captions(QWidget* window, const QString& window_class, int language_number);

// The captions a window shows from its construction until a language
// applies: its table in Slovak, where a row "name:design" gives that control
// a first caption of its own, which the row "name" words differently.
void apply_first_captions(QWidget* window, const QString& window_class);

// The text `id` of a window's table in a language; the id itself when the
// table has no such row, so that a wrong id shows on screen.
QString window_text(const char* window_class, const char* id, int language_number);

// The same with each "%s" of the text replaced by the next of `parts`.
QString window_text(const char* window_class, const char* id, int language_number, const QStringList& parts);

// A text the logic built, in the window's language (app::text_in).
QString program_text(const char* window_class, const Text& text, int language_number);

}  // namespace tripdesk::ui
