// The main window's HTML export, offscreen: the grid's selection goes to the
// real converter, the pages land in OutputDirHTML and the result is opened
// through the (scripted) desktop; F5 with nothing selected says so.
// The day-file headers come before Qt's, whose "slots" macro they would trip over.
#include "track/day_file_writer.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/ui/frm_main.h"
#include "export/ui/html_export_window.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::html;

namespace {

// Writes a keyed day file of 30 fixes ten seconds apart, from 08:00:00 up to 08:04:50 (i = 29
// gives 28800 + 290 = 29090 s). Latitude climbs by 0.001 per fix, and only the first fix carries
// the trip-start flag.
void write_day(const fs::path& path, int day) {
    track::DayFileWriter writer(track::kMarkerWithKey);
    for (int i = 0; i < 30; ++i) {
        // Seconds of the day, split into hours, minutes and seconds below; for example, i = 7
        // gives 28870 s, which is 08:01:10.
        const int t = 8 * 3600 + 10 * i;
        writer.add(track::fix(day, 3, 2009)
                       .time(t / 3600, t / 60 % 60, t % 60)
                       .speed(50)
                       .trian(1388)
                       .lat(48.14f + 0.001f * i)
                       .lon(17.10f)
                       .new_trip(i == 0),
                   0x78563412);
    }
    writer.save(path.string());
}

}  // namespace

// Each test gets a fresh temporary folder holding a card with three day files and an empty home,
// plus a scripted desktop and a main window built over them.
class HtmlExportWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::TempFolder> folder_;
    // The test's root folder; card, home, pages and program all live directly under it.
    fs::path dir_;
    std::unique_ptr<testing::ScriptedDesktop> desktop_;
    std::unique_ptr<Tfrm_main> main_;

    // The grid as the card scan leaves it, with `selected` rows chosen from the top.
    void show_card(int selected) {
        // The grid lists 14, 15 and 16 March 2009 in that order, so the number of rows selected
        // from the top also fixes which pages the export makes.
        QTableWidget* grid = main_->str_grid;
        grid->setRowCount(3);
        const char* dates[] = {"14/03/09", "15/03/09", "16/03/09"};
        const char* files[] = {"140309.GPS", "150309.GPS", "160309.GPS"};
        for (int r = 0; r < 3; ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(dates[r]));
            grid->setItem(r, 1, new QTableWidgetItem(files[r]));
        }
        grid->clearSelection();
        // The range runs from row 0 to row selected - 1 across every column; show_card(1) selects
        // only the 14/03/09 row.
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, selected - 1, grid->columnCount() - 1), true);
        // The drive is the card folder, given with a trailing slash.
        main_->set_current_drive((dir_ / "card").string() + "/");
        // This label prefixes every page name, as in "BA-123AB_140309.html".
        main_->vyp_inf[0]->setText("BA-123AB");
    }

private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<testing::TempFolder>();
        dir_ = folder_->folder("window");
        fs::create_directories(dir_ / "card");
        fs::create_directories(dir_ / "home");
        // The day files are saved under the names day_file_name gives for these three days, beside
        // the grid's rows.
        for (int day : {14, 15, 16}) write_day(dir_ / "card" / track::day_file_name(day, 3, 9), day);
        desktop_ = std::make_unique<testing::ScriptedDesktop>();
        // Lets the export reach the real converter, so the pages checked below are real files on
        // disk.
        desktop_->run_converter = true;
        main_ = std::make_unique<Tfrm_main>(
            MainWindowFolders{(dir_ / "home").string() + "/", TRIPDESK_BIN_DIR "/", "", dir_.string()}, *desktop_);
        // The pages folder is not created here; the tests find it filled after the export.
        main_->settings().frm_setexp.OutputDirHTML = (dir_ / "pages").string();
    }
    // The main window is released first because it was built over a reference to the desktop, and
    // the folder goes last because both may still use files in it.
    void cleanup() {
        main_.reset();
        desktop_.reset();
        folder_.reset();
    }

    // With one day selected and an empty time window, exactly one page is made, and the desktop
    // opens that page rather than its folder.
    void onePageIsOpenedItself() {
        show_card(1);
        ui::GenerujHTML(main_->shell(), TimeWindow{});
        const std::string page = (dir_ / "pages" / "BA-123AB_140309.html").string();
        QVERIFY(fs::is_regular_file(page));
        QCOMPARE(desktop_->opened_pages, std::vector<std::string>{page});
        QVERIFY(desktop_->opened_folders.empty());
    }

    // Three selected days give three pages, so the desktop opens the pages folder once and no
    // single page.
    void severalPagesOpenTheFolder() {
        show_card(3);
        ui::GenerujHTML(main_->shell(), TimeWindow{"08:00:00", "08:01:00"});
        for (const char* name : {"BA-123AB_140309.html", "BA-123AB_150309.html", "BA-123AB_160309.html"}) {
            QVERIFY2(fs::is_regular_file(dir_ / "pages" / name), name);
        }
        QVERIFY(desktop_->opened_pages.empty());
        QCOMPARE(desktop_->opened_folders, std::vector<std::string>{(dir_ / "pages").string()});
    }

    // The rebuilt window points its program folder at a path under the root that is never created,
    // so the converter path quoted below does not exist.
    void aMissingConverterIsNamedInTheActiveLanguage() {
        // A program folder without its converter: nothing runs, the box names
        // the file and the fix in the language of the windows.
        main_ = std::make_unique<Tfrm_main>(
            MainWindowFolders{(dir_ / "home").string() + "/", (dir_ / "program").string() + "/", "", dir_.string()},
            *desktop_);
        main_->settings().frm_setexp.OutputDirHTML = (dir_ / "pages").string();
        const std::string converter = (dir_ / "program" / "_gmaps" / "mapweaver").string();
        const struct {
            int language;
            const char* words;
        } cases[] = {{app::kSlovak, "Súbor programu chýba"}, {app::kCzech, "Soubor programu chybí"},
                     {app::kEnglish, "A file of the program is missing"}, {app::kGerman, "fehlt"}};
        for (const auto& c : cases) {
            // The card is shown again and the box answers are reset on every pass, so each
            // language starts from the same grid and an empty script.
            main_->activate_language(c.language);
            show_card(1);
            desktop_->answer_boxes({});
            ui::GenerujHTML(main_->shell(), TimeWindow{});
            // Only the first warning of this run is read; value(0) gives an empty string if no
            // warning came, which fails the checks below.
            const QString text = desktop_->texts(QMessageBox::Warning).value(0);
            QVERIFY2(text.contains(QString::fromUtf8(c.words)), qPrintable(text));
            QVERIFY2(text.contains(QString::fromStdString("\"" + converter + "\"")), qPrintable(text));
            QVERIFY(text.contains("sudo apt install --reinstall marvek7-tripdesk"));
            // No page may appear and nothing may be opened when the converter is missing.
            QVERIFY(!fs::exists(dir_ / "pages" / "BA-123AB_140309.html"));
            QVERIFY(desktop_->opened_pages.empty());
        }
    }

    // The grid is empty after init, so choosing the menu entry finds no selected trip; no language
    // was activated, and the message comes in Slovak.
    void f5WithNothingSelectedSaysSo() {
        testing::choose(*main_, "men_zobMAP");
        QCOMPARE(desktop_->texts(QMessageBox::Information).value(0), QString::fromUtf8("Žiadne vybrané jazdy !!!"));
    }
};

QTEST_MAIN(HtmlExportWindowTest)
#include "html_export_window_test.moc"
