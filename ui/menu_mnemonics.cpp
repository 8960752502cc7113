/*
 * Gives each menu-bar title, and each item within one menu, a distinct Alt letter.
 * add_menu_mnemonics marks the bar's titles first, then each menu's items, and each list gets its
 * own set of taken keys. give_mnemonics strips earlier marks with shown_text, then with_mnemonics
 * picks a letter for each caption through choose and puts the '&' mark back in, doubling any
 * literal '&'.
 */
#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <optional>
#include <set>

namespace tripdesk::ui {

namespace {

// The key a character stands for: an ASCII letter (lower case) or digit.
std::optional<char16_t> key_of(QChar c) {
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z') return static_cast<char16_t>(u - 'A' + 'a');
    if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return u;
    return std::nullopt;
}

bool starts_word(const QString& text, qsizetype at) { return at == 0 || !text[at - 1].isLetterOrNumber(); }

// The position of the caption's mnemonic among the free keys; -1 for none.
qsizetype choose(const QString& caption, std::set<char16_t>& taken) {
    // Word starts are tried first, then any letter. With "Save" listed before "Settings", Save
    // takes s; for Settings the first pass finds its only word start 's' taken, so the second pass
    // scans from 0, skips 's' and takes 'e'.
    for (const bool word_start_only : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i) {
            const auto key = key_of(caption[i]);
            if (!key || taken.count(*key) || (word_start_only && !starts_word(caption, i))) continue;
            taken.insert(*key);
            return i;
        }
    }
    return -1;
}

// The caption as it shows, "&&" being a literal "&" and a single "&" a
// mnemonic mark from an earlier pass.
QString shown_text(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&';
            ++i;
            // A lone '&' is dropped and the character after it is kept. In "&&" one '&' is kept,
            // and the second '&', now skipped over, is not added again.
            if (i < caption.size() && caption[i] != '&') out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

void give_mnemonics(const QList<QAction*>& actions) {
    QList<QAction*> entries;
    QStringList captions;
    for (QAction* action : actions) {
        // Separators and empty texts are left out of both lists, so marked[i] below still belongs
        // to entries[i].
        if (action->isSeparator() || action->text().isEmpty()) continue;
        entries << action;
        captions << shown_text(action->text());
    }
    const QStringList marked = with_mnemonics(captions);
    for (qsizetype i = 0; i < entries.size(); ++i) entries[i]->setText(marked[i]);
}

}  // namespace

QStringList with_mnemonics(const QStringList& captions) {
    std::set<char16_t> taken;
    QStringList out;
    for (const QString& caption : captions) {
        const qsizetype at = choose(caption, taken);
        QString marked;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == at) marked += '&';
            marked += caption[i];
            if (caption[i] == '&') marked += '&';
        }
        out << marked;
    }
    return out;
}

void add_menu_mnemonics(QMenuBar& bar) {
    give_mnemonics(bar.actions());
    for (QAction* group : bar.actions()) {
        if (QMenu* menu = group->menu()) give_mnemonics(menu->actions());
    }
}

}  // namespace tripdesk::ui
