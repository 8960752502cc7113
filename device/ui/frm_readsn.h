#pragma once
// The identification window: reads the tracker's identification string and
// shows its serial number, hardware version, CPU clock and note.
#include <QWidget>

#include <string>

#include "app/languages.h"
#include "device/ui/tracker_access.h"
#include "ui/job_runner.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace tripdesk::ui {
class Desktop;
}

class Tfrm_readsn : public QWidget {
    Q_OBJECT

public:
    Tfrm_readsn(tripdesk::device::ui::TrackerAccess access, tripdesk::ui::Desktop& desktop, QWidget* parent = nullptr);

    // The remembered port ([FRM_READSN] SerialPort) and the value to
    // remember at exit.
    void set_current_port(const std::string& port) { current_port_ = port; }
    // The language of the texts the window shows while it works (1-4).
    void set_language(int language_number) { language_ = language_number; }
    const std::string& current_port() const { return current_port_; }
    std::string port_to_save() const;

    void btn_readsnClick();

    QLabel* lbl_serial = nullptr;
    QLabel* lbl_vyp1 = nullptr;
    QLabel* lbl_vyp2 = nullptr;
    QLabel* lbl_inf00 = nullptr;  // hardware version
    QLabel* lbl_inf01 = nullptr;  // CPU clock
    QLabel* lbl_inf02 = nullptr;  // note
    QComboBox* cmb_porty = nullptr;
    QLabel* pnl_alert = nullptr;
    QCheckBox* chk_copy = nullptr;
    QPushButton* btn_readsn = nullptr;
    QPushButton* btn_zatvor = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // The window stays while an exchange with the tracker runs.
    void closeEvent(QCloseEvent* event) override;

private:
    int language_ = tripdesk::app::kSlovak;
    void FormShow();
    void cmb_portyChange();
    void btn_zatvorClick();

    tripdesk::device::ui::TrackerAccess access_;
    tripdesk::ui::Desktop& desktop_;
    std::string current_port_ = "COM1";
    // The exchange runs off the window thread and cannot be cancelled: it
    // takes a second or two and leaves the tracker as it found it.
    tripdesk::ui::JobRunner jobs_{[](int) {}};
};
