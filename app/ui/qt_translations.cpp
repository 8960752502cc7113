#include "app/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/languages.h"

namespace tripdesk::ui {

namespace {

const char* const kTranslatorName = "qt_own_texts";

// The standard buttons' texts (OK, Cancel, Yes, No ...) are asked for under
// the platform theme's context; some catalogues (Slovak) still hold them
// only under the button box's older context name.
class QtOwnTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", source, disambiguation, n);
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
