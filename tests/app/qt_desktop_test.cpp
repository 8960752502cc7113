// The program's desktop opens a map page in the browser through its own
// loopback page server (an http address that serves the page), follows the
// folder of each page it opens, and stops serving when the program ends.
#include <QDesktopServices>
#include <QUrl>
#include <QtTest>

#include <filesystem>
#include <fstream>

#include "ui/qt_desktop.h"
#include "support/loopback_http.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk::testing;

class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

class QtDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void pages_open_through_the_loopback_server() {
        const tripdesk::testing::TempFolder folder;
        const fs::path dir = folder.path();
        fs::create_directories(dir / "html");
        fs::create_directories(dir / "other");
        std::ofstream(dir / "html" / "BA 1_150309.html") << "<p>15 March</p>";
        std::ofstream(dir / "other" / "BA 1_160309.html") << "<p>16 March</p>";

        UrlRecorder browser;
        for (const char* scheme : {"http", "file"}) QDesktopServices::setUrlHandler(scheme, &browser, "open");
        int port = 0;
        {
            tripdesk::ui::QtDesktop desktop;
            desktop.open_page((dir / "html" / "BA 1_150309.html").string());
            QCOMPARE(browser.urls.size(), size_t{1});
            const QUrl first = browser.urls[0];
            QCOMPARE(first.scheme(), QString("http"));
            QCOMPARE(first.host(), QString("127.0.0.1"));
            QCOMPARE(http_body(http_request(first.toEncoded().toStdString())), std::string("<p>15 March</p>"));

            desktop.open_page((dir / "other" / "BA 1_160309.html").string());
            QCOMPARE(browser.urls.size(), size_t{2});
            const QUrl second = browser.urls[1];
            QCOMPARE(second.port(), first.port());  // one server for the whole run
            QCOMPARE(http_body(http_request(second.toEncoded().toStdString())), std::string("<p>16 March</p>"));
            // Only the folder of the last page is served.
            QVERIFY(http_request(first.toEncoded().toStdString()).starts_with("HTTP/1.1 404 "));
            port = first.port();
        }
        QCOMPARE(connect_loopback(port), -1);
        for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }
};

QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
