#include "app/ui/qt_translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/languages.h"

namespace tripdesk::ui {

namespace {

const char* const kTranslatorName = "qt_own_texts";

// Texts Qt asks for under a context newer than some catalogues (Slovak,
// Czech) know, and the older context that holds them there: the standard
// buttons (OK, Cancel, Yes, No ...) and the file dialog's kinds of entry
// ("Folder", "Drive", "%1 File").
struct OlderContext {
    const char* asked;
    const char* older;
};
constexpr OlderContext kOlderContexts[] = {
    {"QPlatformTheme", "QDialogButtonBox"},
    {"QAbstractFileIconProvider", "QFileDialog"},
};

class QtOwnTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        for (const OlderContext& older : kOlderContexts) {
            if (!text.isEmpty()) break;
            if (qstrcmp(context, older.asked) != 0) continue;
            text = QTranslator::translate(older.older, source, disambiguation, n);
            // The older catalogues hold some texts without the newer disambiguation.
            if (text.isEmpty() && disambiguation) text = QTranslator::translate(older.older, source, nullptr, n);
        }
        return text;
    }
};

}  // namespace

QLocale language_locale(int language_number) {
    switch (language_number) {
        case app::kCzech: return QLocale(QLocale::Czech, QLocale::Czechia);
        case app::kEnglish: return QLocale(QLocale::English, QLocale::UnitedKingdom);
        case app::kGerman: return QLocale(QLocale::German, QLocale::Germany);
        default: return QLocale(QLocale::Slovak, QLocale::Slovakia);
    }
}

bool use_qt_translation(QObject& owner, int language_number) {
    // Qt's dialogs name months, days and kinds of file by the locale: the
    // default one for what opens later, each open window's for what it shows.
    const QLocale locale = language_locale(language_number);
    QLocale::setDefault(locale);
    for (QWidget* window : QApplication::topLevelWidgets()) window->setLocale(locale);
    if (auto* previous = owner.findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(previous);
        delete previous;
    }
    if (language_number == app::kEnglish) return true;
    auto* translator = new QtOwnTexts(&owner);
    translator->setObjectName(kTranslatorName);
    if (!translator->load(language_locale(language_number), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace tripdesk::ui
