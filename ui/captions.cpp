/*
 * Puts a window's caption table onto its controls, matching each row to children by objectName. A
 * suffix on the row's control name chooses what it sets: a tooltip, grid headings, an edit's
 * placeholder, or (for a "design" row) a first caption. apply_captions sets titles, texts and
 * tooltips in a given language. apply_first_captions runs it in Slovak and then lets the design
 * rows override. window_text and program_text look up single texts, falling back to the id itself.
 */
#include "ui/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include "app/languages.h"

#include <vector>

namespace tripdesk::ui {

namespace {

// Kept at namespace scope because apply_captions skips these rows and apply_first_captions handles
// only them.
constexpr std::string_view kDesign = ":design";

// The grey hint of an empty field, and a minimum width that shows it whole:
// a hint cut to "..." no longer says what to fill in. The width is the
// hint's text inside the margins Qt keeps around a field's text (2 px each
// side), its text margins and the style's frame.
void set_placeholder_shown_whole(QLineEdit& edit, const QString& hint) {
    edit.setPlaceholderText(hint);
    QStyleOptionFrame option;
    option.initFrom(&edit);
    // The frame width counts only when the edit draws a frame; without a frame the style adds
    // nothing for it.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QMargins text = edit.textMargins();
    // Example: an 80 px hint with zero text margins gives 84 px of contents, and sizeFromContents
    // then adds the style's frame and padding.
    const QSize contents(edit.fontMetrics().horizontalAdvance(hint) + 2 * 2 + text.left() + text.right(),
                         edit.fontMetrics().height());
    edit.setMinimumWidth(edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &edit).width());
}

// The specific types are tested before the QWidget branch, because labels, buttons, menus and
// group boxes are widgets too. Any other widget that is not a tab page is left untouched.
void set_caption(QObject* control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(control)) {
        menu->setTitle(text);
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (auto* page = qobject_cast<QWidget*>(control)) {
        // A page of a tab widget: its tab's text.
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs) tabs->setTabText(tabs->indexOf(page), text);
    }
}

}  // namespace

void apply_captions(QWidget* window, const QString& window_class, int language_number) {
    if (!window) return;
    const std::string class_name = window_class.toStdString();
    constexpr std::string_view kHint = ":hint";
    constexpr std::string_view kHeadings = ":headings";
    constexpr std::string_view kPlaceholder = ":placeholder";
    for (const auto& row : app::caption_table(class_name)) {
        const QString caption = QString::fromStdString(app::translated_text(row, language_number));
        std::string_view control = row.control;
        // Design rows give first captions only and must not overwrite a language's wording.
        if (control.ends_with(kDesign)) continue;
        if (control == class_name) {
            window->setWindowTitle(caption);
            continue;
        }
        // Suffixes are stripped from the outside in: ":hint", then ":headings", then
        // ":placeholder". Example: "grid:headings:hint" sets both hint and headings, and the
        // headings branch wins.
        const bool hint = control.ends_with(kHint);
        if (hint) control.remove_suffix(kHint.size());
        const bool headings = control.ends_with(kHeadings);
        if (headings) control.remove_suffix(kHeadings.size());
        const bool placeholder = control.ends_with(kPlaceholder);
        if (placeholder) control.remove_suffix(kPlaceholder.size());
        const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
        // findChildren searches the whole subtree, and every child with the name gets the caption.
        // A row that names no child changes nothing.
        for (QObject* child : window->findChildren<QObject*>(name)) {
            if (headings) {
                // Example: "Date:|Time:" gives two column headings; a caption without "|" gives
                // one.
                if (auto* grid = qobject_cast<QTableWidget*>(child)) grid->setHorizontalHeaderLabels(caption.split('|'));
            } else if (placeholder) {
                if (auto* edit = qobject_cast<QLineEdit*>(child)) set_placeholder_shown_whole(*edit, caption);
            } else if (!hint) {
                set_caption(child, caption);
            } else if (auto* widget = qobject_cast<QWidget*>(child)) {
                widget->setToolTip(caption);
            } else if (auto* action = qobject_cast<QAction*>(child)) {
                action->setToolTip(caption);
            }
        }
    }
}

void apply_first_captions(QWidget* window, const QString& window_class) {
    apply_captions(window, window_class, app::kSlovak);
    // The null check comes after the call because apply_captions returns early on null by itself;
    // the design rows must still be skipped here.
    if (!window) return;
    for (const auto& row : app::caption_table(window_class.toStdString())) {
        std::string_view control = row.control;
        if (!control.ends_with(kDesign)) continue;
        control.remove_suffix(kDesign.size());
        const QString name = QString::fromUtf8(control.data(), static_cast<qsizetype>(control.size()));
        const QString caption = QString::fromStdString(app::translated_text(row, app::kSlovak));
        // This runs after the Slovak pass, so a "name:design" caption replaces the one the plain
        // "name" row set.
        for (QObject* child : window->findChildren<QObject*>(name)) set_caption(child, caption);
    }
}

QString window_text(const char* window_class, const char* id, int language_number) {
    if (auto text = app::window_text(window_class, id, language_number)) return QString::fromStdString(*text);
    return QString::fromUtf8(id);
}

QString window_text(const char* window_class, const char* id, int language_number, const QStringList& parts) {
    std::vector<std::string> values;
    for (const QString& part : parts) values.push_back(part.toStdString());
    // The parts are substituted into the translated text, or into the id when the table has no
    // such row.
    return QString::fromStdString(with_parts(window_text(window_class, id, language_number).toStdString(), values));
}

QString program_text(const char* window_class, const Text& text, int language_number) {
    return QString::fromStdString(app::text_in(window_class, text, language_number));
}

}  // namespace tripdesk::ui
