/*
 * Builds the read-serial-number window in code and runs the identification when the button is
 * pressed. Showing the window refills the port chooser and resets the labels. The button handler
 * resets the value labels, shows a busy caption, runs identify_tracker through the job runner on
 * the selected or current port, then fills the serial number and the three decoded fields,
 * optionally copies the serial number and restores the button. The window refuses to close while a
 * job runs.
 */
#include "device/ui/frm_readsn.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <cstring>

#include "device/identification.h"
#include "ui/captions.h"
#include "ui/desktop.h"
#include "device/ui/event_loop_sleeper.h"
#include "device/ui/port_chooser.h"

using namespace tripdesk::device;
using namespace tripdesk::device::ui;

namespace {

QLabel* named_label(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

Tfrm_readsn::Tfrm_readsn(TrackerAccess access, tripdesk::ui::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Window), access_(std::move(access)), desktop_(desktop) {
    setObjectName("Tfrm_readsn");
    auto* grid = new QGridLayout(this);

    lbl_vyp1 = named_label("lbl_vyp1", QString(), this);
    lbl_vyp2 = named_label("lbl_vyp2", QString(), this);
    // The shadow copy sits behind the heading, a little offset.
    lbl_vyp2->setStyleSheet("color: gray; padding-left: 2px; padding-top: 2px;");
    grid->addWidget(lbl_vyp2, 0, 0, 1, 3);
    // lbl_vyp2 goes into the cell first and lbl_vyp1 is raised above it, so the heading is drawn
    // over its gray copy.
    grid->addWidget(lbl_vyp1, 0, 0, 1, 3);
    lbl_vyp1->raise();

    lbl_serial = named_label("lbl_serial", kUnknownSerial, this);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setBold(true);
    fixed.setPointSize(fixed.pointSize() + 4);
    lbl_serial->setFont(fixed);
    lbl_serial->setAlignment(Qt::AlignCenter);
    lbl_serial->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lbl_serial, 1, 0, 1, 3);

    const char* captions[] = {"lbl_verzia", "lbl_frekv", "lbl_pozn"};
    // Pointers to the member pointers let the loop create and store all three value labels in one
    // pass.
    QLabel** values[] = {&lbl_inf00, &lbl_inf01, &lbl_inf02};
    const char* value_names[] = {"lbl_inf00", "lbl_inf01", "lbl_inf02"};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(named_label(captions[i], QString(), this), 2 + i, 0);
        *values[i] = named_label(value_names[i], "[none]", this);
        grid->addWidget(*values[i], 2 + i, 1, 1, 2);
    }

    grid->addWidget(named_label("lbl_port", QString(), this), 5, 0);
    cmb_porty = new QComboBox(this);
    cmb_porty->setObjectName("cmb_porty");
    // Typed text is accepted but never used: only a selected entry counts.
    cmb_porty->setEditable(true);
    cmb_porty->setInsertPolicy(QComboBox::NoInsert);
    grid->addWidget(cmb_porty, 5, 1);
    pnl_alert = make_alert_panel(this);
    grid->addWidget(pnl_alert, 5, 2);

    chk_copy = new QCheckBox(this);
    chk_copy->setObjectName("chk_copy");
    chk_copy->setChecked(true);
    grid->addWidget(chk_copy, 6, 0, 1, 3);

    btn_readsn = new QPushButton(this);
    btn_readsn->setObjectName("btn_readsn");
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    grid->addWidget(btn_readsn, 7, 0, 1, 2);
    grid->addWidget(btn_zatvor, 7, 2);
    grid->setColumnStretch(1, 1);

    connect(btn_readsn, &QPushButton::clicked, this, &Tfrm_readsn::btn_readsnClick);
    connect(btn_zatvor, &QPushButton::clicked, this, &Tfrm_readsn::btn_zatvorClick);
    connect(cmb_porty, &QComboBox::currentIndexChanged, this, &Tfrm_readsn::cmb_portyChange);
    tripdesk::ui::apply_first_captions(this, "Tfrm_readsn");
}

std::string Tfrm_readsn::port_to_save() const { return port_to_remember(selected_entry(cmb_porty), current_port_); }

void Tfrm_readsn::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show that the program causes refills the chooser and resets the labels; a spontaneous
    // show from the window system leaves them as they are.
    if (!event->spontaneous()) FormShow();
}

void Tfrm_readsn::FormShow() {
    fill_port_chooser(cmb_porty, access_.ports, current_port_,
                      [this](const tripdesk::Text& text) {
                          desktop_.critical(this, QString(), tripdesk::ui::program_text("Tfrm_readsn", text, language_));
                      });
    clear_alert(pnl_alert);
    // The shadow takes the heading's current text, so both show the same words.
    lbl_vyp2->setText(lbl_vyp1->text());
    lbl_serial->setText(kUnknownSerial);
    btn_readsn->setFocus();
}

void Tfrm_readsn::closeEvent(QCloseEvent* event) {
    // A close while the identification runs is ignored, so the window cannot go away under the job
    // that writes into it.
    if (jobs_.running()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Tfrm_readsn::cmb_portyChange() { clear_alert(pnl_alert); }

void Tfrm_readsn::btn_readsnClick() {
    for (QLabel* value : {lbl_inf00, lbl_inf01, lbl_inf02}) value->setText(kNoValue);
    clear_alert(pnl_alert);
    lbl_serial->setText(kUnknownSerial);
    // The caption comes back as it was, in whatever language it is shown.
    const QString idle_caption = btn_readsn->text();
    btn_readsn->setText(tripdesk::ui::window_text("Tfrm_readsn", "btn_readsn_busy", language_));
    btn_readsn->setEnabled(false);

    const std::string selected = selected_entry(cmb_porty);
    // An empty selection keeps the last port used.
    if (!selected.empty()) current_port_ = selected;
    const auto link = access_.make_link();
    IdentificationResult result;
    tripdesk::NoProgress nothing_shown;
    jobs_.run(nothing_shown,
              [&](tripdesk::Progress&) { result = identify_tracker(*link, current_port_, *access_.sleeper); });
    // The alert blinks only on a link error; a working link whose reply lacks "SN:" does not blink
    // it.
    if (!result.link_ok) blink_alert(pnl_alert, *access_.sleeper);

    lbl_serial->setText(QString::fromStdString(result.shown));
    const auto& fields = result.fields;
    // A known version is formatted again in the window's language, and fields.hardware, the Slovak
    // form, is shown only when it holds "[NONE]".
    lbl_inf00->setText(fields.hardware_version.empty()
                           ? QString::fromStdString(fields.hardware)
                           : tripdesk::ui::program_text(
                                 "Tfrm_readsn", tripdesk::Text(kHardwareVersionText, fields.hardware_version), language_));
    lbl_inf01->setText(QString::fromStdString(result.fields.cpu));
    lbl_inf02->setText(QString::fromStdString(result.fields.note));
    // The window is painted before the copy and the pause, so the result is visible while the
    // button still shows its busy caption.
    repaint_now();
    if (chk_copy->isChecked()) QApplication::clipboard()->setText(lbl_serial->text());
    // After a successful read, the button stays busy for 900 ms more before its caption comes
    // back.
    if (result.link_ok) access_.sleeper->sleep_ms(900);

    btn_readsn->setText(idle_caption);
    btn_readsn->setEnabled(true);
    btn_readsn->setFocus();
    // A port the system refuses to the user: say what to do about it.
    if (is_access_refusal(result.error_code)) {
        desktop_.warning(this, QString(),
                         QString::fromStdString(tripdesk::app::port_access_refused_text(
                             "Tfrm_readsn", language_, std::strerror(result.error_code))));
    }
}

// Closing hides the window; the main window takes itself back on the hide.
void Tfrm_readsn::btn_zatvorClick() { close(); }
