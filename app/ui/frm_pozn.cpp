/*
 * Edits a note attached to one day file of the current drive. Each time the main window shows it,
 * it takes the first selected grid row, puts the date from column 0 in the title and loads the
 * existing note text. Typing enables the save button, and a save writes the note and disables the
 * button again. While that button is enabled the edits count as unsaved, and closing then asks
 * first. If anything was saved during the opening, closing rescans the main window and reselects
 * the same row.
 */
#include "app/ui/frm_pozn.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/note_file.h"
#include "app/ui/card_file_reports.h"
#include "ui/desktop.h"
#include "app/ui/frm_main.h"
#include "ui/captions.h"
#include "common/io_error.h"

// The window has no Qt parent, and its layout lets the text area take the spare height and the
// save button the spare width.
Tfrm_pozn::Tfrm_pozn(Tfrm_main& main)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main_(main) {
    setObjectName("Tfrm_pozn");
    resize(480, 320);
    auto* column = new QVBoxLayout(this);
    mem_pozn = new QPlainTextEdit(this);
    mem_pozn->setObjectName("mem_pozn");
    column->addWidget(mem_pozn, 1);
    auto* buttons = new QHBoxLayout;
    btn_uloz = new QPushButton(this);
    btn_uloz->setObjectName("btn_uloz");
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    buttons->addWidget(btn_uloz, 1);
    buttons->addWidget(btn_zatvor);
    column->addLayout(buttons);
    connect(mem_pozn, &QPlainTextEdit::textChanged, this, &Tfrm_pozn::mem_poznChange);
    connect(btn_uloz, &QPushButton::clicked, this, &Tfrm_pozn::btn_ulozClick);
    connect(btn_zatvor, &QPushButton::clicked, this, &Tfrm_pozn::btn_zatvorClick);
    tripdesk::ui::apply_first_captions(this, "Tfrm_pozn");
}

void Tfrm_pozn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows the program asks for reload the note. A spontaneous show from the window system,
    // such as restoring from minimised, keeps the text being edited.
    if (!event->spontaneous()) FormShow();
}

// Folder, day file, row and saved flag are reset on every opening, so nothing carries over from
// the previous row.
void Tfrm_pozn::FormShow() {
    folder_ = main_.current_drive();
    day_file_.clear();
    row_ = 0;
    QString date;
    if (const auto rows = main_.selected_rows(); !rows.empty()) {
        row_ = rows.front().row;
        day_file_ = rows.front().file_name;
        if (const QTableWidgetItem* item = main_.str_grid->item(row_, 0)) date = item->text();
    }
    setWindowTitle(main_.text("Tfrm_pozn", "Tfrm_pozn") + date);
    saved_ = false;
    mem_pozn->clear();
    if (!day_file_.empty()) {
        try {
            if (const auto note = tripdesk::app::read_note(folder_, day_file_))
                mem_pozn->setPlainText(QString::fromStdString(*note));
        } catch (const tripdesk::IoError& e) {
            main_.desktop().warning(this, windowTitle(), QString::fromStdString(e.what()));
        }
    }
    // Loading the text fires textChanged, which enables the button. Disabling it here leaves it
    // reflecting only the user's own edits.
    btn_uloz->setEnabled(false);
}

// With no day file selected the button stays disabled, so there is nothing to save to.
void Tfrm_pozn::mem_poznChange() { btn_uloz->setEnabled(!day_file_.empty()); }

void Tfrm_pozn::btn_ulozClick() {
    if (day_file_.empty()) return;
    try {
        tripdesk::app::write_note(folder_, day_file_, mem_pozn->toPlainText().toStdString());
    } catch (const tripdesk::IoError& e) {
        // The text stays in the window, which stays open.
        main_.desktop().warning(this, windowTitle(), QString::fromStdString(e.what()));
        // saved_ stays false and the button stays enabled, so closing still asks about the unsaved
        // text.
        return;
    }
    saved_ = true;
    btn_uloz->setEnabled(false);
}

void Tfrm_pozn::btn_zatvorClick() { close(); }

// Edits that were not saved are dropped only when the user agrees, also after
// an earlier save in the same opening. Once closed, a saved note is shown in
// the grid by scanning the drive again.
void Tfrm_pozn::closeEvent(QCloseEvent* event) {
    if (btn_uloz->isEnabled()) {
        if (!main_.desktop().ask_ok_cancel(this, main_.text("Tfrm_pozn", "msg_discard"))) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QWidget::closeEvent(event);
    // Without a save in this opening the grid already shows the current state, so no rescan is
    // needed.
    if (!saved_) return;
    // Hidden first, so the main window is enabled again for the scan.
    hide();
    main_.rescan();
    tripdesk::ui::select_grid_row(main_, row_);
}
