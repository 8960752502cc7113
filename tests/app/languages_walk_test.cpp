// Walks every window of the program in every language: each text a control
// shows in Slovak must change with the language (unless it reads the same in
// both), never be empty, and fit its control at the window's default size
// (a drop-down each of its entries);
// a control that shows no word of its own carries a hint.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <map>

#include "app/ui/window_table.h"
#include "support/main_window_harness.h"
#include "support/same_texts.h"

using tripdesk::testing::MainWindowHarness;

namespace {

// What a window shows, by "control/what": the control's objectName (the
// class and its place among its siblings when it has none).
using Texts = std::map<QString, QString>;

QString control_id(const QObject* control) {
    if (!control->objectName().isEmpty()) return control->objectName();
    const QObject* parent = control->parent();
    const int place = parent ? static_cast<int>(parent->children().indexOf(const_cast<QObject*>(control))) : 0;
    return QString("%1/%2#%3").arg(parent ? control_id(parent) : QString(), control->metaObject()->className()).arg(place);
}

// Controls that show data rather than words: the clock and the date (the
// system's own formats), version numbers, volume values.
const QStringList kDataControls = {"pnl_status0", "pnl_status1", "lbl_verzia", "vyp_inf00", "vyp_inf01",
                                   "vyp_inf02",   "vyp_inf03",   "vyp_inf04",  "lbl_pres0", "lbl_pres1",
                                   "lbl_pres2",   "lbl_zast2",   "lbl_posun",  "lbl_serial"};

bool is_words(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Qt's own controls (the calendar's parts, scroll areas) follow Qt's translations.
bool is_qt_part(const QObject* control) {
    for (; control; control = control->parent()) {
        if (control->objectName().startsWith("qt_")) return true;
    }
    return false;
}

void add(Texts& texts, const QObject* control, const QString& what, const QString& text) {
    if (is_qt_part(control) || kDataControls.contains(control->objectName())) return;
    if (is_words(text)) texts[control_id(control) + what] = text;
}

Texts texts_of(QWidget* window) {
    Texts texts;
    add(texts, window, ":title", window->windowTitle());
    for (QObject* child : window->findChildren<QObject*>()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) add(texts, widget, ":hint", widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(child)) {
            add(texts, label, "", label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            add(texts, button, "", button->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
            add(texts, box, "", box->title());
        } else if (auto* menu = qobject_cast<QMenu*>(child)) {
            add(texts, menu, "", tripdesk::testing::shown_caption(menu->title()));
        } else if (auto* action = qobject_cast<QAction*>(child)) {
            if (!action->isSeparator()) add(texts, action, "", tripdesk::testing::shown_caption(action->text()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(child)) {
            add(texts, edit, ":placeholder", edit->placeholderText());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
            for (int i = 0; i < tabs->count(); ++i) add(texts, tabs, QString(":tab%1").arg(i), tabs->tabText(i));
        } else if (auto* view = qobject_cast<QAbstractItemView*>(child)) {
            if (!view->model() || qobject_cast<QHeaderView*>(view) || qobject_cast<QComboBox*>(view->parent()))
                continue;
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(texts, view, QString(":heading%1").arg(c), view->model()->headerData(c, Qt::Horizontal).toString());
        }
    }
    return texts;
}

// A window's texts and the entries of its combo boxes.
Texts texts_and_entries_of(QWidget* window) {
    Texts texts = texts_of(window);
    for (auto* combo : window->findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) add(texts, combo, QString(":entry%1").arg(i), combo->itemText(i));
    }
    return texts;
}

// The width a drop-down needs to show entry i whole when it is chosen: the
// entry's text (measured as Qt sizes drop-downs) and icon inside the style's
// frame and arrow.
int combo_entry_width(const QComboBox& combo, int i) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    int content = combo.fontMetrics().boundingRect(combo.itemText(i)).width();
    if (!combo.itemIcon(i).isNull()) content += combo.iconSize().width() + 4;
    return combo.style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(content, combo.fontMetrics().height()), &combo)
        .width();
}

// Whether an empty field's grey hint is cut: Qt draws it in the field's
// contents less its text margins and 2 px each side, elided where wider.
bool placeholder_cut(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    return edit.fontMetrics().horizontalAdvance(edit.placeholderText()) > contents.width() - 2 * 2;
}

// Each visible label, button or drop-down whose text (any of a drop-down's
// entries, an empty field's grey hint) needs more width (or, wrapped, more
// height) than its control has: its id and what it lacks.
std::map<QString, QString> clipped(QWidget* window) {
    std::map<QString, QString> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || widget->width() <= 0) continue;
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                const int needed = combo_entry_width(*combo, i);
                if (needed > combo->width())
                    found[control_id(widget) + QString(":entry%1").arg(i)] =
                        QString("\"%1\" needs %2 px, has %3 px").arg(combo->itemText(i)).arg(needed).arg(combo->width());
            }
            continue;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            if (edit->text().isEmpty() && !edit->placeholderText().isEmpty() && placeholder_cut(*edit))
                found[control_id(widget) + ":placeholder"] =
                    QString("\"%1\" is cut to %2 px").arg(edit->placeholderText()).arg(edit->width());
            continue;
        }
        auto* label = qobject_cast<QLabel*>(widget);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (label && (label->text().isEmpty() || label->textFormat() == Qt::RichText)) continue;
        if (button && button->text().isEmpty()) continue;
        if (!label && !button) continue;
        const QString text = label ? label->text() : button->text();
        const bool wraps = label && label->wordWrap();
        // A push button's size hint has a minimum width; its text is clipped
        // only where it is wider than the button inside its frame.
        const bool push = qobject_cast<QPushButton*>(widget);
        const int frame = push ? 2 * widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget) : 0;
        const int needed = wraps  ? label->heightForWidth(label->width())
                           : push ? widget->fontMetrics().horizontalAdvance(text)
                                  : widget->sizeHint().width();
        const int has = wraps ? label->height() : widget->width() - frame;
        if (needed > has) found[control_id(widget)] = QString("\"%1\" needs %2 px, has %3 px").arg(text).arg(needed).arg(has);
    }
    return found;
}


// A control the user works that says nothing of what it does: a button whose
// text has no word ("...", an icon, an arrow), a scroll bar or slider (its
// label shows only the value), and the calendar (whose range pick by
// Shift+click shows nowhere). Each needs a hint, its own or one of a widget
// around it in the window (Qt shows the nearest). Edits and spin boxes stand
// under or beside a caption that names them.
std::map<QString, QString> unlabelled_without_hint(QWidget* window) {
    std::map<QString, QString> found;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || is_qt_part(widget)) continue;
        auto* button = qobject_cast<QAbstractButton*>(widget);
        const bool unlabelled = (button && !is_words(button->text())) || qobject_cast<QAbstractSlider*>(widget) ||
                                qobject_cast<QCalendarWidget*>(widget);
        if (!unlabelled) continue;
        bool hinted = false;
        for (QWidget* w = widget; w && !hinted; w = w == window ? nullptr : w->parentWidget())
            hinted = !w->toolTip().trimmed().isEmpty();
        if (!hinted) found[control_id(widget)] = "shows no word and has no hint";
    }
    return found;
}

// What a check finds on each page of the window's tab widgets in turn
// (controls on a page not shown are not laid out).
std::map<QString, QString> on_every_page(QWidget* window, std::map<QString, QString> (*check)(QWidget*)) {
    std::map<QString, QString> found = check(window);
    for (auto* tabs : window->findChildren<QTabWidget*>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // The page's new size travels up through the tab widget to the
            // window, one posted layout request a step.
            for (int step = 0; step < 4; ++step) QApplication::processEvents();
            found.merge(check(window));
        }
        tabs->setCurrentIndex(shown);
    }
    return found;
}

}  // namespace

class LanguagesWalkTest : public QObject {
    Q_OBJECT

private slots:
    void every_window_in_every_language_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Slovak") << tripdesk::app::kSlovak;  // fit only: the texts are the Slovak ones
        QTest::newRow("Czech") << tripdesk::app::kCzech;
        QTest::newRow("English") << tripdesk::app::kEnglish;
        QTest::newRow("German") << tripdesk::app::kGerman;
    }

    void every_window_in_every_language() {
        QFETCH(int, language);
        const char* language_name = tripdesk::app::kLanguageNames[language - 1];
        MainWindowHarness h;
        h.show();
        std::vector<QWidget*> windows{h.main.get()};
        for (const auto& entry : tripdesk::ui::secondary_window_table()) {
            QWidget* window = h.main->form(entry.name);
            QVERIFY2(window, entry.name);
            windows.push_back(window);
        }
        QStringList failures;
        for (QWidget* window : windows) {
            const QString name = window->objectName();
            h.main->activate_language(tripdesk::app::kSlovak);
            window->show();
            QApplication::processEvents();
            const Texts slovak = texts_of(window);
            h.main->activate_language(language);
            QApplication::processEvents();
            const Texts translated = texts_of(window);
            for (const auto& [id, slovak_text] : slovak) {
                const auto it = translated.find(id);
                const QString text = it == translated.end() ? QString() : it->second;
                const QString where = QString("window %1, text %2, %3").arg(name, id, language_name);
                if (text.trimmed().isEmpty()) {
                    failures << where + ": empty text";
                } else if (language != tripdesk::app::kSlovak && text == slovak_text &&
                           !tripdesk::testing::same_in_both_languages(language, text.toStdString())) {
                    failures << QString("%1: still the Slovak text \"%2\"").arg(where, text);
                }
            }
            for (const auto& [id, lack] : on_every_page(window, clipped))
                failures << QString("window %1, text %2, %3: does not fit: %4").arg(name, id, language_name, lack);
            for (const auto& [control, lack] : on_every_page(window, unlabelled_without_hint))
                failures << QString("window %1, control %2, %3: %4").arg(name, control, language_name, lack);
            if (window != h.main.get()) window->hide();
            QApplication::processEvents();
        }
        for (const QString& failure : failures) qWarning("%s", qPrintable(failure));
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }

    // What the windows show as they are built, before the program applies
    // a language, comes from their tables too: a switch to English changes
    // every text and every combo box entry that does not read the same in
    // English.
    void every_window_as_built_follows_the_language() {
        MainWindowHarness h;
        std::vector<QWidget*> windows{h.main.get()};
        for (const auto& entry : tripdesk::ui::secondary_window_table()) windows.push_back(h.main->form(entry.name));
        std::vector<Texts> as_built;
        for (QWidget* window : windows) as_built.push_back(texts_and_entries_of(window));
        h.main->activate_language(tripdesk::app::kEnglish);
        QStringList failures;
        for (size_t i = 0; i < windows.size(); ++i) {
            const Texts english = texts_and_entries_of(windows[i]);
            for (const auto& [id, text] : as_built[i]) {
                const auto it = english.find(id);
                if (it != english.end() && it->second == text &&
                    !tripdesk::testing::same_in_both_languages(tripdesk::app::kEnglish, text.toStdString()))
                    failures << QString("window %1, text %2: still \"%3\" in English").arg(windows[i]->objectName(), id, text);
            }
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

QTEST_MAIN(LanguagesWalkTest)
#include "languages_walk_test.moc"
