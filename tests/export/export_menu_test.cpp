// The F2 and F3 menu handlers: save dialogs, proposed names, written files,
// the cancel path and the e-mail copy.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include "store/annotations.h"
#include "store/store.h"
#include "support/export_window_harness.h"
#include "support/files.h"
#include "support/local_server.h"

#include <QLabel>
#include <QTest>

using tripdesk::read_whole_file;
using tripdesk::testing::ExportWindowHarness;
using tripdesk::testing::choose;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;

// The recording SMTP server as the main window's mail server.
class RecordingSmtp {
public:
    // Members are built in declaration order, so spool_ exists before server_ starts; the server
    // is told to record each message under the spool's "out" folder.
    RecordingSmtp() : server_("smtp_server.py", {"--out", spool_.folder("out")}, spool_.path()) {}
    void use_for(Tfrm_main& main) const {
        auto& email = main.settings().email;
        email.Host = "127.0.0.1";
        email.Port = server_.port();
        email.Username.clear();
        email.Address = "kniha.jazd@firma.sk";
        email.Sender = "jazdy@firma.sk";
        email.Security = "none";
    }
    // The server keeps its message count in out/count; an empty read counts as zero, so a server
    // that has recorded nothing yet gives 0 instead of making std::stoi throw.
    int count() const {
        const std::string c = tripdesk::testing::read_file(spool_.path() + "out/count");
        return c.empty() ? 0 : std::stoi(c);
    }
    // Messages are numbered from 0: text(0, "subject.txt") reads out/0/subject.txt from the spool.
    std::string text(int message, const std::string& file) const {
        return tripdesk::testing::read_file(spool_.path() + "out/" + std::to_string(message) + "/" + file);
    }

private:
    // Must stay declared before server_, because the server's constructor takes its output folder
    // and working path from it.
    tripdesk::testing::TempFolder spool_;
    tripdesk::testing::ServerProcess server_;
};

// Each test builds its own harness, so settings, scripted dialog answers and the scratch folder
// never carry over between tests.
class ExportMenuTest : public QObject {
    Q_OBJECT

    static void write_day(const std::string& card, int day) {
        // Two imported fixes one second apart, at 08:00:00 and 08:00:01 of the given March 2009
        // day; the second one's position (48.75, 17.75) is the one the GPX test looks for.
        DayFileWriter w(tripdesk::track::kMarkerImported);
        w.add(fix(day, 3, 2009).time(8, 0, 0).speed(30).trian(1000).lon(17.5f).lat(48.5f));
        w.add(fix(day, 3, 2009).time(8, 0, 1).speed(30).trian(3000).lon(17.75f).lat(48.75f));
        // For day 15 this writes the file the grid row "150309.GPS" in prepare names.
        w.save(card + tripdesk::track::day_file_name(day, 3, 9));
    }

    // Writes 14 to 16 March but selects only grid rows 1 and 2 (15 and 16 March), so every test
    // can check that the unselected 14 March is left out.
    static void prepare(ExportWindowHarness& h) {
        for (int d : {14, 15, 16}) write_day(h.card, d);
        h.set_grid({{"140309.GPS", "0.40 km"}, {"150309.GPS", "0.40 km"}, {"160309.GPS", "0.40 km"}});
        h.main->vyp_inf[0]->setText("BA-123AB");
        h.select_rows(1, 2);
    }

private slots:
    void logbookWritesTheSelectedDaysUnderTheChosenName() {
        ExportWindowHarness h;
        prepare(h);
        h.main->settings().frm_setexp.OutputDirKJ = h.scratch.folder("kj");
        h.desktop.next_file = QString::fromStdString(h.scratch.file("kj/chosen"));
        choose(*h.main, "men_expkj");
        QCOMPARE(h.desktop.file_dialogs.size(), size_t(1));
        // The proposed name joins the plate typed into vyp_inf[0] with the first and last selected
        // dates as dd-mm-yy.
        QCOMPARE(h.desktop.file_dialogs[0].proposed_name, QString("BA-123AB_(15-03-09_16-03-09).TXT"));
        QCOMPARE(h.desktop.file_dialogs[0].filter, QString::fromUtf8("Súbory pre Knihu Jázd (*.TXT)|*.TXT"));
        QCOMPARE(h.desktop.file_dialogs[0].folder, QString::fromStdString(h.scratch.file("kj")));
        // The dialog answered ".../chosen" without an extension, and the file is read back as
        // chosen.TXT.
        const std::string text = read_whole_file(h.scratch.file("kj/chosen.TXT"));
        // rfind with position 0 is a prefix test: the file must start with exactly these two
        // CRLF-terminated lines.
        QVERIFY(text.rfind("BA-123AB\r\n130\r\n", 0) == 0);
        // Day 15's first fix and day 16's second fix must both be present, while day 14 must not
        // be.
        QVERIFY(text.find(" 15  8  0  0 ") != std::string::npos);
        QVERIFY(text.find(" 16  8  0  1 ") != std::string::npos);
        QVERIFY(text.find(" 14  8  0  0 ") == std::string::npos);
        QVERIFY(h.desktop.texts(QMessageBox::Critical).empty());
        // After the export the grid is shown again in place of the progress panel.
        QVERIFY(h.main->str_grid->isVisibleTo(h.main.get()));
        QCOMPARE(h.main->status_text(2),
                 QString::fromUtf8(" - exportovanie záznamov do Knihy Jázd (TXT) dokončené ..."));
    }

    // A cleared next_file makes the scripted save dialog return nothing. All three menus still
    // open a dialog, but with every e-mail option on, nothing is written and nothing is mailed.
    void cancelledSaveWritesAndSendsNothing() {
        ExportWindowHarness h;
        prepare(h);
        RecordingSmtp smtp;
        smtp.use_for(*h.main);
        h.main->settings().frm_setexp.EmailKJ = true;
        h.main->settings().frm_setexp.EmailKML = true;
        h.main->settings().frm_setexp.EmailGPX = true;
        h.main->settings().frm_setexp.OutputDirKJ = h.scratch.folder("kj");
        h.desktop.next_file.clear();
        choose(*h.main, "men_expkj");
        choose(*h.main, "men_expkml");
        choose(*h.main, "men_expgpx");
        QCOMPARE(h.desktop.file_dialogs.size(), size_t(3));
        QCOMPARE(smtp.count(), 0);
        QVERIFY(tripdesk::testing::folder_entries(h.scratch.file("kj")).empty());
    }

    void emailOptionSendsTheWrittenFile() {
        ExportWindowHarness h;
        prepare(h);
        RecordingSmtp smtp;
        smtp.use_for(*h.main);
        h.main->settings().frm_setexp.EmailKML = true;
        h.desktop.next_file = QString::fromStdString(h.scratch.file("trips.kml"));
        choose(*h.main, "men_expkml");
        // Exactly one message for one export with EmailKML on; turning the option off below leaves
        // the count at 1.
        QCOMPARE(smtp.count(), 1);
        QCOMPARE(smtp.text(0, "subject.txt"), std::string("SPZ [BA-123AB] - výstup pre Google Earth"));
        const std::string body = smtp.text(0, "body.txt");
        QVERIFY(body.find("Súbor obsahuje údaje za obdobie: od 15-03-09 do 16-03-09\r\n") != std::string::npos);
        QVERIFY(body.find("Názov súboru v prílohe: trips.kml\r\n") != std::string::npos);
        // The attachment is stored under the message with a "0_" index prefix and must match the
        // written file byte for byte.
        QCOMPARE(smtp.text(0, "attachments/0_trips.kml"), read_whole_file(h.scratch.file("trips.kml")));
        h.main->settings().frm_setexp.EmailKML = false;
        choose(*h.main, "men_expkml");
        QCOMPARE(smtp.count(), 1);
    }

    void kmlColoursAndDistancesComeFromTheGridRows() {
        ExportWindowHarness h;
        prepare(h);
        h.desktop.next_file = QString::fromStdString(h.scratch.file("out"));
        choose(*h.main, "men_expkml");
        QCOMPARE(h.desktop.file_dialogs[0].proposed_name, QString("BA-123AB_(15-03-09_16-03-09).KML"));
        // The dialog answered ".../out", and the document is read back as out.KML.
        const std::string doc = read_whole_file(h.scratch.file("out.KML"));
        // Grid rows 2 and 3: 2 mod 3 and 3 mod 3.
        QVERIFY(doc.find("<color>ff7f00ff</color>") < doc.find("<color>ffff5500</color>"));
        // No third colour may appear in a document drawn from only these two rows.
        QVERIFY(doc.find("<color>ff00aaff</color>") == std::string::npos);
        // The distance text is taken from the grid cell "0.40 km" as it stands.
        QVERIFY(doc.find("  Trasa: 0.40 km \r\n") != std::string::npos);
        // The time span runs from the first selected date (15 March) to the last (16 March).
        QVERIFY(doc.find("<TimeSpan><begin>2009-03-15</begin></TimeSpan>") != std::string::npos);
        QVERIFY(doc.find("<TimeSpan><end>2009-03-16</end></TimeSpan>") != std::string::npos);
    }

    void anEmptyGridOnlyTellsSo() {
        ExportWindowHarness h;
        h.set_grid({});
        choose(*h.main, "men_expkj");
        choose(*h.main, "men_expkml");
        choose(*h.main, "men_expgpx");
        // Each of the three menus refuses on its own, so there are three notices and no dialog at
        // all.
        QCOMPARE(h.desktop.texts(QMessageBox::Information).size(), 3);
        QCOMPARE(h.desktop.texts(QMessageBox::Information)[0], QString::fromUtf8("Žiadne vybrané jazdy !!!"));
        QVERIFY(h.desktop.file_dialogs.empty());
    }

    // The save dialog, the status line and the message boxes follow the
    // screen's language; the file keeps its own texts.
    void theMenusTalkInTheScreensLanguage() {
        ExportWindowHarness h;
        // The language is switched before prepare, so every later text is shown in German.
        h.main->activate_language(tripdesk::app::kGerman);
        prepare(h);
        h.desktop.next_file = QString::fromStdString(h.scratch.file("out"));
        choose(*h.main, "men_expkml");
        QCOMPARE(h.desktop.file_dialogs[0].filter, QString("Google-Earth-Dateien (*.KML)|*.KML"));
        QCOMPARE(h.main->status_text(2), QString(" - Export nach Google Earth (KML) abgeschlossen ..."));
        // The file keeps its Slovak "Trasa" label even with a German screen.
        QVERIFY(read_whole_file(h.scratch.file("out.KML")).find("  Trasa: 0.40 km \r\n") != std::string::npos);

        h.main->activate_language(tripdesk::app::kCzech);
        h.set_grid({});
        choose(*h.main, "men_expkj");
        // men_email also refuses with an empty grid, which gives the second Czech notice.
        choose(*h.main, "men_email");
        QCOMPARE(h.desktop.texts(QMessageBox::Information),
                 QStringList({QString::fromUtf8("Žádné vybrané jízdy !!!"), QString::fromUtf8("Žádné vybrané jízdy !!!")}));
    }

    void gpxWritesTheSelectedTripsInItsFolder() {
        ExportWindowHarness h;
        prepare(h);
        // The configured folder does not exist yet: the menu creates it for the dialog.
        const std::string folder = h.scratch.file("gpx");
        h.main->settings().frm_setexp.OutputDirGPX = folder;
        // The fixes are stored as 08:00:00 UTC, and in Bratislava in March (+01:00) that becomes
        // the track name "09:00:00 +01:00" checked below.
        h.main->settings().frm_setexp.JournalTimeZone = "Europe/Bratislava";  // of the track names
        {
            // The journal corrected the first trip of 15 March to private, with a purpose.
            auto db = tripdesk::store::Store::open(h.main->data_folder(), std::chrono::system_clock::now());
            const tripdesk::CalendarDate mar15{std::chrono::year(2009), std::chrono::month(3), std::chrono::day(15)};
            // Key {mar15, 1} marks the first trip of 15 March; it is checked below as private with
            // the purpose "Porada".
            tripdesk::store::set_trip_private(db.db(), "BA-123AB", {mar15, 1}, true);
            tripdesk::store::set_trip_purpose(db.db(), "BA-123AB", {mar15, 1}, "Porada");
        }
        h.desktop.next_file = QString::fromStdString(folder + "/chosen");
        QCOMPARE(h.main->menu_item("men_expgpx")->shortcut(), QKeySequence("Ctrl+G"));
        choose(*h.main, "men_expgpx");
        QCOMPARE(h.desktop.file_dialogs.size(), size_t(1));
        QCOMPARE(h.desktop.file_dialogs[0].proposed_name, QString("BA-123AB_(15-03-09_16-03-09).GPX"));
        QCOMPARE(h.desktop.file_dialogs[0].filter, QString("GPX 1.1 (*.GPX)|*.GPX"));
        QCOMPARE(h.desktop.file_dialogs[0].folder, QString::fromStdString(folder));
        QVERIFY(h.desktop.texts(QMessageBox::Critical).empty());
        const std::string gpx = read_whole_file(folder + "/chosen.GPX");
        QVERIFY(gpx.find("<name>BA-123AB</name>\n    <desc>od 15-03-09 do 16-03-09</desc>") != std::string::npos);
        // Only the corrected trip carries the purpose and the private type; the 16 March track is
        // matched by its name alone.
        QVERIFY(gpx.find("<name>15.03.2009 09:00:00 +01:00</name>\n    <desc>Porada</desc>\n    <type>private</type>") !=
                std::string::npos);
        QVERIFY(gpx.find("<name>16.03.2009 09:00:00 +01:00</name>") != std::string::npos);
        QVERIFY(gpx.find("<name>14.03.2009") == std::string::npos);
        // Coordinates are printed with seven decimals, and the point time stays in UTC with a Z
        // suffix.
        QVERIFY(gpx.find("<trkpt lat=\"48.7500000\" lon=\"17.7500000\"><time>2009-03-16T08:00:01Z</time>") !=
                std::string::npos);
        QVERIFY(h.main->str_grid->isVisibleTo(h.main.get()));
        QCOMPARE(h.main->status_text(2), QString::fromUtf8(" - exportovanie záznamov do GPX dokončené ..."));
    }

    void gpxCopyGoesByEmailWhenItsOptionIsOn() {
        ExportWindowHarness h;
        prepare(h);
        RecordingSmtp smtp;
        smtp.use_for(*h.main);
        h.main->settings().frm_setexp.EmailGPX = true;
        h.main->settings().frm_setexp.EmailKML = false;
        h.desktop.next_file = QString::fromStdString(h.scratch.file("trips.gpx"));
        choose(*h.main, "men_expgpx");
        QCOMPARE(smtp.count(), 1);
        QCOMPARE(smtp.text(0, "subject.txt"), std::string("SPZ [BA-123AB] - výstup GPX"));
        const std::string body = smtp.text(0, "body.txt");
        QVERIFY(body.find("Súbor obsahuje údaje za obdobie: od 15-03-09 do 16-03-09\r\n") != std::string::npos);
        QVERIFY(body.find("Názov súboru v prílohe: trips.gpx\r\n") != std::string::npos);
        QCOMPARE(smtp.text(0, "attachments/0_trips.gpx"), read_whole_file(h.scratch.file("trips.gpx")));
        // A successful send replaces the export's status line with the mailed file's name.
        QCOMPARE(h.main->status_text(2), QString::fromUtf8(" - email so súborom trips.gpx bol úspešne odoslaný ..."));
        // The KML option does not send a GPX copy, nor the other way round.
        h.main->settings().frm_setexp.EmailGPX = false;
        h.main->settings().frm_setexp.EmailKML = true;
        choose(*h.main, "men_expgpx");
        QCOMPARE(smtp.count(), 1);
    }

    void aReadErrorIsShownAndTheGridComesBack() {
        ExportWindowHarness h;
        prepare(h);
        // Removing the selected 16 March day file makes the export fail while it reads.
        std::filesystem::remove(h.card + "160309.GPS");
        h.desktop.next_file = QString::fromStdString(h.scratch.file("x.TXT"));
        choose(*h.main, "men_expkj");
        QCOMPARE(h.desktop.texts(QMessageBox::Critical).size(), 1);
        QVERIFY(h.desktop.texts(QMessageBox::Critical)[0].contains("160309.GPS"));
        // No output is left at the chosen path after the failure.
        QVERIFY(!std::filesystem::exists(h.scratch.file("x.TXT")));
        QVERIFY(h.main->str_grid->isVisibleTo(h.main.get()));
    }
};

// QTEST_MAIN supplies main(), and the .moc include builds the Q_OBJECT code for this class.
QTEST_MAIN(ExportMenuTest)
#include "export_menu_test.moc"
