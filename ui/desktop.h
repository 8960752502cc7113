#pragma once
// Everything a window reaches outside the program: file and folder dialogs,
// message boxes, starting and opening programs, files and folders, the clock
// and its waits, and the mounted volumes. The program hands the Qt one
// (QtDesktop) to its windows when it creates them; window tests hand a
// scripted one that records what was asked and answers from a script.
#include <QDateTime>
#include <QMessageBox>
#include <QString>

#include "export/html/html_opener.h"
#include "export/html/html_process_starter.h"

class QWidget;

namespace tripdesk::app {
class VolumeSource;
}

namespace tripdesk::ui {

struct FileDialog {
    QString caption{};
    QString folder{};          // where the dialog starts
    QString proposed_name{};   // the name it offers; empty for none
    QString filter{};          // "Text (*.TXT)|*.TXT": the part before "|" is shown
    QString default_suffix{};  // added to a typed name without one; empty for none

    // The path the dialog starts at: the folder, or the proposed name in it.
    QString start() const { return proposed_name.isEmpty() ? folder : folder + "/" + proposed_name; }
};

struct MessageRequest {
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title{};
    QString text{};
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
};

// Starting the map converter (ProcessStarter) and opening its result
// (Opener) are the desktop's too.
class Desktop : public html::ProcessStarter, public html::Opener {
public:
    // --- dialogs: each returns an empty text when the user cancels ------
    virtual QString open_file(QWidget* parent, const FileDialog& dialog) = 0;
    virtual QString save_file(QWidget* parent, const FileDialog& dialog) = 0;
    virtual QString choose_folder(QWidget* parent, const QString& prompt, const QString& start) = 0;

    // --- message boxes: the button that closed the box ------------------
    virtual QMessageBox::StandardButton message_box(QWidget* parent, const MessageRequest& box) = 0;
    void information(QWidget* parent, const QString& title, const QString& text) {
        message_box(parent, {.icon = QMessageBox::Information, .title = title, .text = text});
    }
    void warning(QWidget* parent, const QString& title, const QString& text) {
        message_box(parent, {.icon = QMessageBox::Warning, .title = title, .text = text});
    }
    void critical(QWidget* parent, const QString& title, const QString& text) {
        message_box(parent, {.icon = QMessageBox::Critical, .title = title, .text = text});
    }
    // An information box with OK and Cancel, untitled; true for OK.
    bool ask_ok_cancel(QWidget* parent, const QString& text) {
        return message_box(parent, {.icon = QMessageBox::Information,
                                    .text = text,
                                    .buttons = QMessageBox::Ok | QMessageBox::Cancel}) == QMessageBox::Ok;
    }

    // --- other programs -------------------------------------------------
    // Starts a program in its own folder without waiting; false when it could not start.
    virtual bool start_program(const QString& program, const QString& folder) = 0;

    // --- the clock ------------------------------------------------------
    virtual QDateTime now() = 0;
    // A readability pause: the windows stay painted, user input waits (but
    // for a pause in the middle of a job's reports, where Cancel must
    // answer). Made on a job's worker thread (ui/job_runner.h), it only waits.
    virtual void pause(int ms) = 0;
    // A wait during which every event runs, user input included.
    virtual void wait(int ms) = 0;

    // --- the machine ----------------------------------------------------
    // The drives the drive list offers.
    virtual app::VolumeSource& volumes() = 0;
};

}  // namespace tripdesk::ui
