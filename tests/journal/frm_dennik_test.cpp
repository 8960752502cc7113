// The journal window over a card made by code, opened from the main menu
// for the grid's selection, with a scripted desktop.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "app/languages.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/journal_fixture.h"
#include "store/annotations.h"
#include "store/recovery.h"
#include "support/damaged_database.h"
#include "support/database_lock.h"
#include "track/day_file_writer.h"
#include "store/drivers.h"
#include "store/schema.h"
#include "store/store.h"

#include "app/ui/map_pane_dock.h"
#include "journal/ui/frm_dennik.h"
#include "journal/ui/vehicle_tab.h"
#include "map/mercator.h"
#include "map/ui/map_pane.h"
#include "store/purchases.h"
#include "store/vehicle_data.h"
#include "support/tile_pack.h"
#include "journal/ui/journal_places_tab.h"
#include "store/journal_places.h"
#include "support/export_window_harness.h"
#include "support/local_server.h"
#include "support/run_program.h"
#include "support/window_cancel.h"
#include "ui/shell.h"

#include <QCheckBox>
#include <QTimer>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <tuple>

using tripdesk::testing::ExportWindowHarness;
using tripdesk::testing::TempFolder;
namespace store = tripdesk::store;

namespace {

using namespace std::chrono;
const tripdesk::CalendarDate kMar15{year(2009), month(3), day(15)};

// The main window over the journal card, 15 and 16 March selected, the
// journal's output folder not made yet.
struct JournalHarness {
    JournalHarness() {
        tripdesk::testing::make_journal_card(card);
        h.main->set_current_drive(card.path());
        h.main->vyp_inf[0]->setText("BA-123AB");
        h.main->settings().frm_setexp.OutputDirJournal = h.scratch.file("journal");
        h.main->settings().frm_setexp.JournalTimeZone = "Europe/Bratislava";
        h.set_grid({{"100309.GPS", "0.5"}, {"150309.GPS", "1.5"}, {"160309.gps", "0.5"}, {"170309.GPS", "0.7"}});
        h.select_rows(1, 2);
        // Two days after the trips: filling an empty value is still a completion.
        h.desktop.clock = QDateTime(QDate(2009, 3, 17), QTime(12, 0), Qt::UTC);
    }

    // The window as the menu item opens it.
    Tfrm_dennik* open() {
        tripdesk::testing::choose(*h.main, "men_dennik");
        auto* w = h.main->form<Tfrm_dennik>();
        return w && w->isVisible() ? w : nullptr;
    }

    store::Store database() { return store::Store::open(h.main->data_folder(), system_clock::now()); }

    // A customer with defaults (business, "Alfa s.r.o.", "Servis") where the card's trips end at Y.
    bool add_customer_place() {
        store::Store db = database();
        store::JournalPlace customer;
        customer.name = "Alfa";
        customer.lat = tripdesk::testing::kYLat;
        customer.lon = tripdesk::testing::kYLon;
        customer.category = store::TripCategory::business;
        customer.partner = "Alfa s.r.o.";
        customer.purpose = "Servis";
        return store::add_journal_place(db.db(), customer);
    }

    TempFolder card;
    ExportWindowHarness h;
};

QStringList row(QTableWidget* grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells;
}

QString u(const char* text) { return QString::fromUtf8(text); }

}  // namespace

class DennikWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheTripsOfTheSelectionWithTotalsAndNotices() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QVERIFY(!j.h.main->isEnabled());  // shown over the main window
        QCOMPARE(w->windowTitle(), u("Denník jázd"));
        QCOMPARE(w->lbl_nadpis->text(), QString("BA-123AB, 15/03/2009 - 16/03/2009"));
        QCOMPARE(w->str_grid->horizontalHeaderItem(5)->text(), u("Účel jazdy"));
        QCOMPARE(w->str_grid->rowCount(), 4);
        // The kind is what the rules suggest (a Sunday: outside the working
        // hours), shown apart; the totals count the recorded business trip.
        QCOMPARE(row(w->str_grid, 0),
                 QStringList({"15/03/2009", "08:00", "08:10", "Bratislava", "Vinosady", "", "0.60",
                              "", "", u("vodič 12345678"), u("súkromná"), "", "1"}));
        QVERIFY(w->str_grid->item(0, 10)->font().italic());
        // The sequence number first, the partner after the purpose, the kind after the partner.
        QCOMPARE(w->str_grid->horizontalHeader()->logicalIndex(0), 12);
        QCOMPARE(w->str_grid->horizontalHeader()->logicalIndex(7), 11);
        QCOMPARE(w->str_grid->horizontalHeader()->logicalIndex(8), 10);
        QCOMPARE(w->str_grid->horizontalHeaderItem(11)->text(), u("Obchodný partner"));
        QCOMPARE(row(w->str_grid, 3).at(6), QString("0.50"));
        QCOMPARE(w->str_grid->item(2, 10)->checkState(), Qt::Checked);  // recorded private
        QCOMPARE(w->lbl_spolu->text().section('\n', 0, 0), u("Spolu: 2.00 km, služobné: 1.20 km, súkromné: 0.80 km, podiel služobných: 60.0 %, "
                                         "nepomenovaní vodiči: 2"));
        QVERIFY(w->lbl_miesta->isHidden());  // the offline towns name every place
        QVERIFY(w->lbl_databaza->isHidden());
        QVERIFY(w->lbl_ziadne->isHidden());
        QCOMPARE(w->dte_tach->date(), QDate(2009, 3, 15));
        // No heading is cut (the places and the purpose stop at a width, with their text as a tooltip).
        for (int c = 0; c < w->str_grid->columnCount(); ++c)
            QVERIFY2(w->str_grid->columnWidth(c) >= w->str_grid->horizontalHeader()->sectionSizeHint(c),
                     qPrintable(w->str_grid->horizontalHeaderItem(c)->text()));
        QCOMPARE(w->str_grid->item(0, 3)->toolTip(), QString("Bratislava"));
        // Only the purpose, the driver of a key and the private flag are edited.
        QVERIFY(w->str_grid->item(0, 5)->flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(w->str_grid->item(0, 9)->flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(!w->str_grid->item(3, 9)->flags().testFlag(Qt::ItemIsEditable));  // no key in 20-byte files
        QVERIFY(!w->str_grid->item(0, 6)->flags().testFlag(Qt::ItemIsEditable));
        QVERIFY(w->str_grid->item(0, 10)->flags().testFlag(Qt::ItemIsUserCheckable));
        w->btn_zatvor->click();
        QVERIFY(!w->isVisible());
        QVERIFY(j.h.main->isEnabled());
    }

    void editsAreStoredAndShownAtOnce() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        w->str_grid->item(0, 5)->setText("Porada");
        w->edt_dovod->setText(u("bola služobná"));  // a changed category is a correction
        w->str_grid->item(2, 10)->setCheckState(Qt::Unchecked);  // the private trip was business
        QCOMPARE(w->str_grid->item(2, 10)->text(), u("služobná (opravená)"));
        QCOMPARE(w->lbl_spolu->text().section('\n', 0, 0),
                 u("Spolu: 2.00 km, služobné: 2.00 km, súkromné: 0.00 km, podiel služobných: 100.0 %, "
                   "nepomenovaní vodiči: 2"));
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).isEmpty());
        w->str_grid->item(0, 9)->setText(u("Ján Vzorový"));
        w->dte_tach->setDate(QDate(2009, 3, 10));
        w->edt_tach->setValue(1000.0);
        w->btn_tach->click();
        QCOMPARE(row(w->str_grid, 0).mid(5, 6),
                 QStringList({"Porada", "0.60", "1005.0", "1005.6", u("Ján Vzorový"), u("služobná")}));
        QCOMPARE(w->str_grid->item(2, 10)->text(), u("služobná (opravená)"));  // kept over the new reading
        // A second reading that changes the running odometer marks the next trip.
        w->dte_tach->setDate(QDate(2009, 3, 16));
        w->edt_tach->setValue(1000.0);
        w->btn_tach->click();
        QCOMPARE(w->str_grid->item(3, 7)->text(), QString("1000.0 *"));
        QCOMPARE(w->str_grid->item(3, 7)->toolTip(), u("stav počítadla nastavený na 1000.0 (bolo 1006.5)"));
        QCOMPARE(w->str_grid->item(2, 7)->toolTip(), QString());
        w->close();

        {
            store::Store db = j.database();
            const auto notes = store::trip_annotations(db.db(), "BA-123AB", kMar15, kMar15);
            QCOMPARE(notes.at({kMar15, 2}).purpose, std::string("Porada"));
            QCOMPARE(notes.at({kMar15, 7}).corrected_private, std::optional<bool>(false));
            QCOMPARE(store::driver_names(db.db()).at("12345678"), std::string("Ján Vzorový"));
        }
        // Opened again, the window shows what was stored; the key itself forgets the name.
        w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->item(0, 5)->text(), QString("Porada"));
        QCOMPARE(w->edt_tach->value(), 1000.0);
        w->edt_dovod->setText(u("nesprávne meno"));  // forgetting a name is a correction
        w->str_grid->item(0, 9)->setText("12345678");
        QCOMPARE(w->journal().trips[0].driver, std::nullopt);
        w->close();
        QVERIFY(store::driver_names(j.database().db()).empty());
    }

    void savesPdfAndCsvInSlovakWhateverTheScreensLanguage() {
        JournalHarness j;
        j.h.main->activate_language(tripdesk::app::kEnglish);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        w->str_grid->item(0, 5)->setText(u("Služobná cesta"));

        const std::string pdf = j.h.scratch.file("journal/kniha");
        j.h.desktop.next_file = QString::fromStdString(pdf);
        w->btn_pdf->click();
        const auto& dialog = j.h.desktop.file_dialogs.back();
        QCOMPARE(dialog.folder, QString::fromStdString(j.h.scratch.file("journal")));
        QVERIFY(tripdesk::is_folder(j.h.scratch.file("journal")));  // made when missing
        QCOMPARE(dialog.proposed_name, QString("BA-123AB_(15-03-09_16-03-09).pdf"));
        QCOMPARE(dialog.filter, QString("PDF document (*.pdf)"));
        QVERIFY(tripdesk::is_file(pdf + ".pdf"));
        QCOMPARE(w->lbl_stav->text(), QString::fromStdString("Saved: " + pdf + ".pdf"));
        const std::string text = tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", pdf + ".pdf", "-"}).out;
        for (const char* expected : {"BA-123AB", "Služobná cesta", "strana 1 z 1", "Spolu: 2.00 km"})
            QVERIFY2(text.find(expected) != std::string::npos, expected);

        const std::string csv = j.h.scratch.file("journal/kniha.CSV");  // its extension in any letter case
        j.h.desktop.next_file = QString::fromStdString(csv);
        w->btn_csv->click();
        QCOMPARE(j.h.desktop.file_dialogs.back().proposed_name, QString("BA-123AB_(15-03-09_16-03-09).csv"));
        QVERIFY2(j.h.desktop.texts(QMessageBox::Warning).isEmpty(),
                 qPrintable(j.h.desktop.texts(QMessageBox::Warning).join('|')));
        QVERIFY(tripdesk::is_file(csv));
        const std::string table = tripdesk::read_whole_file(csv);
        QVERIFY(table.rfind("\"Vozidlo (EČV)\";\"BA-123AB\"\r\n", 0) == 0);
        QVERIFY(table.find("\"Poradové číslo\";\"Dátum\";\"Čas začatia\";") != std::string::npos);
        QVERIFY(table.find("\"Služobná cesta\"") != std::string::npos);
        QVERIFY(table.find(";\"služobná\";\"\";\"\"\r\n") != std::string::npos);  // no correction, no note

        const std::string xlsx = j.h.scratch.file("journal/kniha");
        j.h.desktop.next_file = QString::fromStdString(xlsx);
        w->btn_xlsx->click();
        QCOMPARE(j.h.desktop.file_dialogs.back().proposed_name, QString("BA-123AB_(15-03-09_16-03-09).xlsx"));
        QCOMPARE(j.h.desktop.file_dialogs.back().filter, QString("Excel workbook (*.xlsx)"));
        QVERIFY(tripdesk::read_whole_file(xlsx + ".xlsx").starts_with("PK"));  // a zip container, as XLSX is

        // Cancelled: nothing more; a missing folder is made; a file where the
        // folder should be: a warning, and the file stays as it was.
        j.h.desktop.next_file.clear();
        w->btn_csv->click();
        j.h.desktop.next_file = QString::fromStdString(j.h.scratch.file("missing/x.csv"));
        w->btn_csv->click();
        QVERIFY(tripdesk::is_file(j.h.scratch.file("missing/x.csv")));
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).isEmpty());
        j.h.desktop.next_file = QString::fromStdString(csv + "/x.csv");
        w->btn_csv->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QCOMPARE(tripdesk::read_whole_file(csv), table);

        // The next dialog opens where the last file was saved; once that
        // folder is gone, in the journal's output folder again.
        const std::string elsewhere = j.h.scratch.file("elsewhere");
        std::filesystem::create_directories(elsewhere);
        j.h.desktop.next_file = QString::fromStdString(elsewhere + "/kniha.xlsx");
        w->btn_xlsx->click();
        QVERIFY(tripdesk::is_file(elsewhere + "/kniha.xlsx"));
        QCOMPARE(j.h.main->settings().dialogs.JournalOutputFolder, elsewhere);
        j.h.desktop.next_file.clear();
        w->btn_pdf->click();
        QCOMPARE(j.h.desktop.file_dialogs.back().folder, QString::fromStdString(elsewhere));
        std::filesystem::remove_all(elsewhere);
        w->btn_pdf->click();
        QCOMPARE(j.h.desktop.file_dialogs.back().folder, QString::fromStdString(j.h.scratch.file("journal")));
        w->close();
    }

    // Choosing a trip centres the main window's map on its departure; the PDF
    // button with "s mapami dní" adds a page with each day's map, as
    // `tripdesk journal --maps` does.
    void aChosenTripCentresTheMapAndThePdfTakesTheDaysMaps() {
        TempFolder packs;
        tripdesk::testing::make_area_pack(packs.file("pack.mbtiles"), 47.5, 16.5, 49.2, 18.2, 13,
                                          tripdesk::testing::png_tile({0xd9, 0xc2, 0x8f}));
        JournalHarness j;
        j.h.main->settings().frm_setexp.MapTiles = "none";
        j.h.main->settings().frm_setexp.MapTilesFile = packs.file("pack.mbtiles");
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        w->str_grid->setCurrentCell(1, 3);
        const auto& start = w->journal().trips.at(1).start_position;
        QVERIFY(start);
        const tripdesk::map::WorldPoint place = tripdesk::map::to_world(start->lat, start->lon);
        const MapPane* pane = tripdesk::ui::map_pane(*j.h.main);
        QCOMPARE(pane->view().centre.x, place.x);
        QCOMPARE(pane->view().centre.y, place.y);

        const std::string pdf = j.h.scratch.file("journal/mapy.pdf");
        j.h.desktop.next_file = QString::fromStdString(pdf);
        w->chk_mapy->setChecked(true);
        w->btn_pdf->click();
        QVERIFY2(j.h.desktop.texts(QMessageBox::Warning).isEmpty(),
                 qPrintable(j.h.desktop.texts(QMessageBox::Warning).join('|')));
        QCOMPARE(w->lbl_stav->text(), u("Uložené: ") + QString::fromStdString(pdf));
        const std::string text = tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", pdf, "-"}).out;
        QVERIFY2(text.find("Mapa jázd – 15/03/2009") != std::string::npos, text.c_str());
        QVERIFY(text.find("Mapa jázd – 16/03/2009") == std::string::npos);  // that day holds no position
        // Without the tick, the journal alone.
        w->chk_mapy->setChecked(false);
        w->btn_pdf->click();
        const std::string alone = tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", pdf, "-"}).out;
        QVERIFY(alone.find("Mapa jázd") == std::string::npos);
        w->close();
    }

    // The PDF with the days' maps waits for a slow tile server; the journal
    // window offers its own Cancel while every other control waits, and a
    // click on it or Escape in the window ends the job at once, leaving
    // neither the PDF nor a temporary file; the window works again.
    void aSaveWaitingForTilesIsCancelledFromTheWindow_data() {
        QTest::addColumn<tripdesk::testing::CancelWay>("way");
        QTest::newRow("Cancel button") << tripdesk::testing::CancelWay::button;
        QTest::newRow("Escape") << tripdesk::testing::CancelWay::escape_key;
    }
    void aSaveWaitingForTilesIsCancelledFromTheWindow() {
        QFETCH(tripdesk::testing::CancelWay, way);
        TempFolder server_folder;
        const std::string tile_log = server_folder.file("tiles.log");
        const tripdesk::testing::ServerProcess tiles("tile_server.py", {"--log", tile_log, "--delay-ms", "3000"},
                                                     server_folder.path());
        JournalHarness j;
        j.h.main->settings().frm_setexp.MapTiles =
            "http://127.0.0.1:" + std::to_string(tiles.port()) + "/{z}/{x}/{y}.png";
        j.h.main->settings().frm_setexp.MapTilesFile.clear();
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        const std::string out = j.h.scratch.folder("cancelled");
        j.h.desktop.next_file = QString::fromStdString(out + "/mapy.pdf");
        w->chk_mapy->setChecked(true);

        bool others_held = false, window_enabled = false;
        tripdesk::testing::WindowCancel cancel(
            *w, way, [&] { return !tripdesk::read_whole_file(tile_log).empty(); },
            [&] {
                window_enabled = w->isEnabled();
                others_held = !w->btn_pdf->isEnabled() && !w->btn_csv->isEnabled() && !w->str_grid->isEnabled() &&
                              !w->btn_zatvor->isEnabled() && !w->dte_od->isEnabled() && !w->edt_dovod->isEnabled();
                w->close();  // refused while the job works with the window's journal
            });
        w->btn_pdf->click();

        QVERIFY(cancel.cancelled());
        QVERIFY2(cancel.since_cancel() < 1000, qPrintable(QString::number(cancel.since_cancel())));
        QCOMPARE(cancel.button_text, u("Zrušiť"));
        QVERIFY(cancel.button_enabled);
        QVERIFY(window_enabled);
        QVERIFY(others_held);
        QVERIFY(w->isVisible());
        QVERIFY(std::filesystem::is_empty(out));  // no PDF, no temporary file
        QCOMPARE(w->lbl_stav->text(), u("Neuložené: prerušené používateľom."));
        QCOMPARE(j.h.main->status_text(2), u(" - prerušené používateľom ..."));
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).isEmpty());
        QVERIFY(j.h.desktop.texts(QMessageBox::Critical).isEmpty());
        // The button is gone and the window works again: the next file is written.
        QVERIFY(!w->findChild<QPushButton*>("btn_prerus"));
        QVERIFY(w->btn_pdf->isEnabled() && w->str_grid->isEnabled() && w->btn_zatvor->isEnabled());
        QVERIFY(!j.h.main->shell().job_running());
        j.h.desktop.next_file = QString::fromStdString(out + "/kniha.csv");
        w->btn_csv->click();
        QVERIFY(tripdesk::is_file(out + "/kniha.csv"));
        w->close();
        QVERIFY(!w->isVisible());
    }

    // A period read again waits for a slow address service and is cancelled
    // from the window: no part of a journal stays on screen, the status line
    // says why in the screen's language, nothing can be saved or edited until
    // "Try again" reads the journal whole.
    void aCancelledReadingLeavesNoJournal() {
        tripdesk::testing::LocalGeocoder service({"--slow-seconds", "20"});
        JournalHarness j;
        j.h.main->activate_language(tripdesk::app::kEnglish);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->rowCount(), 4);
        QVERIFY(!w->lbl_spolu->text().isEmpty());
        tripdesk::app::Settings& settings = j.h.main->settings();
        settings.frm_main.GeoService = service.base_url("slow");
        settings.frm_main.GeoCaFile = service.ca_file();
        settings.frm_setprg.GmapsKey = "K";

        tripdesk::testing::WindowCancel cancel(*w, tripdesk::testing::CancelWay::button,
                                               [&] { return !service.requests().empty(); });
        w->btn_obdobie->click();

        QVERIFY(cancel.cancelled());
        QVERIFY2(cancel.since_cancel() < 1000, qPrintable(QString::number(cancel.since_cancel())));
        QCOMPARE(cancel.button_text, QString("Cancel"));
        QCOMPARE(w->str_grid->rowCount(), 0);
        QVERIFY(w->journal().trips.empty());
        QCOMPARE(w->lbl_stav->text(), QString("The journal was not read: cancelled by the user."));
        QVERIFY(w->lbl_spolu->text().isEmpty());
        QVERIFY(w->lbl_ziadne->isHidden());  // not "no trips": they were not read
        for (QPushButton* b : {w->btn_pdf, w->btn_csv, w->btn_xlsx, w->btn_tach, w->btn_over})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(w->isEnabled() && !w->findChild<QPushButton*>("btn_prerus"));
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).isEmpty());

        settings.frm_main.GeoService = service.base_url("ok");
        QVERIFY(w->btn_znova->isVisible());
        w->btn_znova->click();
        QCOMPARE(w->str_grid->rowCount(), 4);
        QVERIFY(w->lbl_stav->text().isEmpty());
        QVERIFY(w->btn_pdf->isEnabled() && !w->btn_znova->isVisible());
        QCOMPARE(w->journal().coordinates_only.count, 0);
        w->close();
    }

    void followsTheScreensLanguage() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        w->edt_dovod->setText(u("bola služobná"));
        w->str_grid->item(2, 10)->setCheckState(Qt::Unchecked);
        w->str_grid->setCurrentCell(1, 5);
        w->str_grid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, w->str_grid->columnCount() - 1), true);
        j.h.main->activate_language(tripdesk::app::kGerman);
        // The chosen trip and the selected trips stay as they were.
        QCOMPARE(w->str_grid->currentRow(), 1);
        QCOMPARE(w->str_grid->currentColumn(), 5);
        QVERIFY(w->str_grid->item(1, 5)->isSelected());
        QVERIFY(w->str_grid->item(3, 1)->isSelected());
        QVERIFY(!w->str_grid->item(2, 1)->isSelected());
        QCOMPARE(tripdesk::testing::shown_caption(j.h.main->menu_item("men_dennik")->text()), QString("Fahrtenbuch ..."));
        QCOMPARE(w->windowTitle(), QString("Fahrtenbuch"));
        QCOMPARE(w->btn_pdf->text(), QString("PDF speichern ..."));
        QCOMPARE(w->lbl_tach->text(), QString("Kilometerstand am Tagesbeginn:"));
        QCOMPARE(w->str_grid->horizontalHeaderItem(3)->text(), QString("Von"));
        QCOMPARE(w->str_grid->item(2, 10)->text(), QString("dienstlich (korrigiert)"));
        QCOMPARE(w->lbl_spolu->text().section('\n', 0, 0),
                 QString("Gesamt: 2.00 km, dienstlich: 2.00 km, privat: 0.00 km, Anteil dienstlich: 100.0 %, "
                         "unbenannte Fahrer: 2"));
        QCOMPARE(w->str_grid->item(0, 9)->text(), QString("Fahrer 12345678"));
        j.h.main->activate_language(tripdesk::app::kCzech);
        QCOMPARE(w->str_grid->horizontalHeaderItem(9)->text(), u("Řidič"));
        QCOMPARE(w->btn_zatvor->text(), u("Zavřít"));
        w->close();
    }

    void withoutASelectedDayItSaysSo() {
        JournalHarness j;
        j.h.main->str_grid->clearSelection();
        QVERIFY(!j.open());
        QCOMPARE(j.h.desktop.texts(QMessageBox::Information), QStringList({u("Žiadne vybrané jazdy !!!")}));
        QVERIFY(j.h.main->isEnabled());
    }

    // A trip on the open sea, far from every town: its places are
    // coordinates, and the notice says why in the screen's language.
    void placesFarFromEveryTownAreNotedInTheScreensLanguage() {
        JournalHarness j;
        {
            tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerWithKey);
            f.add(tripdesk::testing::on(18, 9, 0, 0, 42.7, 16.0).trian(1000), 0x78563412);
            f.add(tripdesk::testing::on(18, 9, 30, 0, 42.8, 16.1).trian(5000), 0x78563412);
            f.save(j.card.file("180309.GPS"));
        }
        j.h.set_grid({{"150309.GPS", "1.5"}, {"180309.GPS", "0.6"}});
        j.h.select_rows(1, 1);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(row(w->str_grid, 0).at(3), QString("42.70000, 16.00000"));
        QCOMPARE(w->lbl_miesta->text(), u("Miesta len so súradnicami: 2 (nie je zadaný kľúč služby)."));
        j.h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(w->lbl_miesta->text(), u("Orte nur mit Koordinaten: 2 (kein Dienstschlüssel eingetragen)."));
        w->close();
    }

    // A day whose only fix is over 250 km/h holds no trip: the window says
    // so rather than showing an empty grid.
    void daysWithoutTripsSaySo() {
        JournalHarness j;
        {
            tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerWithKey);
            f.add(tripdesk::testing::on(18, 8, 0, 0, 48.2, 17.2).speed(251), 0x78563412);
            f.save(j.card.file("180309.GPS"));
        }
        j.h.set_grid({{"150309.GPS", "1.5"}, {"180309.GPS", "0.0"}});
        j.h.select_rows(1, 1);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->rowCount(), 0);
        QVERIFY(!w->lbl_ziadne->isHidden());
        QCOMPARE(w->lbl_ziadne->text(), u("Vybrané dni neobsahujú žiadnu jazdu."));
        j.h.main->activate_language(tripdesk::app::kEnglish);
        QCOMPARE(w->lbl_ziadne->text(), QString("The selected days hold no trip."));
        w->close();
    }

    void aCardThatCannotBeReadIsShownAndNoWindowOpens() {
        JournalHarness j;
        j.h.main->set_current_drive(j.card.path() + "gone/");  // the card was taken out
        QVERIFY(!j.open());
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QVERIFY(j.h.main->str_grid->isVisibleTo(j.h.main.get()));
    }

    void aDatabaseOfANewerProgramIsShownButEditsAreNotSaved() {
        JournalHarness j;
        j.database().db().set_user_version(store::latest_schema_version() + 1);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QVERIFY(!w->lbl_databaza->isHidden());
        QVERIFY(w->lbl_databaza->text().startsWith(u("Zmeny sa neukladajú:")));
        w->str_grid->item(0, 5)->setText("Porada");
        QCOMPARE(w->journal().trips[0].purpose, std::string("Porada"));  // for this run
        w->close();
        w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->item(0, 5)->text(), QString());
        w->close();
    }

    // The window's own period, set from the grid's selection, reaches across
    // New Year: one window and one PDF for December to January.
    void itsOwnPeriodReachesAcrossNewYear() {
        JournalHarness j;
        for (const auto& [name, d, m, y] : {std::tuple{"311209.GPS", 31, 12, 2009}, std::tuple{"050110.GPS", 5, 1, 2010}}) {
            tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerWithKey);
            f.add(tripdesk::track::fix(d, m, y).time(9, 0, 0).speed(50).trian(1000).lat(48.1f).lon(17.1f), 0x78563412);
            f.add(tripdesk::track::fix(d, m, y).time(9, 30, 0).speed(50).trian(1000).lat(48.2f).lon(17.2f), 0x78563412);
            f.save(j.card.file(name));
        }
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(w->dte_od->date(), QDate(2009, 3, 15));  // the grid's selection
        QCOMPARE(w->dte_do->date(), QDate(2009, 3, 16));
        w->dte_od->setDate(QDate(2009, 12, 1));
        w->dte_do->setDate(QDate(2010, 1, 31));
        w->btn_obdobie->click();
        QCOMPARE(w->str_grid->rowCount(), 2);
        QCOMPARE(w->str_grid->item(0, 0)->text(), QString("31/12/2009"));
        QCOMPARE(w->str_grid->item(1, 0)->text(), QString("05/01/2010"));
        QCOMPARE(w->str_grid->item(1, 1)->text(), QString("10:00"));  // Bratislava in winter
        QVERIFY(w->lbl_nadpis->text().endsWith("01/12/2009 - 31/01/2010"));
        j.h.desktop.next_file = QString::fromStdString(j.h.scratch.file("journal/zima"));
        w->btn_pdf->click();
        QCOMPARE(j.h.desktop.file_dialogs.back().proposed_name, QString("BA-123AB_(01-12-09_31-01-10).pdf"));
        const std::string text =
            tripdesk::testing::run_program("/usr/bin/pdftotext", {"-layout", j.h.scratch.file("journal/zima.pdf"), "-"}).out;
        QVERIFY2(text.find("05/01/2010") != std::string::npos, text.c_str());
        w->close();
    }

    // Another program holds the database: the window shows why, no journal
    // and no file, and offers to try again, which works once it is free.
    void aLockedDatabaseIsShownWithTryAgain() {
        JournalHarness j;
        store::set_trip_purpose(j.database().db(), "BA-123AB", {kMar15, 2}, "Porada");
        auto lock = std::make_unique<tripdesk::testing::DatabaseLock>(
            j.h.main->data_folder() + "/" + store::kDatabaseFileName, tripdesk::testing::DatabaseLock::Kind::exclusive);
        // The opening waits for the other program in a job: the windows take
        // their events meanwhile.
        int ticks_during_job = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ticks_during_job += j.h.main->shell().job_running(); });
        tick.start(100);
        Tfrm_dennik* w = j.open();
        tick.stop();
        QVERIFY2(ticks_during_job >= 5, qPrintable(QString::number(ticks_during_job)));
        QVERIFY(w);
        QVERIFY2(w->lbl_databaza->text().contains(u("práve používa iný program")), qPrintable(w->lbl_databaza->text()));
        QVERIFY(!w->btn_znova->isHidden());
        QCOMPARE(w->str_grid->rowCount(), 0);
        QVERIFY(!w->btn_pdf->isEnabled());
        QVERIFY(!w->btn_csv->isEnabled());
        QVERIFY(w->lbl_spolu->text().isEmpty());

        lock.reset();
        w->btn_znova->click();
        QVERIFY(w->btn_znova->isHidden());
        QCOMPARE(w->str_grid->rowCount(), 4);
        QCOMPARE(w->str_grid->item(0, 5)->text(), QString("Porada"));
        QVERIFY(w->btn_pdf->isEnabled());
        w->close();
    }

    // A recovered database is reported in the window until acknowledged there.
    void aRecoveryIsShownUntilAcknowledged() {
        JournalHarness j;
        const int lost = tripdesk::testing::make_damaged_database(j.h.main->data_folder(), system_clock::now());
        QVERIFY(lost > 0);
        j.h.main->activate_language(tripdesk::app::kEnglish);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QVERIFY2(w->lbl_databaza->text().contains("The database was recovered"), qPrintable(w->lbl_databaza->text()));
        // The journal's entries: two names, a reading and the notes.
        const QString saved = QString("trip notes %1 (lost: %2)").arg(tripdesk::testing::kDamagedTrips + 3 - lost).arg(lost);
        QVERIFY2(w->lbl_databaza->text().contains(saved), qPrintable(w->lbl_databaza->text()));
        QVERIFY(!w->btn_potvrd->isHidden());
        QCOMPARE(w->btn_potvrd->text(), QString("Acknowledge the recovery"));
        w->btn_potvrd->click();
        QVERIFY(w->btn_potvrd->isHidden());
        QVERIFY(!w->lbl_databaza->text().contains("recovered"));
        w->close();
        QVERIFY(store::unacknowledged_recoveries(j.database().db()).empty());
    }

    // The profile's required fields that trips lack are marked and counted;
    // the partner and the commute are edited in the grid.
    void partnerCommuteAndMissingFields() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        const QColor marked(255, 221, 221);
        // Slovak profile: the driver, a business trip's purpose, the odometer.
        QCOMPARE(w->lbl_spolu->text().section('\n', 1), u("chýba: účel 3, vodič 4, stav počítadla 4, potvrdenie návrhu 4"));
        QCOMPARE(w->str_grid->item(0, 5)->background().color(), marked);
        QCOMPARE(w->str_grid->item(2, 5)->data(Qt::BackgroundRole), QVariant());  // a private trip needs no purpose
        QCOMPARE(w->str_grid->item(0, 9)->background().color(), marked);
        QCOMPARE(w->str_grid->item(0, 7)->background().color(), marked);
        QCOMPARE(w->str_grid->item(0, 11)->data(Qt::BackgroundRole), QVariant());  // no partner asked for
        QCOMPARE(w->str_grid->item(0, 5)->toolTip(), u("Chýba údaj, ktorý vyžaduje profil denníka (JournalProfile)"));
        w->str_grid->item(0, 5)->setText("Porada");
        QCOMPARE(w->str_grid->item(0, 5)->data(Qt::BackgroundRole), QVariant());
        QCOMPARE(w->lbl_spolu->text().section('\n', 1), u("chýba: účel 2, vodič 4, stav počítadla 4, potvrdenie návrhu 3"));

        w->str_grid->item(0, 11)->setText(u("Firma s.r.o."));
        QCOMPARE(w->journal().trips[0].partner, std::string("Firma s.r.o."));
        // The commute from the kind column's list: a correction, with its reason.
        w->edt_dovod->setText(u("cesta z domu"));
        w->str_grid->item(1, 10)->setData(Qt::UserRole, "commute");
        QVERIFY(w->journal().trips[1].category() == tripdesk::store::TripCategory::commute);
        QCOMPARE(w->str_grid->item(1, 10)->text(), u("cesta do práce (opravená)"));
        QCOMPARE(w->str_grid->item(1, 10)->checkState(), Qt::Unchecked);
        j.h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(w->str_grid->item(1, 10)->text(), u("Arbeitsweg (korrigiert)"));
        QCOMPARE(w->lbl_spolu->text().section('\n', 1), u("fehlt: Zweck 1, Fahrer 4, Kilometerstand 4, Bestätigung des Vorschlags 2"));
        QCOMPARE(w->str_grid->horizontalHeaderItem(11)->text(), u("Geschäftspartner"));
        w->close();

        w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->item(0, 11)->text(), u("Firma s.r.o."));
        QCOMPARE(w->str_grid->item(1, 10)->data(Qt::UserRole).toString(), QString("commute"));
        w->close();
    }

    // The second tab: the vehicle's data go into the ledger (a changed value
    // is a correction that needs its reason), the company's into the
    // settings, and a purchase is added to the period's list.
    void vehicleDataAndPurchases() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        VehicleTab* tab = w->tab_vozidlo;
        QCOMPARE(w->tab_dennik->tabText(1), u("Vozidlo a nákupy"));
        tab->edt_vin->setText("TMBJJ7NE0J0123456");
        tab->edt_znacka->setText(u("Škoda"));
        tab->edt_model->setText("Octavia");
        tab->edt_firma->setText(u("Firma s.r.o."));
        tab->edt_ico->setText("12345678");
        tab->btn_udaje->click();
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).isEmpty());
        QVERIFY(store::vehicle_data(j.database().db(), "BA-123AB") ==
                (store::VehicleData{"TMBJJ7NE0J0123456", "Škoda", "Octavia"}));
        QCOMPARE(j.h.main->settings().frm_setexp.JournalCompany, std::string("Firma s.r.o."));
        QCOMPARE(w->journal().header.company_id, std::string("12345678"));

        tab->edt_znacka->setText("Skoda");
        tab->btn_udaje->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QCOMPARE(tab->edt_znacka->text(), u("Škoda"));  // as stored
        tab->edt_znacka->setText("Skoda");
        w->edt_dovod->setText(u("bez mäkčeňa ako v TP"));
        tab->btn_udaje->click();
        QCOMPARE(store::vehicle_data(j.database().db(), "BA-123AB").make, std::string("Skoda"));

        tab->dte_nakup->setDate(QDate(2009, 3, 16));
        tab->cmb_nakup->setCurrentIndex(0);
        tab->edt_mnozstvo->setValue(40.0);
        tab->cmb_jednotka->setCurrentText("l");
        tab->edt_bez_dph->setValue(55.2);
        tab->edt_dph->setValue(11.04);
        tab->edt_popis->setText("Shell Senec");
        tab->btn_nakup->click();
        QCOMPARE(tab->str_nakupy->rowCount(), 1);
        QCOMPARE(tab->str_nakupy->item(0, 1)->text(), QString("palivo"));
        QCOMPARE(tab->str_nakupy->item(0, 4)->text(), QString("55.20"));
        QVERIFY(tab->edt_popis->text().isEmpty());
        QCOMPARE(w->journal().purchases.size(), size_t(1));
        j.h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(tab->str_nakupy->item(0, 1)->text(), QString("Kraftstoff"));
        QCOMPARE(tab->cmb_nakup->itemText(1), QString("Strom"));
        QCOMPARE(tab->str_nakupy->horizontalHeaderItem(4)->text(), QString("Nettopreis"));
        w->close();
        const auto stored = store::purchases(j.database().db(), "BA-123AB", kMar15, kMar15);
        QCOMPARE(stored.size(), size_t(0));  // bought on the 16th
        const auto sixteenth = store::purchases(j.database().db(), "BA-123AB", kMar15,
                                                tripdesk::CalendarDate{year(2009), month(3), day(16)});
        QCOMPARE(sixteenth.size(), size_t(1));
        QCOMPARE(sixteenth[0].purchase.text, std::string("Shell Senec"));
    }

    // A purchase of nothing or for nothing is refused in the screen's
    // language and nothing is written; the date stays in the window's period,
    // so that an added purchase shows in its list.
    void aPurchaseOutOfRangeIsRefused() {
        JournalHarness j;
        j.h.main->activate_language(tripdesk::app::kEnglish);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        VehicleTab* tab = w->tab_vozidlo;
        tab->dte_nakup->setDate(QDate(2009, 3, 20));
        QCOMPARE(tab->dte_nakup->date(), QDate(2009, 3, 16));
        tab->dte_nakup->setDate(QDate(2009, 3, 1));
        QCOMPARE(tab->dte_nakup->date(), QDate(2009, 3, 15));
        tab->edt_bez_dph->setValue(55.2);
        tab->btn_nakup->click();  // the quantity left at 0
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning),
                 QStringList({"The quantity of a purchase must be a number above 0; 0 was given"}));
        tab->edt_mnozstvo->setValue(40.0);
        tab->edt_bez_dph->setValue(0.0);
        j.h.main->activate_language(tripdesk::app::kGerman);
        tab->btn_nakup->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 2);
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).back(),
                 u("Der Nettopreis eines Einkaufs muss eine Zahl über 0 sein, eingegeben ist 0"));
        QCOMPARE(tab->str_nakupy->rowCount(), 0);
        QVERIFY(w->journal().purchases.empty());
        w->close();
        QVERIFY(store::purchases(j.database().db(), "BA-123AB", kMar15, tripdesk::CalendarDate{year(2009), month(12), day(31)})
                    .empty());
    }

    // The chosen purchase fills the form; the form's values replace it as a
    // correction with the reason typed below the tabs (refused without one),
    // shown in the list's last column, kept after the window is opened again,
    // and the history stays sealed.
    void theChosenPurchaseIsCorrectedWithItsReason() {
        JournalHarness j;
        {
            store::Store db = j.database();
            store::add_purchase(db.db(), "BA-123AB",
                                {0, kMar15, store::PurchaseKind::electricity, 12.123, "kWh", 5.6, 1.12, "Nabíjačka"},
                                store::Author::now());
            store::add_purchase(db.db(), "BA-123AB",
                                {0, tripdesk::CalendarDate{year(2009), month(3), day(16)}, store::PurchaseKind::fuel,
                                 40.0, "l", 55.2, 11.04, "Shell Senec"},
                                store::Author::now());
        }
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        VehicleTab* tab = w->tab_vozidlo;
        w->tab_dennik->setCurrentWidget(tab);
        QVERIFY(w->edt_dovod->isVisible());  // the reason is typed on this tab too
        QVERIFY(!tab->btn_opravit_nakup->isEnabled());  // nothing chosen
        QCOMPARE(tab->str_nakupy->rowCount(), 2);

        tab->str_nakupy->setCurrentCell(1, 0);
        QVERIFY(tab->btn_opravit_nakup->isEnabled());
        QCOMPARE(tab->dte_nakup->date(), QDate(2009, 3, 16));
        QCOMPARE(tab->cmb_nakup->currentIndex(), 0);
        QCOMPARE(tab->edt_mnozstvo->value(), 40.0);
        QCOMPARE(tab->edt_popis->text(), QString("Shell Senec"));
        tab->edt_bez_dph->setValue(52.8);
        tab->btn_opravit_nakup->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).front().contains(u("„Dôvod opravy“")));
        QCOMPARE(tab->str_nakupy->item(1, 4)->text(), QString("55.20"));

        w->edt_dovod->setText(u("zlá suma z bločku"));
        tab->btn_opravit_nakup->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QCOMPARE(tab->str_nakupy->rowCount(), 2);
        QCOMPARE(tab->str_nakupy->currentRow(), 1);  // still the corrected purchase
        QCOMPARE(tab->str_nakupy->item(1, 4)->text(), QString("52.80"));
        QVERIFY2(tab->str_nakupy->item(1, 7)->text().startsWith(u("Cena bez DPH: 55.20 → 52.80 (2009-03-17 12:00:00, ")),
                 qPrintable(tab->str_nakupy->item(1, 7)->text()));
        QVERIFY(tab->str_nakupy->item(1, 7)->text().endsWith(u(": zlá suma z bločku)")));
        QVERIFY(tab->str_nakupy->item(0, 7)->text().isEmpty());
        QCOMPARE(tab->str_nakupy->horizontalHeaderItem(7)->text(), QString("Opravy"));

        // The other purchase's amounts, shown rounded, keep their stored value when only the text changes.
        tab->str_nakupy->setCurrentCell(0, 0);
        QCOMPARE(tab->edt_mnozstvo->value(), 12.12);
        tab->edt_popis->setText(u("Nabíjačka v garáži"));
        tab->btn_opravit_nakup->click();
        QVERIFY2(tab->str_nakupy->item(0, 7)->text().startsWith(u("Popis: Nabíjačka → Nabíjačka v garáži (")),
                 qPrintable(tab->str_nakupy->item(0, 7)->text()));
        w->close();

        const auto stored = store::purchases(j.database().db(), "BA-123AB", kMar15,
                                             tripdesk::CalendarDate{year(2009), month(3), day(16)});
        QCOMPARE(stored.size(), size_t(2));
        QCOMPARE(stored[0].purchase.quantity, 12.123);
        QCOMPARE(stored[0].purchase.text, u("Nabíjačka v garáži").toStdString());
        QCOMPARE(stored[1].purchase.net, 52.8);
        QCOMPARE(stored[1].purchase.vat, 11.04);
        QCOMPARE(stored[1].corrections.size(), size_t(1));
        QCOMPARE(stored[1].corrections[0].reason, u("zlá suma z bločku").toStdString());
        QVERIFY(stored[1].corrections[0].kind == store::EntryKind::correction);

        w = j.open();
        QVERIFY(w);
        tab = w->tab_vozidlo;
        QCOMPARE(tab->str_nakupy->item(1, 4)->text(), QString("52.80"));
        QVERIFY(tab->str_nakupy->item(1, 7)->text().endsWith(u(": zlá suma z bločku)")));
        j.h.main->activate_language(tripdesk::app::kEnglish);
        QVERIFY(tab->str_nakupy->item(1, 7)->text().startsWith(u("Net price: 55.20 → 52.80 (")));
        QCOMPARE(tab->btn_opravit_nakup->text(), QString("Correct the selected purchase"));
        QCOMPARE(tab->str_nakupy->horizontalHeaderItem(7)->text(), QString("Corrections"));
        j.h.main->activate_language(tripdesk::app::kSlovak);
        w->btn_over->click();
        QVERIFY2(w->lbl_pecat->text().startsWith(u("História denníka je neporušená: ")), qPrintable(w->lbl_pecat->text()));
        w->close();
    }

    // After the lock days every edit is a correction: without a reason the
    // window refuses it and keeps the cell as stored; with one it is kept
    // with its reason.
    void aCorrectionNeedsItsReason() {
        JournalHarness j;
        j.h.desktop.clock = QDateTime(QDate(2009, 4, 1), QTime(12, 0), Qt::UTC);
        j.h.main->activate_language(tripdesk::app::kEnglish);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(w->lbl_dovod->text(), QString("Reason for a correction:"));
        w->str_grid->item(0, 5)->setText("Porada");
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QVERIFY(j.h.desktop.texts(QMessageBox::Warning).front().contains("Reason for a correction"));
        QCOMPARE(w->str_grid->item(0, 5)->text(), QString());
        QCOMPARE(w->journal().trips[0].purpose, std::string());
        w->str_grid->item(2, 10)->setCheckState(Qt::Unchecked);
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 2);
        QCOMPARE(w->str_grid->item(2, 10)->checkState(), Qt::Checked);

        w->edt_dovod->setText(u("doplnené po uzávierke"));
        w->str_grid->item(0, 5)->setText("Porada");
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 2);
        QCOMPARE(w->journal().trips[0].corrections.size(), size_t(1));
        QCOMPARE(w->journal().trips[0].corrections[0].reason, std::string("doplnené po uzávierke"));
        w->close();
        w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->item(0, 5)->text(), QString("Porada"));
        QCOMPARE(w->journal().trips[0].corrections.size(), size_t(1));
        w->close();
    }

    // The seal's check: intact after the journal was read, broken once a day
    // file of the period changed, in the screen's language.
    void theSealsCheckIsShown() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QVERIFY(w->lbl_pecat->text().isEmpty());
        w->btn_over->click();
        const QString intact = w->lbl_pecat->text();
        QVERIFY2(intact.startsWith(u("História denníka je neporušená: ")), qPrintable(intact));
        QVERIFY2(intact.endsWith(QString::fromStdString(w->journal().head_hash.substr(0, 16))), qPrintable(intact));

        // A byte the trips were read from changes (a file that grew later is no change).
        std::string day = tripdesk::read_whole_file(j.card.file("150309.GPS"));
        day[day.size() / 2] = static_cast<char>(day[day.size() / 2] ^ 0x5A);
        tripdesk::write_file_atomically(j.card.file("150309.GPS"), day);
        w->btn_over->click();
        QVERIFY2(w->lbl_pecat->text().startsWith(
                     u("História denníka je porušená: denný súbor 150309.GPS sa zmenil po zápise jeho jázd")),
                 qPrintable(w->lbl_pecat->text()));
        j.h.main->activate_language(tripdesk::app::kGerman);
        QVERIFY2(w->lbl_pecat->text().startsWith(u("Der Fahrtenbuchverlauf ist verletzt: Tagesdatei 150309.GPS")),
                 qPrintable(w->lbl_pecat->text()));
        // Another period starts unchecked.
        w->btn_obdobie->click();
        QVERIFY(w->lbl_pecat->text().isEmpty());
        w->close();
    }

    // A day read after a later one: its trips are numbered after the later
    // day's, and the window says which.
    void tripsNumberedLateAreNoted() {
        JournalHarness j;
        j.h.select_rows(2, 2);
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QVERIFY(w->lbl_databaza->isHidden());
        w->dte_od->setDate(QDate(2009, 3, 15));
        w->btn_obdobie->click();
        QVERIFY2(w->lbl_databaza->text().contains(u("Poradové čísla pridelené až po jazdách neskorších dní")),
                 qPrintable(w->lbl_databaza->text()));
        QVERIFY2(w->lbl_databaza->text().contains(u("č. 2 (15/03/2009), č. 3 (15/03/2009), č. 4 (15/03/2009)")),
                 qPrintable(w->lbl_databaza->text()));
        j.h.main->activate_language(tripdesk::app::kEnglish);
        QVERIFY2(w->lbl_databaza->text().contains("no. 2 (15/03/2009), no. 3 (15/03/2009)"),
                 qPrintable(w->lbl_databaza->text()));
        w->close();
    }

    // Values the rules suggest and the user has not given are grey italics
    // with their rule as the tooltip, in the screen's language; they are no
    // values of the journal (a required one stays marked missing, the totals
    // keep the recorded kinds). A value typed over or emptied is the user's
    // and loses the style while the row's other suggestions keep it; a
    // changed suggested kind is entered as chosen (a correction, with its
    // reason) even where the tracker recorded that kind.
    void suggestedValuesAreShownApartUntilTheUserAnswers() {
        JournalHarness j;
        QVERIFY(j.add_customer_place());
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QTableWidget* grid = w->str_grid;
        const QColor grey(110, 110, 110);
        const QString rule1 = u("Návrh podľa pravidla 1: súkromný spínač zariadenia bol zapnutý. Potvrďte ho tlačidlom "
                                "„Potvrdiť návrhy“ alebo zadajte vlastnú hodnotu.");
        const QString rule3 = u("Návrh podľa pravidla 3: jazda končí na mieste s predvolenými údajmi. Potvrďte ho "
                                "tlačidlom „Potvrdiť návrhy“ alebo zadajte vlastnú hodnotu.");
        const QString rule4 = u("Návrh podľa pravidla 4: odchod mimo pracovného času (JournalWorkHours). Potvrďte ho "
                                "tlačidlom „Potvrdiť návrhy“ alebo zadajte vlastnú hodnotu.");
        const QString missing = u("\nChýba údaj, ktorý vyžaduje profil denníka (JournalProfile)");
        struct Cell {
            int row, column;
            const char* text;
            QString tip;  // empty: no suggestion in the cell
        };
        const auto check = [&](const std::vector<Cell>& cells) {
            for (const Cell& c : cells) {
                const QTableWidgetItem* item = grid->item(c.row, c.column);
                const QString where = QString("row %1, column %2").arg(c.row).arg(c.column);
                QCOMPARE(item->text(), u(c.text));
                QVERIFY2(item->font().italic() == !c.tip.isEmpty(), qPrintable(where));
                if (c.tip.isEmpty()) {
                    QVERIFY2(item->data(Qt::ForegroundRole) == QVariant(), qPrintable(where));
                } else {
                    QCOMPARE(item->foreground().color(), grey);
                    QCOMPARE(item->toolTip(), c.tip);
                }
            }
        };
        // Row 1 goes to the customer (rule 3 wins over the Sunday's rule 4),
        // row 2 was flagged private, row 3 has no valid fix (rule 5).
        check({{0, 10, "súkromná", rule4},
               {0, 5, "", {}},
               {1, 10, "služobná", rule3},
               {1, 5, "Servis", rule3 + missing},
               {1, 11, "Alfa s.r.o.", rule3},
               {2, 10, "súkromná", rule1},
               {3, 10, "služobná",
                u("Návrh podľa pravidla 5: žiadne iné pravidlo neplatí: služobná jazda. Potvrďte ho tlačidlom "
                  "„Potvrdiť návrhy“ alebo zadajte vlastnú hodnotu.")}});
        QCOMPARE(grid->item(1, 5)->background().color(), QColor(255, 221, 221));
        QCOMPARE(grid->item(0, 10)->checkState(), Qt::Checked);
        QCOMPARE(grid->item(0, 10)->data(Qt::UserRole).toString(), QString("private"));
        QCOMPARE(w->lbl_navrhy->text(), u("Jazdy s nepotvrdenými návrhmi (sivou kurzívou): 4"));
        QCOMPARE(w->lbl_spolu->text().section('\n', 1), u("chýba: účel 3, vodič 4, stav počítadla 4, potvrdenie návrhu 4"));
        QCOMPARE(w->journal().trips[1].purpose, std::string());

        // Typed over and emptied: the user's values; the row's kind stays suggested.
        grid->item(1, 5)->setText(u("Oprava stroja"));
        grid->item(1, 11)->setText("");
        check({{1, 5, "Oprava stroja", {}}, {1, 11, "", {}}, {1, 10, "služobná", rule3}});
        QCOMPARE(w->journal().trips[1].purpose, u("Oprava stroja").toStdString());
        QCOMPARE(w->journal().trips[1].partner, std::string());
        QCOMPARE(w->lbl_spolu->text().section('\n', 1), u("chýba: účel 2, vodič 4, stav počítadla 4, potvrdenie návrhu 3"));

        // The suggested private kind turned to business, the kind recorded:
        // a correction, refused without its reason, then entered.
        grid->item(0, 10)->setCheckState(Qt::Unchecked);
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        check({{0, 10, "súkromná", rule4}});
        QCOMPARE(grid->item(0, 10)->checkState(), Qt::Checked);
        w->edt_dovod->setText(u("služobná cesta aj v nedeľu"));
        grid->item(0, 10)->setCheckState(Qt::Unchecked);
        check({{0, 10, "služobná", {}}});
        QCOMPARE(w->lbl_navrhy->text(), u("Jazdy s nepotvrdenými návrhmi (sivou kurzívou): 3"));

        j.h.main->activate_language(tripdesk::app::kGerman);
        check({{2, 10, "privat",
                u("Vorschlag nach Regel 1: der Privatschalter des Geräts war eingeschaltet. Bestätigen Sie ihn mit "
                  "„Vorschläge bestätigen“ oder geben Sie einen eigenen Wert ein.")}});
        QCOMPARE(w->lbl_navrhy->text(), u("Fahrten mit unbestätigten Vorschlägen (graue Kursivschrift): 3"));
        j.h.main->activate_language(tripdesk::app::kSlovak);
        w->close();

        // Read again: the answered kind is the user's, entered explicitly.
        w = j.open();
        QVERIFY(w);
        check({{0, 10, "služobná", {}}, {1, 5, "Oprava stroja", {}}, {2, 10, "súkromná", rule1}});
        const auto given = store::trip_annotations(j.database().db(), "BA-123AB", kMar15, kMar15);
        QVERIFY(given.at({kMar15, 2}).category() == std::optional(store::TripCategory::business));
        w->close();
    }

    // "Potvrdiť návrhy": the selected trips' suggestions (without a
    // selection, every trip's) become ledger entries with their rule as the
    // reason and lose their style; a value the user typed first stays the
    // user's. A confirmation the database refuses part way enters nothing
    // and leaves the suggestions shown.
    void confirmingEntersTheSuggestionsOfTheSelectedTripsOrOfAll() {
        JournalHarness j;
        QVERIFY(j.add_customer_place());
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QTableWidget* grid = w->str_grid;
        const auto italic_cells = [grid] {
            QStringList found;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (grid->item(r, c)->font().italic()) found << QString("%1,%2").arg(r).arg(c);
            return found;
        };
        const auto entries = [&j] {
            return store::vehicle_entries(j.database().db(), "BA-123AB", "2009-03-15", "2009-03-16");
        };
        QCOMPARE(italic_cells(), QStringList({"0,10", "1,5", "1,10", "1,11", "2,10", "3,10"}));
        QVERIFY(w->btn_navrhy->isEnabled());
        const size_t before = entries().size();

        // Refused part way (the purpose after the kind and the partner): nothing is entered.
        j.database().db().exec(
            "CREATE TRIGGER refuse_purpose BEFORE INSERT ON ledger WHEN NEW.field = 'purpose' "
            "BEGIN SELECT RAISE(ABORT, 'purpose refused'); END");
        grid->selectRow(1);
        w->btn_navrhy->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning).size(), 1);
        QCOMPARE(entries().size(), before);
        QCOMPARE(italic_cells(), QStringList({"0,10", "1,5", "1,10", "1,11", "2,10", "3,10"}));
        QCOMPARE(w->journal().trips[1].partner, std::string());
        j.database().db().exec("DROP TRIGGER refuse_purpose");

        w->btn_navrhy->click();
        QCOMPARE(italic_cells(), QStringList({"0,10", "2,10", "3,10"}));
        QCOMPARE(row(grid, 1).mid(5, 7), QStringList({"Servis", "0.10", "", "", u("vodič 0a0b0c0d"), u("služobná"),
                                                      u("Alfa s.r.o.")}));
        QCOMPARE(grid->item(1, 5)->data(Qt::BackgroundRole), QVariant());  // the purpose is given now
        QCOMPARE(w->lbl_stav->text(), u("Potvrdené návrhy – jazdy: 1, záznamy histórie: 3"));
        QCOMPARE(w->lbl_navrhy->text(), u("Jazdy s nepotvrdenými návrhmi (sivou kurzívou): 3"));
        {
            const auto added = entries();
            QCOMPARE(added.size(), before + 3);
            for (size_t e = before; e < added.size(); ++e) {
                QCOMPARE(added[e].record, int64_t(5));
                QCOMPARE(added[e].reason, u("potvrdený návrh, pravidlo 3").toStdString());
            }
        }

        // The user's own partner first, then every trip left (no selection).
        grid->item(0, 11)->setText("Beta");
        grid->clearSelection();
        w->btn_navrhy->click();
        QCOMPARE(italic_cells(), QStringList());
        QVERIFY(w->lbl_navrhy->isHidden());
        QVERIFY(!w->btn_navrhy->isEnabled());
        QCOMPARE(w->lbl_stav->text(), u("Potvrdené návrhy – jazdy: 3, záznamy histórie: 3"));
        QCOMPARE(grid->item(0, 10)->text(), u("súkromná (opravená)"));
        QCOMPARE(grid->item(0, 11)->text(), QString("Beta"));
        QCOMPARE(w->lbl_spolu->text().section('\n', 0, 0),
                 u("Spolu: 2.00 km, služobné: 0.60 km, súkromné: 1.40 km, podiel služobných: 30.0 %, "
                   "nepomenovaní vodiči: 2"));
        w->close();

        w = j.open();
        QVERIFY(w);
        QCOMPARE(italic_cells(), QStringList());
        QCOMPARE(w->str_grid->item(0, 10)->text(), u("súkromná (opravená)"));
        QCOMPARE(w->str_grid->item(1, 5)->text(), QString("Servis"));
        QVERIFY(w->lbl_navrhy->isHidden());
        w->close();
    }

    // Merging the selected trip with the next of its day and splitting it
    // at a record: each asks with the reason typed, refuses without one or
    // when the logic refuses (in the screen's language), and regroups the
    // trips with the day's kilometres unchanged, also when read again.
    void mergeAndSplitTheSelectedTrip() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QTableWidget* grid = w->str_grid;
        const auto departures = [grid] {
            QStringList found;
            for (int r = 0; r < grid->rowCount(); ++r)
                found << grid->item(r, 0)->text() + " " + grid->item(r, 1)->text() + " " + grid->item(r, 6)->text();
            return found;
        };
        const QString totals = u("Spolu: 2.00 km");
        const QStringList four = {"15/03/2009 08:00 0.60", "15/03/2009 09:00 0.10", "15/03/2009 10:00 0.80",
                                  "16/03/2009  0.50"};
        QCOMPARE(departures(), four);
        QVERIFY(!w->btn_zlucit->isEnabled());  // no trip chosen yet

        // No reason: the window asks for it and nothing changes.
        grid->setCurrentCell(0, 0);
        QVERIFY(w->btn_zlucit->isEnabled());
        w->btn_zlucit->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning),
                 QStringList({u("Zlúčenie alebo rozdelenie jázd je oprava: zapíšte jej dôvod do poľa „Dôvod opravy“.")}));
        QCOMPARE(departures(), four);

        // Asked, and answered no.
        w->edt_dovod->setText(u("zastávka na čerpacej stanici"));
        j.h.desktop.answer_boxes({QMessageBox::No});
        w->btn_zlucit->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Question),
                 QStringList({u("Zlúčiť jazdu 15/03/2009 08:00 (Bratislava - Vinosady) s nasledujúcou jazdou jej "
                                "dňa?\nDôvod: zastávka na čerpacej stanici")}));
        QCOMPARE(departures(), four);

        j.h.desktop.answer_boxes({QMessageBox::Yes});
        w->btn_zlucit->click();
        QCOMPARE(departures(), QStringList({"15/03/2009 08:00 0.70", "15/03/2009 10:00 0.80", "16/03/2009  0.50"}));
        QVERIFY(w->lbl_spolu->text().startsWith(totals));
        QCOMPARE(w->lbl_stav->text(), u("Jazdy zlúčené: 15/03/2009 08:00 (Bratislava - Vinosady)"));
        QCOMPARE(grid->currentRow(), 0);

        // The day's last trip has no next one: refused in the screen's language.
        j.h.main->activate_language(tripdesk::app::kEnglish);
        grid->setCurrentCell(1, 0);
        j.h.desktop.answer_boxes({QMessageBox::Yes});
        w->btn_zlucit->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning),
                 QStringList({"The trip from record no. 7 is the last trip of 2009-03-15: there is nothing to merge it "
                              "with"}));
        QCOMPARE(grid->rowCount(), 3);
        j.h.main->activate_language(tripdesk::app::kSlovak);
        w->close();

        // Read again: merged; then split where the second trip began.
        w = j.open();
        QVERIFY(w);
        QCOMPARE(departures(), QStringList({"15/03/2009 08:00 0.70", "15/03/2009 10:00 0.80", "16/03/2009  0.50"}));
        grid = w->str_grid;
        grid->setCurrentCell(0, 0);
        QCOMPARE(w->spn_zaznam->minimum(), 3);
        QCOMPARE(w->spn_zaznam->maximum(), 6);  // before the next trip of the day file, at record 7
        w->spn_zaznam->setValue(5);
        w->edt_dovod->setText(u("dve jazdy"));
        j.h.desktop.answer_boxes({QMessageBox::Yes});
        w->btn_rozdelit->click();
        QCOMPARE(j.h.desktop.texts(QMessageBox::Question),
                 QStringList({u("Rozdeliť jazdu 15/03/2009 08:00 (Bratislava - pri obci Modra (10.0 km SV)) od záznamu č. 5?\nDôvod: dve jazdy")}));
        QCOMPARE(departures(), four);
        QVERIFY(w->lbl_spolu->text().startsWith(totals));
        w->close();
    }

    // Beside the split's record chooser: the chosen record with the local
    // time the new trip would depart at, for the selected trip's records
    // only, in the screen's language; the split then starts the trip there.
    void theSplitsRecordShowsWhereTheNewTripDeparts() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QTableWidget* grid = w->str_grid;
        struct Choice {
            int row;
            int record;
            const char* shown;
        };
        const Choice choices[] = {
            {0, 3, "záznam 3 – 08:05:00"},
            {0, 4, "záznam 4 – 08:10:00"},
            {2, 8, "záznam 8 – 10:10:00"},  // the private trip from record 7
            {3, 2, "záznam 2 – bez platnej polohy do konca jazdy"},  // the 16th's broken times
            {3, 5, "záznam 5 – bez platnej polohy do konca jazdy"},
        };
        for (const Choice& c : choices) {
            grid->setCurrentCell(c.row, 0);
            w->spn_zaznam->setValue(c.record);
            QCOMPARE(w->spn_zaznam->value(), c.record);
            QCOMPARE(w->lbl_zaznam_cas->text(), u(c.shown));
            QVERIFY(w->btn_rozdelit->isEnabled());
        }
        // Only the trip's own records: the first trip ends before record 5.
        grid->setCurrentCell(0, 0);
        QCOMPARE(w->spn_zaznam->minimum(), 3);
        QCOMPARE(w->spn_zaznam->maximum(), 4);
        grid->setCurrentCell(2, 0);
        QCOMPARE(w->spn_zaznam->minimum(), 8);
        QCOMPARE(w->spn_zaznam->maximum(), 8);  // the day's last trip ends with the file
        j.h.main->activate_language(tripdesk::app::kEnglish);
        grid->setCurrentCell(2, 0);  // the grid filled again in the new language
        QCOMPARE(w->lbl_zaznam_cas->text(), QString("record 8 – 10:10:00"));
        j.h.main->activate_language(tripdesk::app::kSlovak);

        // Split at record 4: the new trip departs at 08:10, as the chooser said.
        grid->setCurrentCell(0, 0);
        w->spn_zaznam->setValue(4);
        QCOMPARE(w->lbl_zaznam_cas->text(), u("záznam 4 – 08:10:00"));
        w->edt_dovod->setText(u("dve jazdy"));
        j.h.desktop.answer_boxes({QMessageBox::Yes});
        w->btn_rozdelit->click();
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(row(grid, 1).mid(0, 3), QStringList({"15/03/2009", "08:10", "08:10"}));
        QCOMPARE(grid->item(1, 6)->text(), QString("0.30"));
        // The first trip's records now end before record 4: the chooser has only record 3.
        grid->setCurrentCell(1, 0);
        grid->setCurrentCell(0, 0);
        QCOMPARE(w->spn_zaznam->maximum(), 3);
        QCOMPARE(w->lbl_zaznam_cas->text(), u("záznam 3 – 08:05:00"));
        // The new trip has a single record: nowhere to split it.
        grid->setCurrentCell(1, 0);
        QVERIFY(!w->btn_rozdelit->isEnabled());
        QCOMPARE(w->lbl_zaznam_cas->text(), u("jazda nemá po prvom zázname ďalší: nie je ju kde rozdeliť"));
        w->close();
    }

    // JournalWorkHours not of its form: the window shows the journal and
    // says why no suggestion could be made.
    void unreadableWorkHoursAreNamedInsteadOfSuggestions() {
        JournalHarness j;
        j.h.main->settings().frm_setexp.JournalWorkHours = "Po-Pi 7-18";
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        QCOMPARE(w->str_grid->rowCount(), 4);
        QCOMPARE(w->str_grid->item(0, 10)->text(), u("služobná"));
        QVERIFY(!w->str_grid->item(0, 10)->font().italic());
        QVERIFY2(w->lbl_navrhy->text().contains("JournalWorkHours"), qPrintable(w->lbl_navrhy->text()));
        QVERIFY(!w->lbl_navrhy->isHidden());
        w->close();
    }

    // The tab "Miesta": a trip's start added as home with one click names
    // the trip's start at once; adding it again under the trip's own name is
    // refused; a frequent place of a longer period is offered with the name
    // of its nearest trip end and added as work; removing a place brings the
    // town's name back. Every change is in the database.
    void thePlacesTabAddsFromTripsAndFrequentPlacesAndRemoves() {
        JournalHarness j;
        Tfrm_dennik* w = j.open();
        QVERIFY(w);
        JournalPlacesTab* places = w->tab_miesta;
        QCOMPARE(w->tab_dennik->tabText(2), QString("Miesta"));
        QCOMPARE(places->tbl_miesta->rowCount(), 0);
        QCOMPARE(places->tbl_caste->rowCount(), 0);  // no end is visited three times on 15 and 16 March
        QVERIFY(!places->btn_caste->isEnabled());
        QVERIFY(!places->btn_zaciatok->isEnabled());  // no trip selected yet

        w->str_grid->setCurrentCell(0, 0);
        QCOMPARE(places->lbl_jazda->text(), u("Vybraná jazda: 15/03/2009 08:00, Bratislava - Vinosady"));
        places->edt_nazov->setText("Domov");
        places->cmb_druh->setCurrentIndex(1);
        places->btn_zaciatok->click();
        QCOMPARE(places->tbl_miesta->rowCount(), 1);
        QCOMPARE(places->tbl_miesta->item(0, 0)->text(), QString("Domov"));
        QCOMPARE(places->tbl_miesta->item(0, 1)->text(), QString("domov"));
        QCOMPARE(places->tbl_miesta->item(0, 3)->text(), QString("300"));
        QCOMPARE(w->str_grid->item(0, 3)->text(), QString("Domov"));
        QVERIFY(places->edt_nazov->text().isEmpty());

        w->str_grid->setCurrentCell(0, 0);
        places->btn_zaciatok->click();  // no name given: the trip's start text, which is "Domov" now
        QCOMPARE(j.h.desktop.texts(QMessageBox::Warning), QStringList({u("Miesto \"Domov\" už existuje.")}));
        QCOMPARE(places->tbl_miesta->rowCount(), 1);

        w->dte_od->setDate(QDate(2009, 3, 10));
        w->dte_do->setDate(QDate(2009, 3, 17));
        w->btn_obdobie->click();
        QCOMPARE(places->tbl_caste->rowCount(), 1);  // X: the trips of 10 and 17 March and two of the 15th
        QCOMPARE(places->offered().at(0).visits, 6);
        QCOMPARE(places->tbl_caste->item(0, 2)->text(), QString("Vinosady"));
        places->tbl_caste->setCurrentCell(0, 0);
        places->cmb_druh->setCurrentIndex(2);
        places->cmb_kategoria->setCurrentIndex(1);
        places->edt_partner->setText(u("Alfa s.r.o."));
        places->btn_caste->click();
        QCOMPARE(places->tbl_caste->rowCount(), 0);
        QCOMPARE(places->tbl_miesta->rowCount(), 2);
        {
            const auto stored = store::journal_places(j.database().db());
            QCOMPARE(stored.size(), size_t(2));
            QCOMPARE(stored[0].kind, store::PlaceKind::home);
            QCOMPARE(stored[1].name, std::string("Vinosady"));
            QCOMPARE(stored[1].kind, store::PlaceKind::work);
            QCOMPARE(stored[1].category, std::optional(store::TripCategory::business));
            QCOMPARE(stored[1].partner, std::string("Alfa s.r.o."));
            QVERIFY(tripdesk::ground_distance_m({stored[1].lat, stored[1].lon},
                                                {tripdesk::testing::kXLat, tripdesk::testing::kXLon}) < 1.0);
        }

        j.h.main->activate_language(tripdesk::app::kEnglish);
        QCOMPARE(w->tab_dennik->tabText(2), QString("Places"));
        QCOMPARE(places->tbl_miesta->horizontalHeaderItem(1)->text(), QString("Kind of place"));
        QCOMPARE(places->tbl_miesta->item(1, 1)->text(), QString("work"));
        QCOMPARE(places->tbl_miesta->item(1, 4)->text(), QString("business"));
        QCOMPARE(places->cmb_kategoria->itemText(0), QString("no defaults"));
        QCOMPARE(places->btn_odstranit->text(), QString("Remove the selected place"));
        j.h.main->activate_language(tripdesk::app::kSlovak);

        places->tbl_miesta->setCurrentCell(0, 0);
        places->btn_odstranit->click();
        QCOMPARE(places->tbl_miesta->rowCount(), 1);
        QCOMPARE(store::journal_places(j.database().db()).size(), size_t(1));
        w->close();
    }
};

QTEST_MAIN(DennikWindowTest)
#include "frm_dennik_test.moc"
