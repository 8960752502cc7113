/*
 * Builds the firmware update window and drives its three tasks: choosing an image, uploading it,
 * and a receive-only terminal. Choosing loads the file into image_ through load_firmware_image,
 * and only a successful load enables the upload button. Uploading hands image_, image_pack_ and
 * the chosen port to run_firmware_update on jobs_, with UpdateHooks that carry label changes, the
 * one question and the failure blink back to the window thread. The terminal owns its own link and
 * TrackerTerminal; it is started through jobs_ and then polled by tmr_term until
 * switch_terminal_off drops both. Exchange output reaches mem_status through log_, and
 * current_port_ is refreshed from the chooser before each exchange.
 */
#include "device/ui/frm_swup.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstring>

#include "device/firmware_compat.h"
#include "device/firmware_update.h"
#include "device/ui/bar_progress.h"
#include "ui/captions.h"
#include "ui/desktop.h"
#include "ui/dialog_folders.h"
#include "device/ui/event_loop_sleeper.h"
#include "device/ui/port_chooser.h"

using namespace tripdesk::device;
using namespace tripdesk::device::ui;

namespace {

// edt_fwfile shows this after each show, until a chosen file's name replaces it.
constexpr const char* kNoFile = "[no file selected]";
// The information rows start with this text; a loaded image replaces the firmware and CPU rows.
constexpr const char* kUnknown = "[UNKNOWN]";

// Creates a label owned by parent and gives it an object name, so the widget can be looked up by
// name later.
QLabel* named_label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QPushButton* named_button(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

// Lays out a grid with these rows: port, image file, three information rows, the status memo in
// row 5 (the only row that stretches), the progress bar, then the buttons. Column 1 takes the
// spare width.
Tfrm_swup::Tfrm_swup(TrackerAccess access, tripdesk::ui::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), access_(std::move(access)), desktop_(desktop), log_(nullptr) {
    setObjectName("Tfrm_swup");
    resize(560, 480);
    auto* grid = new QGridLayout(this);

    grid->addWidget(named_label("lbl_port", QString(), this), 0, 0);
    cmb_porty = new QComboBox(this);
    cmb_porty->setObjectName("cmb_porty");
    grid->addWidget(cmb_porty, 0, 1);
    // The alert panel sits beside the port chooser and blinks when an update signals failure.
    pnl_alert = make_alert_panel(this);
    grid->addWidget(pnl_alert, 0, 2);

    grid->addWidget(named_label("lbl_fwfile", QString(), this), 1, 0);
    edt_fwfile = new QLineEdit(kNoFile, this);
    edt_fwfile->setObjectName("edt_fwfile");
    // Only the image chooser sets this field's text.
    edt_fwfile->setReadOnly(true);
    grid->addWidget(edt_fwfile, 1, 1);
    // The image chooser is always available.
    btn_vyber = named_button("btn_vyber", "...", this);
    grid->addWidget(btn_vyber, 1, 2);

    // Rows 2 to 4 each pair a fixed caption with a value label. values[i] points at the member, so
    // the loop stores each new label in lbl_date, lbl_id1 or lbl_id2.
    const std::pair<const char*, const char*> rows[] = {
        {"lbl_datecap", "FIRMWARE:"}, {"lbl_id1cap", "CPU MODEL:"}, {"lbl_id2cap", "BOOTLOADER:"}};
    QLabel** values[] = {&lbl_date, &lbl_id1, &lbl_id2};
    const char* value_names[] = {"lbl_date", "lbl_id1", "lbl_id2"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(named_label(rows[i].first, rows[i].second, this), 2 + i, 0);
        *values[i] = named_label(value_names[i], kUnknown, this);
        // The value spans columns 1 and 2, so it also uses the space under the chooser button.
        grid->addWidget(*values[i], 2 + i, 1, 1, 2);
    }

    pnl_status = new QFrame(this);
    pnl_status->setObjectName("pnl_status");
    // Without autoFillBackground, the Window colour that set_busy_colours puts in the palette
    // would not be painted.
    pnl_status->setAutoFillBackground(true);
    auto* status_layout = new QVBoxLayout(pnl_status);
    status_layout->setContentsMargins(3, 3, 3, 3);
    mem_status = new QPlainTextEdit(pnl_status);
    mem_status->setObjectName("mem_status");
    mem_status->setReadOnly(true);
    // Received terminal text keeps its own line breaks, so the memo does not wrap and scrolls
    // sideways instead.
    mem_status->setLineWrapMode(QPlainTextEdit::NoWrap);
    mem_status->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mem_status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    status_layout->addWidget(mem_status);
    grid->addWidget(pnl_status, 5, 0, 1, 3);
    grid->setRowStretch(5, 1);

    pnl_bargrp = new QFrame(this);
    pnl_bargrp->setObjectName("pnl_bargrp");
    pnl_bargrp->setAutoFillBackground(true);
    auto* bar_layout = new QVBoxLayout(pnl_bargrp);
    bar_layout->setContentsMargins(3, 3, 3, 3);
    bar_stat = new QProgressBar(pnl_bargrp);
    bar_stat->setObjectName("bar_stat");
    bar_stat->setTextVisible(false);
    bar_stat->setValue(0);
    bar_layout->addWidget(bar_stat);
    grid->addWidget(pnl_bargrp, 6, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    btn_upload = named_button("btn_upload", QString(), this);
    btn_term = named_button("btn_term", QString(), this);
    btn_zatvor = named_button("btn_zatvor", QString(), this);
    buttons->addWidget(btn_upload);
    buttons->addWidget(btn_term);
    buttons->addStretch(1);
    buttons->addWidget(btn_zatvor);
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    tmr_term = new QTimer(this);
    tmr_term->setObjectName("tmr_term");
    tmr_term->setInterval(kTerminalPollMs);

    // Every built text passes through shown(), so a log line uses language_ as it is when the line
    // is written.
    log_ = MemoLog(mem_status, [this](const tripdesk::Text& text) { return shown(text); });
    // Nothing is loaded yet, so there is nothing to upload.
    btn_upload->setEnabled(false);

    connect(btn_vyber, &QPushButton::clicked, this, &Tfrm_swup::btn_vyberClick);
    connect(btn_upload, &QPushButton::clicked, this, &Tfrm_swup::btn_uploadClick);
    connect(btn_term, &QPushButton::clicked, this, &Tfrm_swup::btn_termClick);
    connect(btn_zatvor, &QPushButton::clicked, this, &Tfrm_swup::btn_zatvorClick);
    connect(tmr_term, &QTimer::timeout, this, &Tfrm_swup::tmr_termTimer);
    tripdesk::ui::apply_first_captions(this, "Tfrm_swup");
}

// This runs in the destructor body, before QWidget deletes the child widgets that
// switch_terminal_off touches. The terminal and its link are released while tmr_term and
// btn_upload still exist.
Tfrm_swup::~Tfrm_swup() { switch_terminal_off(); }

QString Tfrm_swup::shown(const tripdesk::Text& text) const {
    return tripdesk::ui::program_text("Tfrm_swup", text, language_);
}

void Tfrm_swup::set_language(int language_number) {
    language_ = language_number;
    // The language's captions name the stopped terminal; a running one keeps its own.
    show_terminal_state();
}

// The caption key depends on whether tmr_term runs: btn_term_on while polling, btn_term when
// stopped.
void Tfrm_swup::show_terminal_state() {
    btn_term->setText(tripdesk::ui::window_text("Tfrm_swup", tmr_term->isActive() ? "btn_term_on" : "btn_term",
                                                language_));
}

// port_to_remember weighs the chooser's current entry against current_port_. When nothing is
// selected, it gets an empty string.
std::string Tfrm_swup::port_to_save() const { return port_to_remember(selected_entry(cmb_porty), current_port_); }

void Tfrm_swup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show the program asks for resets the window; a spontaneous show from the window
    // system keeps the log and the chosen file.
    if (!event->spontaneous()) FormShow();
}

// Leaving the window ends the terminal, so no port stays open behind it.
void Tfrm_swup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Likewise, only a hide the program asks for stops the terminal.
    if (!event->spontaneous()) switch_terminal_off();
}

void Tfrm_swup::closeEvent(QCloseEvent* event) {
    // While a job runs, ignoring the event keeps the window open, so the exchange's widgets and
    // log outlive it.
    if (jobs_.running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Each requested show starts afresh: no file name, blank alert, empty log and upload disabled. The
// chooser is refilled from the system's port list with current_port_ in mind, and a detected
// converter port is logged.
void Tfrm_swup::FormShow() {
    edt_fwfile->setText(kNoFile);
    clear_alert(pnl_alert);
    log_.clear();
    btn_upload->setEnabled(false);
    const std::string converter = fill_port_chooser(
        cmb_porty, access_.ports, current_port_,
        [this](const tripdesk::Text& text) { desktop_.critical(this, QString(), shown(text)); });
    if (!converter.empty()) log_.add_line(tripdesk::Text(kDetectedText, converter));
    btn_term->setFocus();
}

// port_for_connection derives the port from all chooser entries, the text shown and the present
// current_port_. The result becomes current_port_, the port the next exchange opens.
void Tfrm_swup::take_chooser_port() {
    current_port_ = port_for_connection(chooser_entries(cmb_porty), cmb_porty->currentText().toStdString(),
                                        current_port_);
}

void Tfrm_swup::btn_vyberClick() {
    // Choosing forgets the loaded image, so nothing is left to upload until
    // the new one loads.
    image_.forget();
    btn_upload->setEnabled(false);
    log_.clear();
    bar_stat->setValue(0);
    repaint_now();
    // With a settings folder supplied, dialog_start_folder picks the start folder from it and
    // firmware_folder; without one, the dialog always starts in firmware_folder.
    const QString start = access_.last_image_folder
                              ? tripdesk::ui::dialog_start_folder(*access_.last_image_folder, access_.firmware_folder)
                              : access_.firmware_folder;
    const QString path =
        desktop_.open_file(this, {.folder = start,
                                  .filter = tripdesk::ui::window_text("Tfrm_swup", "dlg_firmware_files", language_),
                                  .default_suffix = "BIN"});
    // A cancelled dialog returns with upload still disabled, because the old image was already
    // forgotten.
    if (path.isEmpty()) return;
    // The folder is stored before loading, so even a file that fails to load sets the next start
    // folder.
    if (access_.last_image_folder) tripdesk::ui::remember_dialog_folder(*access_.last_image_folder, path);
    const QFileInfo file(path);
    edt_fwfile->setText(file.fileName());
    BarProgress progress(bar_stat, *access_.sleeper);
    bool loaded = false;
    try {
        // load_firmware_image can also return false without throwing; it reports into log_, and
        // bar_stat shows the load's progress.
        loaded = load_firmware_image(path.toStdString(), image_, log_, progress);
    } catch (const tripdesk::IoError& e) {
        bar_stat->setValue(0);
        desktop_.critical(this, QString(), shown(e.text()));
    }
    if (!loaded) return;
    // The label and pack come from the file name, not from the image's bytes. image_pack_ is
    // passed to run_firmware_update together with the image.
    const FirmwareName name = firmware_name_info(file.fileName().toStdString());
    image_pack_ = name.pack;
    // The date is the file's last modification date, in the user's locale short format.
    const QString date = QLocale().toString(file.lastModified().date(), QLocale::ShortFormat);
    lbl_date->setText(QString::fromStdString(name.label) + " (" + date + ")");
    lbl_id1->setText(QString::fromStdString(name.pack));
    // The tracker's pack is not known until an update reports it through show_device_pack.
    lbl_id2->setText("[none]");
    btn_upload->setEnabled(true);
    repaint_now();
}

// While busy, the status frame turns red and the bar frame white. When idle, both take the
// window's Button colour.
void Tfrm_swup::set_busy_colours(bool busy) {
    for (auto [frame, colour] : {std::pair{pnl_status, QColor(216, 14, 19)}, std::pair{pnl_bargrp, QColor(Qt::white)}}) {
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, busy ? colour : this->palette().color(QPalette::Button));
        frame->setPalette(palette);
    }
}

void Tfrm_swup::btn_uploadClick() {
    // With all three buttons off, no second upload, terminal or close by button can start while
    // the update runs; closeEvent also refuses while jobs_ runs.
    for (QPushButton* button : {btn_upload, btn_zatvor, btn_term}) button->setEnabled(false);
    set_busy_colours(true);
    log_.clear();

    take_chooser_port();
    // The update runs off the window thread; what it shows and asks, it
    // shows and asks on the window thread.
    UpdateHooks hooks;
    // The hooks are called on the worker thread, and each hands its widget work to
    // run_on_window_thread. pack is captured by reference, so the call must have finished with it
    // before returning.
    hooks.show_device_pack = [this](const std::string& pack) {
        tripdesk::ui::run_on_window_thread([&] { lbl_id2->setText(QString::fromStdString(pack)); });
    };
    // The one question is kUnsuitableFirmwareQuestion.
    hooks.confirm = [this](const std::string&) {
        bool yes = false;
        tripdesk::ui::run_on_window_thread([&] {
            // yes is read after run_on_window_thread returns, so the answer must already be set by
            // then.
            yes = desktop_.message_box(this, {.icon = QMessageBox::Information,
                                              .text = tripdesk::ui::window_text("Tfrm_swup", "msg_incompatible", language_),
                                              .buttons = QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
        });
        return yes;
    };
    // The blink uses the shared sleeper, so its pauses are the same waits the exchanges use.
    hooks.failure_signal = [this] {
        tripdesk::ui::run_on_window_thread([this] { blink_alert(pnl_alert, *access_.sleeper); });
    };
    BarProgress progress(bar_stat, *access_.sleeper);
    // The update gets its own new link, separate from any terminal link. It is a local, so it
    // lives until this function returns.
    const auto link = access_.make_link();
    UpdateResult result;
    // The job captures link, result, hooks and the other locals by reference, and result is read
    // right after run returns.
    jobs_.run(progress, [&](tripdesk::Progress& worker) {
        result = run_firmware_update(*link, current_port_, image_, image_pack_, log_, worker, *access_.sleeper, hooks,
                                     access_.update);
    });
    // Only a refused port adds a line here; other values of link_error add nothing.
    explain_access_refusal(result.link_error);

    // Upload is re-enabled whatever the result: image_ is still loaded, because this method is
    // reachable only after a successful load.
    btn_upload->setEnabled(true);
    set_busy_colours(false);
    btn_zatvor->setEnabled(true);
    btn_term->setEnabled(true);
    repaint_now();
}

// A port the system refuses to the user: the log says what to do about it.
void Tfrm_swup::explain_access_refusal(int error_code) {
    // error_code is an errno value; std::strerror gives the system's wording, which is placed
    // inside the translated advice.
    if (!is_access_refusal(error_code)) return;
    log_.add_line(tripdesk::Text::plain(
        "- " + tripdesk::app::port_access_refused_text("Tfrm_swup", language_, std::strerror(error_code))));
}

void Tfrm_swup::btn_termClick() {
    // A click while the terminal polls stops it; otherwise the click starts one.
    if (tmr_term->isActive()) {
        switch_terminal_off();
        return;
    }
    // Upload stays off while the terminal holds a link; switch_terminal_off turns it back on if an
    // image is loaded.
    btn_upload->setEnabled(false);
    take_chooser_port();
    // TrackerTerminal is given the link by reference, so terminal_link_ must outlive terminal_,
    // and switch_terminal_off resets them in that order.
    terminal_link_ = access_.make_link();
    terminal_ = std::make_unique<TrackerTerminal>(*terminal_link_, log_, *access_.sleeper);
    // The poll starts once the restart is through: the waits of the DTR
    // pulse let timers run, and received text must follow the "OK".
    try {
        tripdesk::NoProgress nothing_shown;
        jobs_.run(nothing_shown, [this](tripdesk::Progress&) { terminal_->start(current_port_); });
    } catch (const SerialError& e) {
        // A refused port is first explained in the log, then the error goes to a message box.
        explain_access_refusal(e.error_code());
        desktop_.critical(this, QString(), shown(e.text()));
    }
    tmr_term->start();
    show_terminal_state();
}

void Tfrm_swup::tmr_termTimer() {
    if (terminal_) {
        try {
            // A SerialError stops the terminal before the message box opens, so the timer cannot
            // fire again into the lost port while the box waits.
            terminal_->poll();
        } catch (const SerialError& e) {
            // The port went away (the converter was unplugged): stop polling it.
            switch_terminal_off();
            desktop_.critical(this, QString(), shown(e.text()));
            return;
        }
    }
    btn_term->setEnabled(true);
}

void Tfrm_swup::switch_terminal_off() {
    // With no timer and no terminal there is nothing to undo. That lets the destructor and
    // hideEvent call this whenever they run.
    if (!tmr_term->isActive() && !terminal_) return;
    tmr_term->stop();
    // Upload comes back only when an image is loaded, so a failed or cancelled choice keeps it
    // off.
    if (image_.loaded()) btn_upload->setEnabled(true);
    // The terminal goes before its link, because it refers to the link.
    terminal_.reset();
    terminal_link_.reset();
    show_terminal_state();
}

// Closing hides the window; the main window takes itself back on the hide.
void Tfrm_swup::btn_zatvorClick() { close(); }
