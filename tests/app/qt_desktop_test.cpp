// The program's desktop opens a map page in the browser through its own
// loopback page server (an http address that serves the page), follows the
// folder of each page it opens, and stops serving when the program ends.
// The opener is handed a redirect page, never the server's address: the
// address holds a secret, and every local user can read the command lines
// and environments of the user's processes. A fake opener records what its
// own process was given. Its file dialogs speak the program's language and
// show their columns whole.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "app/languages.h"
#include "app/ui/qt_translations.h"
#include "support/files.h"
#include "support/loopback_http.h"
#include "support/temp_folder.h"
#include "ui/qt_desktop.h"

namespace fs = std::filesystem;
using namespace tripdesk::testing;

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

// What one start of the fake opener saw of its own process.
struct OpenerRun {
    std::vector<std::string> argv;
    std::string cmdline;  // NUL-separated, as the kernel shows it to everyone
    std::string environ;
};

// A shell script that copies its process's command line and environment
// from /proc into the folder `calls`, one file pair per start, the pair's
// "done" file last.
std::string write_fake_opener(const TempFolder& folder) {
    const std::string calls = folder.folder("calls");
    const std::string script = folder.file("fake-opener");
    write_file(script, "#!/bin/sh\n"
                       "out='" + calls + "'/$$\n"
                       "cat /proc/$$/cmdline > \"$out.cmdline\"\n"
                       "cat /proc/$$/environ > \"$out.environ\"\n"
                       ": > \"$out.done\"\n");
    fs::permissions(script, fs::perms::owner_all, fs::perm_options::replace);
    return calls;
}

// Waits for the fake opener's `count`th start and returns what it saw.
std::vector<OpenerRun> opener_runs(const std::string& calls, size_t count) {
    std::vector<OpenerRun> runs;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        runs.clear();
        for (const fs::directory_entry& e : fs::directory_iterator(calls)) {
            if (e.path().extension() != ".done") continue;
            OpenerRun run;
            const std::string stem = (e.path().parent_path() / e.path().stem()).string();
            run.cmdline = read_file(stem + ".cmdline");
            run.environ = read_file(stem + ".environ");
            std::string arg;
            for (const char c : run.cmdline) {
                if (c) {
                    arg += c;
                } else {
                    run.argv.push_back(std::exchange(arg, std::string()));
                }
            }
            runs.push_back(run);
        }
        if (runs.size() >= count) break;
        QTest::qWait(20);
    }
    return runs;
}

// The address a redirect page leads to.
std::string redirect_target(const std::string& page) {
    const std::string text = read_file(page);
    const std::string start = "location.replace(\"";
    const size_t from = text.find(start);
    if (from == std::string::npos) return {};
    const size_t to = text.find('"', from + start.size());
    return text.substr(from + start.size(), to - from - start.size());
}

// Every command line in /proc that this user may read.
std::string all_command_lines() {
    std::string all;
    for (const fs::directory_entry& e : fs::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "cmdline", std::ios::binary);
        all += std::string(std::istreambuf_iterator<char>(in), {}) + '\n';
    }
    return all;
}

mode_t mode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

class QtDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void pages_open_through_a_redirect_page_to_the_loopback_server() {
        const TempFolder folder, runtime;
        const QByteArray old_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path()));
        const fs::path dir = folder.path();
        fs::create_directories(dir / "html");
        fs::create_directories(dir / "other");
        std::ofstream(dir / "html" / "BA 1_150309.html") << "<p>15 March</p>";
        std::ofstream(dir / "other" / "BA 1_160309.html") << "<p>16 March</p>";
        const std::string calls = write_fake_opener(folder);

        int port = 0;
        std::string redirect_folder;
        {
            tripdesk::ui::QtDesktop desktop(QString::fromStdString(folder.file("fake-opener")));
            desktop.open_page((dir / "html" / "BA 1_150309.html").string());
            std::vector<OpenerRun> runs = opener_runs(calls, 1);
            QCOMPARE(runs.size(), size_t{1});
            QCOMPARE(runs[0].argv.size(), size_t{3});  // sh, the script, the one path
            const std::string first_page = runs[0].argv[2];
            redirect_folder = fs::path(first_page).parent_path().string();
            QVERIFY(fs::equivalent(fs::path(redirect_folder).parent_path(), runtime.path()));
            QCOMPARE(mode_of(redirect_folder), mode_t{0700});
            QCOMPARE(mode_of(first_page), mode_t{0600});

            const QUrl first = QUrl::fromEncoded(QByteArray::fromStdString(redirect_target(first_page)));
            QCOMPARE(first.scheme(), QString("http"));
            QCOMPARE(first.host(), QString("127.0.0.1"));
            QCOMPARE(http_body(http_request(first.toEncoded().toStdString())), std::string("<p>15 March</p>"));
            const std::string token = first.path().section('/', 1, 1).toStdString();
            QVERIFY(token.size() >= 16);
            QVERIFY(runs[0].cmdline.find(token) == std::string::npos);
            QVERIFY(runs[0].environ.find(token) == std::string::npos);
            QVERIFY(all_command_lines().find(token) == std::string::npos);

            desktop.open_page((dir / "other" / "BA 1_160309.html").string());
            runs = opener_runs(calls, 2);
            QCOMPARE(runs.size(), size_t{2});
            const OpenerRun& second_run = runs[0].argv[2] == first_page ? runs[1] : runs[0];
            const std::string second_page = second_run.argv[2];
            QVERIFY(second_page != first_page);
            QCOMPARE(fs::path(second_page).parent_path().string(), redirect_folder);
            const QUrl second = QUrl::fromEncoded(QByteArray::fromStdString(redirect_target(second_page)));
            QCOMPARE(second.port(), first.port());  // one server for the whole run
            QCOMPARE(http_body(http_request(second.toEncoded().toStdString())), std::string("<p>16 March</p>"));
            const std::string second_token = second.path().section('/', 1, 1).toStdString();
            QVERIFY(second_token != token);
            QVERIFY(second_run.cmdline.find(second_token) == std::string::npos);
            QVERIFY(second_run.environ.find(second_token) == std::string::npos);
            // Only the page opened last is served.
            QVERIFY(http_request(first.toEncoded().toStdString()).starts_with("HTTP/1.1 404 "));

            // A folder goes to the same opener, as it is.
            desktop.open_folder((dir / "html").string());
            runs = opener_runs(calls, 3);
            QCOMPARE(runs.size(), size_t{3});
            bool folder_opened = false;
            for (const OpenerRun& run : runs) folder_opened |= run.argv.back() == (dir / "html").string();
            QVERIFY(folder_opened);
            port = first.port();
        }
        // The program's end stops the server and takes the redirect pages.
        QCOMPARE(connect_loopback(port), -1);
        QVERIFY(!fs::exists(redirect_folder));
        qputenv("XDG_RUNTIME_DIR", old_runtime);
    }

    // An opener that cannot be started leaves the opening to Qt, still
    // with the redirect page's file and not the server's address.
    void without_the_opener_qt_opens_the_redirect_page() {
        const TempFolder folder;
        std::ofstream(folder.file("BA 1_150309.html")) << "<p>15 March</p>";
        UrlRecorder browser;
        for (const char* scheme : {"http", "file"}) QDesktopServices::setUrlHandler(scheme, &browser, "open");
        {
            tripdesk::ui::QtDesktop desktop(QString::fromStdString(folder.file("no-such-opener")));
            desktop.open_page(folder.file("BA 1_150309.html"));
            QCOMPARE(browser.urls.size(), size_t{1});
            QVERIFY(browser.urls[0].isLocalFile());
            const std::string page = browser.urls[0].toLocalFile().toStdString();
            QVERIFY(page != folder.file("BA 1_150309.html"));
            const std::string target = redirect_target(page);
            QCOMPARE(http_body(http_request(target)), std::string("<p>15 March</p>"));
        }
        for (const char* scheme : {"http", "file"}) QDesktopServices::unsetUrlHandler(scheme);
    }

    // Qt's own file dialog in the program's language: the kinds of entry in
    // Qt's words for it (a folder is no "Folder" in Slovak, German or Czech),
    // the dates as the language writes them (no "Mar" outside English), and
    // every column as wide as its heading and its entries.
    void file_dialogs_speak_the_language_and_show_columns_whole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("folder_kind");
        QTest::newRow("Slovak") << tripdesk::app::kSlovak << QString::fromUtf8("Priečinok");
        QTest::newRow("Czech") << tripdesk::app::kCzech << QString::fromUtf8("Složka");
        QTest::newRow("German") << tripdesk::app::kGerman << QString("Verzeichnis");
        QTest::newRow("English") << tripdesk::app::kEnglish << QString("Folder");
    }

    void file_dialogs_speak_the_language_and_show_columns_whole() {
        QFETCH(int, language);
        QFETCH(QString, folder_kind);
        QObject owner;
        QVERIFY(tripdesk::ui::use_qt_translation(owner, language));
        const tripdesk::testing::TempFolder folder;
        fs::create_directories(folder.file("Jazdy 2009"));
        const std::string trips = folder.file("BA-123AB_(01-03-09_15-03-09).TXT");
        std::ofstream(trips) << "trip";
        const QDateTime modified(QDate(2009, 3, 15), QTime(14, 5));
        {
            QFile file(QString::fromStdString(trips));
            QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime));
        }
        QString kind, date;
        QStringList cut;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* view = dialog->findChild<QTreeView*>("treeView");
            const auto* model = view ? view->model() : nullptr;
            QTest::qWaitFor([&] { return model && model->rowCount(view->rootIndex()) == 2; }, 5000);
            QApplication::processEvents();
            for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, view->rootIndex());
                if (name.data().toString() == "Jazdy 2009") kind = model->index(row, 2, view->rootIndex()).data().toString();
                else date = model->index(row, 3, view->rootIndex()).data().toString();
            }
            // The places beside the list ("Computer", the home folder) whole too.
            if (auto* sidebar = dialog->findChild<QListView*>("sidebar")) {
                const int needed = static_cast<const QAbstractItemView*>(sidebar)->sizeHintForColumn(0);
                if (sidebar->viewport()->width() < needed)
                    cut << QString("sidebar (%1 < %2)").arg(sidebar->viewport()->width()).arg(needed);
            }
            for (int c = 0; view && c < view->header()->count(); ++c) {
                // Through the base class: the tree view keeps its override protected.
                const int needed = std::max(view->header()->sectionSizeHint(c),
                                            static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(c));
                if (view->columnWidth(c) < needed)
                    cut << QString("%1 (%2 < %3)").arg(model->headerData(c, Qt::Horizontal).toString()).arg(view->columnWidth(c)).arg(needed);
            }
            dialog->reject();
        });
        tripdesk::ui::QtDesktop desktop;
        QCOMPARE(desktop.open_file(nullptr, {.caption = "Test", .folder = QString::fromStdString(folder.path())}), QString());
        QCOMPARE(kind, folder_kind);
        QCOMPARE(date, tripdesk::ui::language_locale(language).toString(modified, QLocale::ShortFormat));
        if (language != tripdesk::app::kEnglish) QVERIFY2(!date.contains("Mar"), qPrintable(date));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        tripdesk::ui::use_qt_translation(owner, tripdesk::app::kSlovak);
    }
};

QTEST_MAIN(QtDesktopTest)
#include "qt_desktop_test.moc"
