// The e-mail and stop-list menu handlers on the main window, offscreen,
// against the recording SMTP server.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "geo/configured_lookup.h"
#include "store/geocoding_cache.h"
#include "store/store.h"
#include "support/local_server.h"
#include "track/day_file_writer.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/ui/frm_main.h"
#include "support/files.h"
#include "support/menu_choice.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

using tripdesk::testing::choose;
using tripdesk::testing::read_file;
using tripdesk::testing::ScriptedDesktop;
using tripdesk::testing::ServerProcess;
using tripdesk::testing::TempFolder;

class EmailUiTest : public QObject {
    Q_OBJECT

private:
    // data_ serves as the window's data and settings folders, and card_ as the drive that holds
    // day files. cleanup does not reset them; the next init replaces them, and that frees the
    // previous folders.
    std::unique_ptr<TempFolder> data_, card_;
    // desktop_ records the window's message boxes, file dialogs and opened folders. It also hands
    // next_file to the next file dialog, so no real dialog or file manager appears.
    std::unique_ptr<ScriptedDesktop> desktop_;
    // The window is built with a reference to *desktop_, so it must be destroyed first; cleanup
    // resets main_ before desktop_ for that reason.
    std::unique_ptr<Tfrm_main> main_;

    // Two listed days, both selected; the second day's file is missing.
    void fill_grid() {
        // A single fix at 08:00 on 1 March 2009 at lat 48, lon 17. The stop-list tests rely on
        // this point: the failing request carries latlng=48.000000,17.000000, and the cache entry
        // is put at 48.0, 17.0.
        tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerImported);
        f.add(tripdesk::track::fix(1, 3, 2009).time(8, 0, 0).speed(30).lat(48.f).lon(17.f));
        // Only the first row's day file is written. Row two names 020309.GPS, which stays absent,
        // so the send in dayFilesOfTheSelectionAreSent reports one file left out.
        f.save(card_->path() + "010309.GPS");
        QTableWidget* grid = main_->str_grid;
        grid->setRowCount(2);
        // Each row has six columns: date, day file name, an empty cell, distance, speed and
        // another empty cell.
        const char* cells[2][6] = {{"01/03/09", "010309.GPS", "", "0.00 km", "30 km/h", ""},
                                   {"02/03/09", "020309.GPS", "", "1.00 km", "40 km/h", ""}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 6; ++c) grid->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(cells[r][c])));
        // Selects rows 0 to 1 across columns 0 to 5, which covers both full rows.
        grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 5), true);
        // Points the window at the card folder, so the handlers read day files from there.
        main_->set_current_drive(card_->path());
        // This text becomes the plate shown in the mail subject, "SPZ [BA-123AB]".
        main_->vyp_inf[0]->setText("BA-123AB");
    }

    // The recording SMTP server, writing into spool/out, as the mail settings' server.
    std::unique_ptr<ServerProcess> serve_mail(const TempFolder& spool) {
        // The server writes into out: each message goes in a numbered subfolder such as out/0, and
        // a count file appears once something is recorded.
        std::filesystem::create_directory(spool.path() + "out");
        auto server = std::make_unique<ServerProcess>("smtp_server.py", std::vector<std::string>{"--out", spool.path() + "out"},
                                                      spool.path());
        auto& email = main_->settings().email;
        email.Host = "127.0.0.1";
        email.Port = server->port();
        // With no username and security "none", the handler talks plain SMTP to the local
        // recording server.
        email.Username.clear();
        email.Address = "kniha.jazd@firma.sk";
        email.Sender = "jazdy@firma.sk";
        email.Security = "none";
        // Callers keep the returned object in a local for the whole test, so the server keeps
        // listening on port() while the menu handler sends.
        return server;
    }

private slots:
    // Runs before every test slot, so each test starts from empty folders and a new window with
    // default settings.
    void init() {
        data_ = std::make_unique<TempFolder>();
        card_ = std::make_unique<TempFolder>();
        desktop_ = std::make_unique<ScriptedDesktop>();
        // The same data folder is passed for the first two folders; the fourth folder is the
        // user's home folder.
        main_ = std::make_unique<Tfrm_main>(
            MainWindowFolders{data_->path(), data_->path(), "", tripdesk::app::user_home_folder()}, *desktop_);
    }
    void cleanup() {
        main_.reset();
        desktop_.reset();
    }

    // With nothing listed, both handlers show the same information box. The second choice adds a
    // second box, so the count becomes 2.
    void emptyGridSendsNothing() {
        choose(*main_, "men_email");
        QCOMPARE(desktop_->texts(QMessageBox::Information), QStringList{QString::fromUtf8("Žiadne vybrané jazdy !!!")});
        choose(*main_, "men_gmapskj");
        QCOMPARE(desktop_->texts(QMessageBox::Information).size(), 2);
    }

    void dayFilesOfTheSelectionAreSent() {
        TempFolder spool;
        const auto server = serve_mail(spool);
        fill_grid();
        choose(*main_, "men_email");
        // Two selected rows give "2 GPS súbormi (1 vynechaných)": 010309.GPS exists on the card
        // and 020309.GPS does not.
        QCOMPARE(main_->status_text(2),
                 QString::fromUtf8(" - email so 2 GPS súbormi (1 vynechaných) bol úspešne odoslaný na email ..."));
        // out/0 holds the first and only recorded message; the plate comes from vyp_inf[0].
        QCOMPARE(QString::fromStdString(read_file(spool.path() + "out/0/subject.txt")),
                 QString::fromUtf8("SPZ [BA-123AB] - záznamy z MARVEK7"));
        // The grid stays visible after a send.
        QVERIFY(!main_->str_grid->isHidden());
    }

    // The account as a first start leaves it: F7 asks no server and the box
    // says what to fill in.
    void firstStartAccountAsksForTheRecipient() {
        // serve_mail is not called here, so the mail settings are exactly what a new window has.
        fill_grid();
        choose(*main_, "men_email");
        QCOMPARE(desktop_->texts(QMessageBox::Warning),
                 QStringList{QString::fromUtf8(
                     "Email sa neodoslal: nie je zadaná adresa príjemcu.\nZadajte ju v nastaveniach programu.")});
    }

    // Nobody to send to: nothing is sent, the box says why in the window's language.
    void dayFilesWithoutARecipientShowTheBoxAndSendNothing() {
        TempFolder spool;
        const auto server = serve_mail(spool);
        fill_grid();
        auto& email = main_->settings().email;
        // An address of a single space counts as no recipient, so the address is trimmed before it
        // is checked.
        email.Address = " ";
        choose(*main_, "men_email");
        QCOMPARE(desktop_->texts(QMessageBox::Warning),
                 QStringList{QString::fromUtf8(
                     "Email sa neodoslal: nie je zadaná adresa príjemcu.\nZadajte ju v nastaveniach programu.")});
        QCOMPARE(main_->status_text(2),
                 QString::fromUtf8(" - chyba pri odosielaní emailu: nie je zadaná adresa príjemcu (nastavenie - adresa)"));
        // After the language switch the recipient is valid, but the sender "tripdesk" is refused,
        // and both the box and the status line come out in English.
        main_->activate_language(tripdesk::app::kEnglish);
        email.Address = "jazdy@firma.sk";
        email.Sender = "tripdesk";
        choose(*main_, "men_email");
        QCOMPARE(desktop_->texts(QMessageBox::Warning).last(),
                 QString("The e-mail was not sent: the sender address \"tripdesk\" is not valid.\n"
                         "Correct it in the program settings."));
        QCOMPARE(main_->status_text(2),
                 QString(" - error sending the e-mail: the sender address \"tripdesk\" is not valid (setting - sender)"));
        // No out/count file means the server recorded no message in either attempt.
        QVERIFY(!std::filesystem::exists(spool.path() + "out/count"));
        QVERIFY(!main_->str_grid->isHidden());
    }

    void stopListIsWrittenAndItsFolderOpened() {
        fill_grid();
        // Clears both rows, then selects only row 0, so the stop list covers only the day whose
        // file exists.
        main_->str_grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 5), false);
        main_->str_grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 5), true);
        auto& s = main_->settings();
        // A first run: the configured folder is made before the dialog opens in it.
        s.frm_setexp.OutputDirHTML = data_->path() + "fresh/html";
        // Nothing listens on an unused port, so the lookup fails with "Couldn't connect to
        // server".
        s.frm_main.GeoService = "https://127.0.0.1:" + std::to_string(tripdesk::testing::unused_port()) + "/geo";
        s.frm_main.GeoDelay = 1;
        // The key must never appear in the CSV; the request URL written there shows key=*** in its
        // place.
        s.frm_setprg.GmapsKey = "AIzaSECRET";
        // The chosen name has no extension; the list is then read back from zastavky.CSV, so the
        // handler appends .CSV.
        desktop_->next_file = QString::fromStdString(data_->path() + "zastavky");
        choose(*main_, "men_gmapskj");
        QCOMPARE(desktop_->file_dialogs.at(0).folder, QString::fromStdString(s.frm_setexp.OutputDirHTML));
        QVERIFY(std::filesystem::is_directory(s.frm_setexp.OutputDirHTML));
        const std::string csv = read_file(data_->path() + "zastavky.CSV");
        QVERIFY(csv.find("\"Google Maps problem !!! " + s.frm_main.GeoService + "?latlng=48.000000,17.000000&key=***\"") !=
                std::string::npos);
        QVERIFY(csv.find("AIzaSECRET") == std::string::npos);
        // The folder opened is the configured output folder, not the folder of the chosen file in
        // data_.
        QCOMPARE(desktop_->opened_folders, std::vector<std::string>{s.frm_setexp.OutputDirHTML});
        // The list is there; the window says how many addresses are missing and why.
        QCOMPARE(desktop_->texts(QMessageBox::Warning),
                 QStringList{QString::fromUtf8("Adresu sa nepodarilo zistiť pri 1 z 1 zastavení.\n"
                                               "Prvá príčina: Couldn't connect to server")});
        QCOMPARE(main_->status_text(2),
                 QString::fromUtf8(" - exportovanie zoznamu zastavení dokončené: Adresu sa nepodarilo zistiť pri 1 z 1 "
                                   "zastavení (prvá príčina: Couldn't connect to server) ..."));
    }

    // With GeoCache on, a cached address is used and the service is not asked
    // (nothing listens at its port).
    void stopListTakesCachedAddressesWhenGeoCacheIsOn() {
        fill_grid();
        // Only row 1 is deselected, so row 0 and its single stop at 48, 17 stay selected.
        main_->str_grid->setRangeSelected(QTableWidgetSelectionRange(1, 0, 1, 5), false);
        auto& s = main_->settings();
        s.frm_main.GeoService = "https://127.0.0.1:" + std::to_string(tripdesk::testing::unused_port()) + "/geo";
        s.frm_main.GeoDelay = 1;
        s.frm_main.GeoCache = 1;
        {
            // The block closes the store before the export runs. The entry is keyed on the same
            // GeoService string that the window will look up.
            const auto now = std::chrono::system_clock::now();
            auto store = tripdesk::store::Store::open(data_->path(), now);
            tripdesk::store::GeocodingCache(store.db(), 30)
                .put(48.0, 17.0, s.frm_main.GeoService, "Hlavná 1, Bratislava", tripdesk::geo::date_of(now));
        }
        desktop_->next_file = QString::fromStdString(data_->path() + "zastavky");
        choose(*main_, "men_gmapskj");
        // An empty warning list shows that the cached address answered the only stop, and the
        // unreachable service was never tried.
        QVERIFY(desktop_->texts(QMessageBox::Warning).isEmpty());
        const std::string csv = read_file(data_->path() + "zastavky.CSV");
        QVERIFY2(csv.find("Hlavná 1, Bratislava") != std::string::npos, csv.c_str());
        QVERIFY(csv.find("Google Maps problem") == std::string::npos);
    }

    void stopListFileErrorShowsTheBoxAndOpensNothing() {
        fill_grid();
        // A list still open elsewhere (it cannot be replaced), and a folder
        // that cannot be made because a file stands in its place.
        std::ofstream(data_->path() + "zastavky.CSV") << "open in a spreadsheet";
        // With owner_read only, the existing list cannot be overwritten, which stands for a file
        // still open in a spreadsheet.
        std::filesystem::permissions(data_->path() + "zastavky.CSV", std::filesystem::perms::owner_read);
        // A plain file named "plain" blocks creating plain/ as a folder for the second case.
        std::ofstream(data_->path() + "plain") << "a file";
        const struct {
            std::string chosen;
            QString warning;
        } cases[] = {
            {data_->path() + "zastavky.CSV", QString::fromUtf8("Chyba prístupu k súboru !!!\r\nZatvorte EXCEL ak je otvorený.")},
            {data_->path() + "plain/zastavky.CSV", QString::fromStdString(data_->path() + "plain: Not a directory")},
        };
        for (const auto& c : cases) {
            // Clearing shown makes texts() return only the boxes from this case.
            desktop_->shown.clear();
            desktop_->next_file = QString::fromStdString(c.chosen);
            choose(*main_, "men_gmapskj");
            QCOMPARE(desktop_->texts(QMessageBox::Warning), QStringList{c.warning});
            QVERIFY(desktop_->opened_folders.empty());
        }
        // The read-only list keeps its content, so the failed export left it untouched.
        QCOMPARE(read_file(data_->path() + "zastavky.CSV"), std::string("open in a spreadsheet"));
    }
};

// QTEST_MAIN supplies main() with a QApplication and runs each private slot. The .moc include is
// needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(EmailUiTest)
#include "email_ui_test.moc"
