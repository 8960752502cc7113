// The main window's first show, resize steps, settings at start and exit,
// languages and the clock.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTimer>

#include "ui/calendar_dates.h"
#include "ui/captions.h"
#include "ui/menu_mnemonics.h"
#include "app/ui/card_view.h"
#include "ui/desktop.h"
#include "app/ui/frm_about.h"
#include "app/ui/frm_main.h"
#include "app/ui/calendar_headings.h"
#include "app/ui/qt_translations.h"
#include "app/ui/window_geometry.h"
#include "app/version.h"
#include "common/installed_files.h"
#include "common/io_error.h"
#include "settings/settings_file.h"
#include "settings/settings_secrets.h"

namespace {

constexpr int kMaxRangeDays = 365;

}  // namespace

QString Tfrm_main::version_text() { return QString::fromStdString(tripdesk::app::program_version_text()); }

// The settings are read when the window is first shown, just before the
// window system gets it, so it appears where it was left.
void Tfrm_main::setVisible(bool visible) {
    if (visible && !shown_once_) {
        shown_once_ = true;
        first_show();
    }
    QMainWindow::setVisible(visible);
}

void Tfrm_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FormShow();
}

void Tfrm_main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (shown_once_) FormShow();
}

void Tfrm_main::FormShow() {
    DesignCols();
    lay_out_bottom_strip();
    paint_gradient();
    show_status([this] { return string(tripdesk::app::bar00); });
}

void Tfrm_main::first_show() {
    const QString version = version_text();
    setWindowTitle(QString("MARVEK7 tripdesk  [ver: %1]").arg(version));
    if (auto* about = form<Tfrm_about>()) {
        about->set_version(version);
        about->load_change_log(
            QString::fromStdString(tripdesk::installed_files_beside(folders_.program_folder).shared_folder + "changeslog.txt"));
    }
    tmr_hodinyTimer();
    tmr_hodiny->start();

    const QDate today = desktop_.now().date();
    set_calendar_range(today, today);
    cal_month->move(left_panel_->width() / 2 - cal_month->width() / 2 - 1, cal_month->y());

    try {
        auto loaded = tripdesk::app::load_settings_file(settings_path_, settings_);
        settings_ = std::move(loaded.settings);
        settings_ini_ = std::move(loaded.ini);
        settings_.email.Password = tripdesk::app::smtp_password(settings_.email.Password, *secrets_);
        secrets_read_ = true;
    } catch (const tripdesk::IoError& e) {
        desktop_.warning(this, windowTitle(), QString::fromStdString(e.what()));
    }
    read_settings_into_windows();
    activate_language(tripdesk::app::language_number_from_setting(settings_.frm_setprg.Language));
    // Once the window is on screen: the scan shows its progress over the grid.
    QTimer::singleShot(0, this, [this] { tripdesk::ui::open_card_at_start(*this, card_at_start_); });
}

void Tfrm_main::read_settings_into_windows() {
    const auto& m = settings_.frm_main;
    tripdesk::ui::restore_window_geometry(*this, m, tripdesk::ui::window_geometry_stored(settings_ini_));
    if (m.CalenSelDate) {
        const QDate first = tripdesk::ui::qdate(*m.CalenSelDate);
        set_calendar_range(first, m.CalenEndDate ? tripdesk::ui::qdate(*m.CalenEndDate) : first);
    }
    chk_aktmes->setChecked(m.ActMonthOnly);
    menu_item("men_zmaz")->setEnabled(m.Administrator);
    emit shell().settings_loaded();
}

void Tfrm_main::activate_language(int language_number) {
    if (language_number < 1 || language_number > tripdesk::app::kLanguageCount) language_number = tripdesk::app::kSlovak;
    language_ = language_number;
    settings_.frm_setprg.Language = language_number - 1;
    tripdesk::ui::apply_captions(this, "Tfrm_main", language_);
    tripdesk::ui::add_menu_mnemonics(*menuBar());
    for (QWidget* window : secondary_windows_) tripdesk::ui::apply_captions(window, window->objectName(), language_);
    tripdesk::ui::use_qt_translation(*this, language_);
    // The calendar names its days and months in the same language.
    cal_month->setLocale(tripdesk::ui::language_locale(language_));
    tripdesk::ui::fit_day_headings(*cal_month);
    // The status line says what it said, in the new language (data and
    // system messages stay as they are).
    lng_ReloadStrings();
    if (status_builder_) status_panels_[2]->setText(status_builder_());
    // The date beside the clock too, not a second later (at start it was
    // written before the saved language was known).
    show_clock();
    // The captions put a fixed text in the count line: count again, in the new language.
    tripdesk::ui::UkazPrejdVybrane(*this);
    DesignCols();
    tripdesk::ui::fill_drive_list(*this, lst_drvzozn);
    emit shell().language_changed(language_);
}

QString Tfrm_main::text(const char* window_class, const char* id) const {
    return tripdesk::ui::window_text(window_class, id, language_);
}

QString Tfrm_main::program_text(const tripdesk::Text& text) const {
    return tripdesk::ui::program_text("Tfrm_main", text, language_);
}

void Tfrm_main::lng_ReloadStrings() { strings_ = tripdesk::app::lng_ReloadStrings(language_); }

void Tfrm_main::tmr_hodinyTimer() {
    show_clock();
    tripdesk::ui::drive_list_changed_check(*this);
}

void Tfrm_main::show_clock() {
    const QDateTime now = desktop_.now();
    status_panels_[0]->setText(now.time().toString("hh:mm:ss"));
    status_panels_[1]->setText(QLocale().toString(now.date(), QLocale::LongFormat));
}

// The calendar selects one day per click; a click with Shift held extends the
// selection from its first day, up to a year.
void Tfrm_main::on_calendar_clicked(const QDate& date) {
    if ((QApplication::keyboardModifiers() & Qt::ShiftModifier) && range_first_.isValid()) {
        QDate first = std::min(range_first_, date);
        QDate last = std::max(range_first_, date);
        if (first.daysTo(last) >= kMaxRangeDays) last = first.addDays(kMaxRangeDays - 1);
        set_calendar_range(first, last);
    } else {
        set_calendar_range(date, date);
    }
    tripdesk::ui::cal_monthClick(*this);
}

void Tfrm_main::set_calendar_range(const QDate& first, const QDate& last) {
    range_first_ = first;
    range_last_ = last.isValid() && last >= first ? last : first;
    cal_month->setSelectedDate(range_first_);
    highlight_calendar_range();
}

QDate Tfrm_main::calendar_first() const { return range_first_; }
QDate Tfrm_main::calendar_last() const { return range_last_; }

void Tfrm_main::highlight_calendar_range() {
    cal_month->setDateTextFormat(QDate(), QTextCharFormat());
    if (range_first_ == range_last_) return;
    QTextCharFormat in_range;
    in_range.setBackground(QColor(190, 215, 235));
    for (QDate d = range_first_; d <= range_last_; d = d.addDays(1)) cal_month->setDateTextFormat(d, in_range);
}

void Tfrm_main::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A running job stops first; the window closes once it has ended.
    if (shell().job_running()) {
        close_after_job_ = true;
        shell().cancel_job();
        event->ignore();
        return;
    }
    closing_ = true;
    auto& m = settings_.frm_main;
    // The current drive as the entry shows it: the text in its brackets.
    m.DriveLetter.clear();
    if (const QListWidgetItem* item = lst_drvzozn->currentItem())
        m.DriveLetter = tripdesk::ui::entry_drive_text(item->text()).toStdString();
    m.VirtDrive = image_folder_;
    tripdesk::ui::store_window_geometry(*this, m);
    m.CalenSelDate = tripdesk::ui::calendar_date(range_first_);
    m.CalenEndDate = tripdesk::ui::calendar_date(range_last_);
    m.ActMonthOnly = chk_aktmes->isChecked();
    emit shell().settings_saving();
    try {
        tripdesk::app::save_settings_file(settings_path_,
                                          tripdesk::app::settings_for_file(settings_, *secrets_, secrets_read_));
    } catch (const tripdesk::IoError& e) {
        desktop_.warning(this, windowTitle(), QString::fromStdString(e.what()));
    }
    tmr_hodiny->stop();
    destroy_secondary_windows();
    event->accept();
    QApplication::processEvents();
}

void Tfrm_main::destroy_secondary_windows() {
    static const char* const order[] = {"Tfrm_readsn", "Tfrm_swup",  "Tfrm_setexp", "Tfrm_setprg", "Tfrm_nmea",
                                        "Tfrm_about",  "Tfrm_sukjaz", "Tfrm_pozn",  "Tfrm_casokno"};
    std::vector<QWidget*> remaining = secondary_windows_;
    secondary_windows_.clear();
    const auto destroy = [&](QWidget* w) {
        remaining.erase(std::remove(remaining.begin(), remaining.end(), w), remaining.end());
        w->removeEventFilter(this);
        delete w;
    };
    for (const char* class_name : order) {
        for (QWidget* w : std::vector<QWidget*>(remaining)) {
            if (w->objectName() == class_name) destroy(w);
        }
    }
    for (QWidget* w : std::vector<QWidget*>(remaining)) destroy(w);
}
