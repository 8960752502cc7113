#pragma once
// The desktop of the window tests: records every dialog, box, started
// program, opened page or folder and wait, and answers from a script, so no
// modal dialog ever waits for a click and no test sleeps.
//
//   ScriptedDesktop desktop;                 // hand it to the window
//   desktop.next_file = "/tmp/out.TXT";      // what file dialogs return
//   desktop.answer_boxes({QMessageBox::No}); // the next boxes' answers, in order
//   ... run the handler ...
//   desktop.shown[0].text, desktop.texts(QMessageBox::Critical), desktop.file_dialogs[0].proposed_name
#include <QDateTime>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/desktop.h"
#include "app/volumes.h"
#include "export/html/html_process_starter.h"

namespace tripdesk::testing {

class ScriptedDesktop final : public ui::Desktop {
public:
    // --- file and folder dialogs ---------------------------------------
    enum class FileDialogKind { open, save };
    struct FileRequest : ui::FileDialog {
        FileDialogKind kind;
    };
    std::vector<FileRequest> file_dialogs;
    std::vector<QString> folder_prompts;  // the folder browser's prompts
    std::vector<QString> folder_starts;   // and where it started
    QString next_file;                    // every file dialog's answer; empty: cancelled
    QString next_folder;                  // the folder browser's answer; empty: cancelled

    QString open_file(QWidget*, const ui::FileDialog& dialog) override {
        file_dialogs.push_back({dialog, FileDialogKind::open});
        return next_file;
    }
    QString save_file(QWidget*, const ui::FileDialog& dialog) override {
        file_dialogs.push_back({dialog, FileDialogKind::save});
        return next_file;
    }
    QString choose_folder(QWidget*, const QString& prompt, const QString& start) override {
        folder_prompts.push_back(prompt);
        folder_starts.push_back(start);
        return next_folder;
    }

    // --- message boxes --------------------------------------------------
    struct Shown {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QString title;
    };
    std::vector<Shown> shown;
    // The buttons that close the next boxes, in turn; the last one repeats,
    // Ok when empty. A box without that button closes without one.
    std::deque<QMessageBox::StandardButton> answers;

    // A fresh script: forgets the boxes shown so far and answers the next
    // ones with these buttons.
    ScriptedDesktop& answer_boxes(std::deque<QMessageBox::StandardButton> next) {
        shown.clear();
        answers = std::move(next);
        return *this;
    }

    QMessageBox::StandardButton message_box(QWidget*, const ui::MessageRequest& box) override {
        shown.push_back({box.text, box.icon, box.buttons, box.title});
        QMessageBox::StandardButton answer = QMessageBox::Ok;
        if (!answers.empty()) {
            answer = answers.front();
            if (answers.size() > 1) answers.pop_front();
        }
        return box.buttons.testFlag(answer) ? answer : QMessageBox::NoButton;
    }

    // The texts of the boxes shown with this icon, in order.
    QStringList texts(QMessageBox::Icon icon) const {
        QStringList found;
        for (const Shown& box : shown)
            if (box.icon == icon) found << box.text;
        return found;
    }

    // --- other programs -------------------------------------------------
    std::vector<std::pair<QString, QString>> started;  // program, folder
    std::vector<std::vector<std::string>> converter_runs;
    // Runs the map converter for real (tests of the HTML export); otherwise
    // a run only records its arguments and ends with converter_exit.
    bool run_converter = false;
    int converter_exit = 0;
    std::vector<std::string> opened_pages, opened_folders;

    bool start_succeeds = true;  // what start_program answers
    bool start_program(const QString& program, const QString& folder) override {
        started.emplace_back(program, folder);
        return start_succeeds;
    }
    int run_and_wait(const std::vector<std::string>& argv, Progress& progress) override {
        converter_runs.push_back(argv);
        return run_converter ? html::SpawnProcessStarter().run_and_wait(argv, progress) : converter_exit;
    }
    void open_page(const std::string& path) override { opened_pages.push_back(path); }
    void open_folder(const std::string& path) override { opened_folders.push_back(path); }

    // --- the clock: fixed, and waits return at once --------------------
    QDateTime clock = QDateTime::currentDateTime();
    std::vector<int> pauses;  // readability pauses, ms
    std::vector<int> waits;   // waits that let events run, ms
    // Runs after each wait (pause) is recorded: what the user does meanwhile.
    std::function<void()> during_wait;
    std::function<void()> during_pause;
    QDateTime now() override { return clock; }
    void pause(int ms) override {
        pauses.push_back(ms);
        if (during_pause) during_pause();
    }
    void wait(int ms) override {
        waits.push_back(ms);
        if (during_wait) during_wait();
    }

    // --- the machine ----------------------------------------------------
    // The drives the drive list offers; nullptr: the running system's.
    std::shared_ptr<app::VolumeSource> volume_source;
    app::VolumeSource& volumes() override { return volume_source ? *volume_source : app::system_volume_source(); }

};

}  // namespace tripdesk::testing
