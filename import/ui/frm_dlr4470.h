#pragma once
// The import window of the DLR4470 logger: finds the logger, matches it to a
// vehicle, reads its records into the vehicle's card image and erases it.
#include <functional>
#include <string>
#include <vector>

#include "app/languages.h"
#include "settings/settings.h"
#include "track/vehicle_list.h"
#include "ui/job_runner.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace tripdesk::ui {
class Desktop;
class Shell;
}

class Tfrm_dlr4470 : public QWidget {
    Q_OBJECT

public:
    // data_folder with a trailing "/"; settings: the window's live settings
    // section (nullptr: none).
    Tfrm_dlr4470(std::string data_folder, tripdesk::app::Settings::FrmDlr4470* settings,
                 tripdesk::ui::Desktop& desktop, QWidget* parent = nullptr);

    // The vehicle list offered in cmb_auta; the program sets it once the
    // settings file has been read.
    void set_vehicles(std::vector<tripdesk::track::Vehicle> vehicles) { vehicles_ = std::move(vehicles); }
    // The program's language (1-4) for the texts the window builds itself.
    void set_language(int language_number) { language_ = language_number; }

    void InitDevice();
    void btn_spojClick();
    void btn_zmazClick();

    QLabel* lbl_vyp1 = nullptr;
    QLabel* lbl_vyp2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* vyp_port = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* vyp_serial = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmb_auta = nullptr;
    QCheckBox* chk_prac = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbl_od = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lbl_do = nullptr;
    QCheckBox* chk_znac = nullptr;
    QLabel* pnl_alert = nullptr;
    QProgressBar* bar_graf = nullptr;
    QPushButton* btn_hlad = nullptr;
    QPushButton* btn_spoj = nullptr;
    QPushButton* btn_zmaz = nullptr;
    QPushButton* btn_zatvor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void FormClose();
    void btn_hladClick() { InitDevice(); }
    void btn_zatvorClick() { close(); }
    // The status line in the colour of a running (red) or ended (dark blue) step.
    void status(const QString& text, bool running);
    // The text `id` of the window's table in its language, "%s" filled from `parts`.
    QString text(const char* id, const QStringList& parts = {}) const;
    // A vehicle as cmb_auta and the assignment question show it.
    QString vehicle_entry(const tripdesk::track::Vehicle& vehicle) const;
    void show_not_found();
    void blink_alert();
    // Runs the logger's work off the window thread (the library's calls
    // block for seconds), its progress shown by `shown`; false when the user
    // cancelled it with Escape or by closing the window.
    bool run_job(tripdesk::Progress& shown, const std::function<void(tripdesk::Progress&)>& work);

    std::string data_folder_;
    tripdesk::app::Settings::FrmDlr4470* settings_;
    tripdesk::ui::Desktop& desktop_;
    std::vector<tripdesk::track::Vehicle> vehicles_;
    int language_ = tripdesk::app::kSlovak;
    tripdesk::ui::JobRunner jobs_;
    // The window was closed while a job ran: it closes once the job has stopped.
    bool close_after_job_ = false;
};

namespace tripdesk::ui {

// The import window of the main window, with the vehicle list of the
// settings file.
QWidget* make_dlr4470_window(Shell& shell);

}  // namespace tripdesk::ui
