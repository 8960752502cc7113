#pragma once
// Alt mnemonics for a menu bar in whatever language its captions are: each
// group title and each item of one menu gets its own letter, so that Alt and
// a letter always opens or runs exactly one entry. Letters are chosen anew
// from the captions shown, after every language change.
#include <QString>
#include <QStringList>

class QMenuBar;

namespace tripdesk::ui {

// The captions with a "&" before the letter chosen for each: the first
// letter of a word where one is free, else any free letter; a caption whose
// letters are all taken gets none. Letters are plain Latin letters and
// digits (a mnemonic must be a key every keyboard has), compared without
// case; a "&" already in a caption is kept as a literal "&&".
QStringList with_mnemonics(const QStringList& captions);

// Gives the menu bar's group titles and the items of each of its menus their
// mnemonics (with_mnemonics), from the captions they show now.
void add_menu_mnemonics(QMenuBar& bar);

}  // namespace tripdesk::ui
