#pragma once
// What a secondary window or a menu handler reaches of the program around
// it: the settings and secrets, the folders, the desktop seam, the active
// language and its texts, the card and the selected days, a progress
// reporter over the trip grid, showing a window centred, a card's day and a
// place on the map. The main
// window implements it (app/ui/main_shell.h); a window test may hand a
// small fake of its own. Windows never reach the main window itself.
//
// Signals: settings_loaded() after the settings file was read at the first
// show (fill your controls from settings()), settings_saving() just before
// the file is written at exit (put your controls' values into settings(),
// e.g. the chosen port), language_changed() after a language was made active.
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/card_scan.h"
#include "common/iso_date.h"
#include "common/progress.h"
#include "ui/job_runner.h"
#include "settings/ini_file.h"
#include "settings/secret_store.h"
#include "settings/settings.h"

class QWidget;

namespace tripdesk::ui {

class Desktop;

// A selected row of the trip grid that lists a day file.
struct SelectedDay {
    int row = 0;        // absolute data-row index, 0 = first day
    app::GridRow day;   // the row as the card scan listed it
};

// Whether the trip grid stays on screen while a progress reporter runs.
enum class GridDuringProgress {
    shown,
    // hidden from the reporter's first title until the reporter ends, so the
    // progress panel stands alone while an export writes
    hidden,
};

class Shell : public QObject {
    Q_OBJECT

public:
    Shell();

    // --- settings and secrets -------------------------------------------
    // The live settings object: windows edit it from their controls.
    virtual app::Settings& settings() const = 0;
    // The settings file as read at start (catalogue sections CAR_LIST, CAS_OKNO).
    virtual const app::IniFile& settings_ini() const = 0;
    // Where the SMTP password and the mail sign-in are kept.
    virtual const std::shared_ptr<app::SecretStore>& secrets() const = 0;

    // --- folders and the outside world ----------------------------------
    // Each with a trailing "/": the data folder (settings, card images,
    // database), the executable's folder (the program's own files), the
    // user's home (default output folders).
    virtual const std::string& data_folder() const = 0;
    virtual const std::string& program_folder() const = 0;
    virtual const std::string& user_home() const = 0;
    // Dialogs, message boxes, other programs, the clock (ui/desktop.h).
    virtual Desktop& desktop() const = 0;

    // --- language -------------------------------------------------------
    virtual int active_language() const = 0;
    // Makes a language number (1-4) active in every window; emits language_changed.
    virtual void activate_language(int language_number) = 0;
    // The text `id` of a window's table in the active language.
    QString text(const char* window_class, const char* id) const;
    // A text the logic built, in the active language as the main window's
    // table has it.
    QString program_text(const Text& text) const;

    // --- the card and the selection -------------------------------------
    // The scanned folder with a trailing "/"; empty before a scan.
    virtual const std::string& current_drive() const = 0;
    // The vehicle: the card's volume label.
    virtual QString vehicle_label() const = 0;
    // The selected rows that list a day file, top to bottom.
    virtual std::vector<SelectedDay> selected_days() const = 0;
    // The selection's name: "od 01-03-09 do 15-03-09" / "15-03-09", or with
    // the vehicle "BA-123AB_(01-03-09_15-03-09)". Empty when nothing is selected.
    virtual std::string VratNazovVyb(bool with_vehicle) const = 0;
    // Scans the current card again (after a change to its files).
    virtual void rescan() = 0;
    // Shows a card folder in the main window at a day: a folder other than
    // the current card opens as the card image; the calendar moves to the day
    // and the grid selects its row (the last day file before it when it has
    // none).
    virtual void open_card_day(const std::string& folder, const CalendarDate& day) = 0;
    // Centres the main window's map pane on a place (a trip or an exception
    // chosen in another window).
    virtual void centre_map(double lat, double lon) = 0;

    // --- progress and windows -------------------------------------------
    // The progress panel over the trip grid and status panel 2; the panel
    // shows from the first title until the reporter is destroyed.
    virtual std::unique_ptr<Progress> progress(GridDuringProgress grid) = 0;
    // The main window: the parent and caption of message boxes about the card.
    virtual QWidget* main_window() const = 0;
    // The secondary window of that class (its objectName); nullptr when none.
    virtual QWidget* form(const QString& class_name) const = 0;
    // Disables the main window and shows the window centred over it, without
    // waiting; the main window is enabled again when the window closes.
    virtual void UkazOknoCenter(QWidget* window) = 0;

    // --- long work --------------------------------------------------------
    // Runs `work` off the window thread (ui/job_runner.h), reporting to
    // `shown` (a reporter of the window thread, e.g. progress()), and returns
    // once it has ended; the windows stay responsive meanwhile and
    // job_running_changed tells them to refuse other work. Returns false when
    // the user cancelled it (Cancel on the progress panel, or Escape in any
    // window): the status line then says so. Rethrows any other failure.
    bool run_job(Progress& shown, const std::function<void(Progress&)>& work);
    bool job_running() const { return jobs_.running(); }
    // Stops the running job at its next step.
    void cancel_job() { jobs_.cancel(); }

signals:
    void settings_loaded();
    void settings_saving();
    void language_changed(int language_number);
    void job_running_changed(bool running);

private:
    JobRunner jobs_;
};

// The secondary window of class W, or nullptr.
template <class W>
W* form(const Shell& shell) {
    return qobject_cast<W*>(shell.form(QString::fromLatin1(W::staticMetaObject.className())));
}

}  // namespace tripdesk::ui
