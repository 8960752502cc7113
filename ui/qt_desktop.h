#pragma once
// The desktop of a normal run: Qt's dialogs and message boxes, QProcess for
// programs started without waiting, posix_spawn for the map converter, the
// desktop's default applications for pages and folders, the system clock and
// the running system's volumes. Map pages go to the browser through the
// program's own loopback page server, so they have an http origin and their
// tile requests carry a Referer (docs/platform.md). The server's address
// holds a secret, so the browser is given the path of a redirect page that
// leads on to it: no command line or environment, which every local user
// can read, ever holds the address.
#include <memory>

#include "export/html/redirect_page.h"
#include "ui/desktop.h"

namespace tripdesk::html {
class PageServer;
}

namespace tripdesk::ui {

class QtDesktop : public Desktop {
public:
    // `opener` opens a file or folder given as its one argument with the
    // desktop's default application.
    explicit QtDesktop(QString opener = "xdg-open");
    ~QtDesktop() override;  // stops the page server, removes the redirect pages
    QString open_file(QWidget* parent, const FileDialog& dialog) override;
    QString save_file(QWidget* parent, const FileDialog& dialog) override;
    QString choose_folder(QWidget* parent, const QString& prompt, const QString& start) override;
    QMessageBox::StandardButton message_box(QWidget* parent, const MessageRequest& box) override;
    bool start_program(const QString& program, const QString& folder) override;
    int run_and_wait(const std::vector<std::string>& argv, Progress& progress) override;
    void open_page(const std::string& path) override;
    void open_folder(const std::string& path) override;
    QDateTime now() override;
    void pause(int ms) override;
    void wait(int ms) override;
    app::VolumeSource& volumes() override;

private:
    void open_with_opener(const std::string& path);

    QString opener_;
    // Started by the first page opened; serves until the program ends, so
    // the browser can reload the page.
    std::unique_ptr<html::PageServer> page_server_;
    // The pages handed to the opener in place of the server's addresses.
    html::RedirectPages redirect_pages_;
};

}  // namespace tripdesk::ui
