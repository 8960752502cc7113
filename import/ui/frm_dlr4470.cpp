// The logic headers come before Qt's: Qt's "slots" keyword would clash
// with names in them.
#include "common/io_error.h"
#include "devlib/dlr4470.h"
#include "import/logger_import.h"
#include "import/refused_ports.h"
#include "import/ui/frm_dlr4470.h"
#include "track/vehicle_list.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "ui/captions.h"
#include "ui/shell.h"
#include "ui/desktop.h"


namespace {

// This is the serial read-out whenever no logger is known: at each show and after a failed search.
const QString kNoId = QStringLiteral("ID: ??????????");

// Builds the sunken, framed read-out labels. The parent owns the label through Qt's object tree.
QLabel* panel(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// The conversion's progress in the window's bar and status line.
class WindowProgress : public tripdesk::Progress {
public:
    // status_ lets the window colour and translate each text. A pause waits through the desktop,
    // so events keep running.
    WindowProgress(QProgressBar* bar, std::function<void(const tripdesk::Text&)> status, tripdesk::ui::Desktop& desktop)
        : bar_(bar), status_(std::move(status)), desktop_(desktop) {}
    void position(int pos) override { bar_->setValue(pos); }
    void status(const tripdesk::Text& text) override { status_(text); }
    void pause(int ms) override { desktop_.wait(ms); }

private:
    QProgressBar* bar_;
    std::function<void(const tripdesk::Text&)> status_;
    tripdesk::ui::Desktop& desktop_;
};

}  // namespace

// Every widget is created as a child of this window, so Qt deletes them with it. settings may be
// null, and each use below checks it.
Tfrm_dlr4470::Tfrm_dlr4470(std::string data_folder, tripdesk::app::Settings::FrmDlr4470* settings,
                           tripdesk::ui::Desktop& desktop, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      data_folder_(std::move(data_folder)),
      settings_(settings),
      desktop_(desktop),
      // A pause of the work waits as it did on the window thread, events running.
      jobs_([this](int ms) { tripdesk::ui::run_on_window_thread([&] { desktop_.wait(ms); }); }) {
    setObjectName(QStringLiteral("frm_dlr4470"));
    lbl_vyp1 = label(QStringLiteral("lbl_vyp1"), text("lbl_vyp1"), this);
    // The shadow starts with the same text id as lbl_vyp1 because status() always sets both to one
    // text.
    lbl_vyp2 = label(QStringLiteral("lbl_vyp2"), text("lbl_vyp1"), this);
    Label1 = label(QStringLiteral("Label1"), QString(), this);
    vyp_port = panel(QStringLiteral("vyp_port"), text("vyp_port"), this);
    Label5 = label(QStringLiteral("Label5"), QString(), this);
    vyp_serial = panel(QStringLiteral("vyp_serial"), kNoId, this);
    Label2 = label(QStringLiteral("Label2"), QString(), this);
    cmb_auta = new QComboBox(this);
    cmb_auta->setObjectName(QStringLiteral("cmb_auta"));
    chk_prac = new QCheckBox(this);
    chk_prac->setObjectName(QStringLiteral("chk_prac"));
    Label3 = label(QStringLiteral("Label3"), QString(), this);
    // These are the working hours shown until the settings overwrite them. btn_spojClick reads
    // them with toInt, so "07" becomes 7.
    lbl_od = panel(QStringLiteral("lbl_od"), QStringLiteral("07"), this);
    Label4 = label(QStringLiteral("Label4"), QString(), this);
    lbl_do = panel(QStringLiteral("lbl_do"), QStringLiteral("17"), this);
    chk_znac = new QCheckBox(this);
    chk_znac->setObjectName(QStringLiteral("chk_znac"));
    pnl_alert = panel(QStringLiteral("pnl_alert"), QStringLiteral("!!!"), this);
    bar_graf = new QProgressBar(this);
    bar_graf->setObjectName(QStringLiteral("bar_graf"));
    bar_graf->setRange(0, 100);
    btn_hlad = new QPushButton(this);
    btn_hlad->setObjectName(QStringLiteral("btn_hlad"));
    btn_spoj = new QPushButton(this);
    btn_spoj->setObjectName(QStringLiteral("btn_spoj"));
    // Connecting is enabled only by a found logger in InitDevice, and erasing only after a
    // finished import.
    btn_spoj->setEnabled(false);
    btn_zmaz = new QPushButton(this);
    btn_zmaz->setObjectName(QStringLiteral("btn_zmaz"));
    btn_zmaz->setEnabled(false);
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName(QStringLiteral("btn_zatvor"));

    auto* grid = new QGridLayout(this);
    // lbl_vyp2 is the status line's shadow: the same cell, behind it,
    // drawn 1 px lower and further right.
    grid->addWidget(lbl_vyp2, 0, 0, 1, 6);
    grid->addWidget(lbl_vyp1, 0, 0, 1, 6);
    // raise keeps the status line drawn above its shadow in the shared cell.
    lbl_vyp1->raise();
    grid->addWidget(Label1, 2, 0, 1, 3);
    grid->addWidget(vyp_port, 2, 3, 1, 2);
    grid->addWidget(pnl_alert, 2, 5);
    grid->addWidget(Label5, 3, 0, 1, 3);
    grid->addWidget(vyp_serial, 3, 3, 1, 3);
    grid->addWidget(Label2, 4, 0, 1, 6);
    grid->addWidget(cmb_auta, 5, 0, 1, 6);
    grid->addWidget(chk_prac, 6, 0, 1, 2);
    grid->addWidget(Label3, 6, 2);
    grid->addWidget(lbl_od, 6, 3);
    grid->addWidget(Label4, 6, 4);
    grid->addWidget(lbl_do, 6, 5);
    grid->addWidget(chk_znac, 7, 0, 1, 6);
    grid->addWidget(bar_graf, 8, 0, 1, 6);
    grid->addWidget(btn_hlad, 9, 0, 1, 6);
    grid->addWidget(btn_spoj, 10, 0, 1, 2);
    grid->addWidget(btn_zmaz, 10, 2, 1, 2);
    grid->addWidget(btn_zatvor, 10, 4, 1, 2);
    tripdesk::ui::apply_first_captions(this, "Tfrm_dlr4470");

    connect(btn_hlad, &QPushButton::clicked, this, [this] { btn_hladClick(); });
    connect(btn_spoj, &QPushButton::clicked, this, [this] { btn_spojClick(); });
    connect(btn_zmaz, &QPushButton::clicked, this, [this] { btn_zmazClick(); });
    connect(btn_zatvor, &QPushButton::clicked, this, [this] { btn_zatvorClick(); });
    // The check boxes are the live settings.
    connect(chk_prac, &QCheckBox::toggled, this, [this](bool on) {
        if (settings_) settings_->LenPracovne = on;
    });
    connect(chk_znac, &QCheckBox::toggled, this, [this](bool on) {
        if (settings_) settings_->PouzitTagy = on;
    });
    // Without settings, the widgets keep the defaults above and the check boxes write nowhere.
    if (settings_) {
        lbl_od->setText(QString::fromStdString(settings_->Prac_od));
        lbl_do->setText(QString::fromStdString(settings_->Prac_do));
        chk_prac->setChecked(settings_->LenPracovne);
        chk_znac->setChecked(settings_->PouzitTagy);
    }
}

void Tfrm_dlr4470::showEvent(QShowEvent* event) {
    // FormShow resets the read-outs, buttons and vehicle list on every show, so a reopened window
    // starts from a clean state.
    QWidget::showEvent(event);
    FormShow();
}

void Tfrm_dlr4470::closeEvent(QCloseEvent* event) {
    if (jobs_.running()) {
        // The library must not be left in the middle of a call: the job
        // stops at its next step, then the window closes.
        close_after_job_ = true;
        jobs_.cancel();
        event->ignore();
        return;
    }
    // A real close leaves dump mode even when no job ran.
    FormClose();
    QWidget::closeEvent(event);
}

void Tfrm_dlr4470::keyPressEvent(QKeyEvent* event) {
    // While a job runs, Escape only cancels it and is not passed on. Otherwise the key gets the
    // default handling.
    if (event->key() == Qt::Key_Escape && jobs_.running()) {
        jobs_.cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A Cancelled exception becomes the cancelled status and false. Other exceptions, such as IoError,
// reach the caller. A close requested during the job is carried out here, after jobs_ has
// returned.
bool Tfrm_dlr4470::run_job(tripdesk::Progress& shown, const std::function<void(tripdesk::Progress&)>& work) {
    bool finished = true;
    try {
        jobs_.run(shown, work);
    } catch (const tripdesk::Cancelled&) {
        status(tripdesk::ui::program_text("Tfrm_main", tripdesk::Text(tripdesk::kCancelledText), language_), false);
        finished = false;
    }
    if (close_after_job_) {
        // The flag is cleared before close() because closeEvent runs again. With no job running,
        // that second closeEvent really closes the window.
        close_after_job_ = false;
        close();
    }
    return finished;
}

QString Tfrm_dlr4470::text(const char* id, const QStringList& parts) const {
    return tripdesk::ui::window_text("Tfrm_dlr4470", id, language_, parts);
}

// The vehicle list's stand-in entry (no vehicle in the settings) is the
// program's own text and follows the language; a description is the user's.
QString Tfrm_dlr4470::vehicle_entry(const tripdesk::track::Vehicle& vehicle) const {
    const QString description =
        vehicle.description_text
            ? tripdesk::ui::program_text("Tfrm_dlr4470", *vehicle.description_text, language_)
            : QString::fromStdString(vehicle.description);
    // Registration "BA123" with description "Van" gives "[BA123]  Van". btn_spojClick reuses this
    // in its question.
    return QString::fromStdString("[" + vehicle.registration + "]  ") + description;
}

void Tfrm_dlr4470::status(const QString& text, bool running) {
    // Red marks work in progress and dark blue marks a resting state. darker(300) divides the
    // colour's value by three for the shadow.
    const QColor colour = running ? QColor(216, 14, 19) : QColor(0, 64, 128);
    const QColor shadow = colour.darker(300);
    for (QLabel* l : {lbl_vyp1, lbl_vyp2}) l->setText(text);
    // The opposite one-pixel paddings offset the two texts, so the shadow shows 1 px below and to
    // the right.
    lbl_vyp1->setStyleSheet(QStringLiteral("color: %1; padding: 0px 1px 1px 0px;").arg(colour.name()));
    lbl_vyp2->setStyleSheet(QStringLiteral("color: %1; padding: 1px 0px 0px 1px;").arg(shadow.name()));
}

void Tfrm_dlr4470::FormShow() {
    vyp_serial->setText(kNoId);
    vyp_port->setText(text("vyp_port"));
    pnl_alert->clear();
    btn_zmaz->setEnabled(false);
    btn_spoj->setEnabled(false);
    status(text("lbl_vyp1"), false);
    cmb_auta->clear();
    std::vector<tripdesk::track::Vehicle> rows = vehicles_;
    // With no vehicles, a placeholder keeps index 0 valid. btn_spojClick builds the same rows, so
    // combo indexes map to the same vehicle.
    if (rows.empty()) rows.push_back(tripdesk::track::placeholder_vehicle());
    for (const auto& v : rows) cmb_auta->addItem(vehicle_entry(v));
    cmb_auta->setCurrentIndex(0);
}

void Tfrm_dlr4470::FormClose() { QV_DLR4470_EXIT_DUMP_MODE(); }

// Five cycles of 260 ms on and 140 ms off, about two seconds, with events running during each
// wait. It ends with a blank panel.
void Tfrm_dlr4470::blink_alert() {
    for (int i = 0; i < 5; ++i) {
        pnl_alert->setText(QStringLiteral("!!!"));
        desktop_.wait(260);
        pnl_alert->setText(QStringLiteral("   "));
        desktop_.wait(140);
    }
}

void Tfrm_dlr4470::show_not_found() {
    btn_spoj->setEnabled(false);
    btn_zmaz->setEnabled(false);
    status(text("bar_not_found"), false);
    vyp_port->setText(text("vyp_port"));
    vyp_serial->setText(kNoId);
    blink_alert();
    // The logger may sit on a port the system refuses to the user.
    const std::string refused = tripdesk::import::refused_logger_ports();
    if (!refused.empty()) {
        desktop_.warning(this, QString(),
                         QString::fromStdString(tripdesk::app::port_access_refused_text("Tfrm_dlr4470", language_, refused)));
    }
}

void Tfrm_dlr4470::InitDevice() {
    btn_zmaz->setEnabled(false);
    btn_spoj->setEnabled(false);
    status(text("bar_initialising"), true);
    std::optional<tripdesk::import::FoundLogger> found;
    tripdesk::NoProgress nothing_shown;
    // A cancelled search returns with both buttons still disabled and the cancelled status shown.
    if (!run_job(nothing_shown, [&](tripdesk::Progress&) { found = tripdesk::import::find_logger(vehicles_); })) return;
    if (!found) {
        show_not_found();
        return;
    }
    vyp_port->setText(QStringLiteral("COM%1").arg(found->port));
    vyp_serial->setText(QStringLiteral("ID: ") + QString::fromStdString(found->id_text));
    status(text("bar_found"), false);
    btn_spoj->setEnabled(true);
    // matched indexes vehicles_, which are the combo's rows whenever any vehicle exists. With -1
    // the current selection stays.
    if (found->matched >= 0) cmb_auta->setCurrentIndex(found->matched);
}

void Tfrm_dlr4470::btn_spojClick() {
    using tripdesk::import::ImportOutcome;
    tripdesk::import::ConversionOptions conversion;
    if (settings_) {
        // A zero coefficient is written back as 1 into the settings themselves before it is used.
        if (settings_->Koeficient == 0.0) settings_->Koeficient = 1.0;
        conversion.multiplier = settings_->Koeficient;
    }
    // toInt gives 0 for text that is not a number, so such a label means hour 0.
    conversion.first_hour = lbl_od->text().toInt();
    conversion.last_hour = lbl_do->text().toInt();
    conversion.working_hours_only = chk_prac->isChecked();
    conversion.tag_mode = chk_znac->isChecked();
    bar_graf->setValue(0);
    pnl_alert->clear();
    std::vector<tripdesk::track::Vehicle> rows = vehicles_;
    if (rows.empty()) rows.push_back(tripdesk::track::placeholder_vehicle());
    // currentIndex is -1 on an empty combo. Clamping to 0 is valid because rows is never empty.
    const auto& vehicle = rows[static_cast<size_t>(std::max(0, cmb_auta->currentIndex()))];
    btn_spoj->setEnabled(false);
    btn_zmaz->setEnabled(false);
    status(text("lbl_vyp1"), true);

    const QString question = text("msg_assignment") + QStringLiteral("\r\n\r\n") + vyp_serial->text() +
                             QStringLiteral("\r\n") + vehicle_entry(vehicle) + QStringLiteral("\r\n");
    // import_from_logger asks this from inside the job, so the box is shown on the window thread
    // and the answer is copied back by reference.
    const auto confirmed = [&] {
        bool yes = false;
        tripdesk::ui::run_on_window_thread([&] {
            yes = desktop_.message_box(this, {.icon = QMessageBox::Question,
                                              .text = question,
                                              .buttons = QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
        });
        return yes;
    };
    // Status texts from the import are translated and shown in the running colour, and positions
    // go to the bar.
    WindowProgress progress(
        bar_graf,
        [this](const tripdesk::Text& text) { status(tripdesk::ui::program_text("Tfrm_dlr4470", text, language_), true); },
        desktop_);
    tripdesk::import::ImportResult result;
    try {
        const bool finished = run_job(progress, [&](tripdesk::Progress& worker) {
            result = tripdesk::import::import_from_logger({data_folder_, vehicle, conversion}, confirmed, worker);
        });
        // After a cancel, connecting is offered again. Erasing stays off because no import
        // finished.
        if (!finished) {
            btn_spoj->setEnabled(true);
            return;
        }
    } catch (const tripdesk::IoError& e) {
        // A file error from the folder, the info file, the dump removal or the day files ends the
        // attempt with the system's message.
        desktop_.information(this, QString(), tripdesk::ui::program_text("Tfrm_dlr4470", e.text(), language_));
        return;
    }
    switch (result.outcome) {
        // NotFound means the logger did not enter dump mode at import time.
        case ImportOutcome::NotFound:
            show_not_found();
            return;
        case ImportOutcome::Declined:
            status(text("bar_declined"), false);
            btn_spoj->setEnabled(true);
            return;
        case ImportOutcome::DumpFailed:
            // Nothing was converted: erasing now would lose the records.
            status(text("bar_dump_failed", {QString::number(result.dump_code)}), false);
            btn_spoj->setEnabled(true);
            blink_alert();
            return;
        case ImportOutcome::Done:
            break;
    }
    // Erasing is offered only here, after the records were converted into day files.
    btn_zmaz->setEnabled(true);
    btn_spoj->setEnabled(true);
    status(text("bar_done"), false);
    // The bar goes back to 0 so the next import starts from an empty bar.
    bar_graf->setValue(0);
}

void Tfrm_dlr4470::btn_zmazClick() {
    // The text is set directly, so the labels keep the colours of the last status.
    for (QLabel* l : {lbl_vyp1, lbl_vyp2}) l->setText(text("bar_erasing"));
    std::optional<int> result;
    tripdesk::NoProgress nothing_shown;
    if (!run_job(nothing_shown, [&](tripdesk::Progress&) { result = tripdesk::import::erase_logger(); })) return;
    // When no logger answers, nothing is reported.
    if (!result) return;
    // Any code other than DLR4470_ERASED is shown as a number in the failure message.
    if (*result == DLR4470_ERASED) {
        desktop_.information(this, QString(), text("msg_erased"));
    } else {
        desktop_.information(this, QString(), text("msg_erase_failed", {QString::number(*result)}));
    }
}

namespace {

// Entries of the CAR_LIST section are passed in the ini file's order to read_vehicle_list.
std::vector<tripdesk::track::Vehicle> vehicles_from(const tripdesk::app::IniFile& ini) {
    tripdesk::track::SectionEntries entries;
    for (const auto& [key, value] : ini.entries("CAR_LIST")) entries.push_back({key, value});
    return tripdesk::track::read_vehicle_list(entries);
}

}  // namespace

namespace tripdesk::ui {

// The vehicle list is read with the settings file at the main window's first
// show, after the windows were created.
QWidget* make_dlr4470_window(tripdesk::ui::Shell& shell) {
    // The window gets a pointer into the shell's settings, so its check boxes change those
    // settings directly.
    auto* window = new Tfrm_dlr4470(shell.data_folder(), &shell.settings().frm_dlr4470, shell.desktop());
    // The vehicle list is replaced each time the settings are loaded.
    QObject::connect(&shell, &tripdesk::ui::Shell::settings_loaded, window,
                     [window, &shell] { window->set_vehicles(vehicles_from(shell.settings_ini())); });
    // The current language is set now, and each later change is followed through set_language.
    window->set_language(shell.active_language());
    QObject::connect(&shell, &tripdesk::ui::Shell::language_changed, window, &Tfrm_dlr4470::set_language);
    return window;
}

}  // namespace tripdesk::ui
