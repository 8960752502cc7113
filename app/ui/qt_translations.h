#pragma once
// Qt's own texts (the buttons of message boxes and dialogs, the file and
// folder dialogs) in the program's active language, from the translations
// Qt installs (Debian: qt6-translations-l10n). English is Qt's own language
// and needs none.
#include <QLocale>

class QObject;

namespace tripdesk::ui {

// Installs Qt's translation for a language number (1 Slovak, 2 Czech,
// 3 English, 4 German) in place of the one installed before; `owner` keeps
// the translator. The language's locale becomes the default one and every
// open window's, so Qt's dialogs and date pickers name months and kinds of
// file in it. Returns false when the translation is not installed on this
// system: Qt's texts then stay English.
bool use_qt_translation(QObject& owner, int language_number);

// The locale of a language number: its day and month names, its first day
// of the week (English as in the United Kingdom).
QLocale language_locale(int language_number);

}  // namespace tripdesk::ui
