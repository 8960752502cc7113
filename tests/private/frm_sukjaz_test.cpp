// The private-trip window over an EEPROM.BIN on the current drive.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include "private/ui/frm_sukjaz.h"
#include "support/export_window_harness.h"
#include "support/files.h"
#include "support/grid_texts_fit.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using tripdesk::testing::ExportWindowHarness;
using tripdesk::testing::words;
using tripdesk::testing::write_file;
using tripdesk::track::encode_time;

namespace {

// Header, a private trip of 12.5 km, a business trip of 0 km, a private trip of 2.6 km.
std::string three_trips() {
    // Ten words, so the window reports 40 bytes: a header word, then three entries of kind, time
    // and length. 0x00ABCD10 reads as business with key CDAB00, and 125000 and 26000 are 12.5 and
    // 2.6 km.
    return words({0, 11, encode_time(7, 3, 15, 8, 0, 0), 125000, 0x00ABCD10, encode_time(7, 3, 15, 9, 0, 0), 0, 11,
                  encode_time(7, 3, 16, 10, 30, 0), 26000});
}

// Reads one column top to bottom. A missing cell gives an empty string, so the list still has one
// string per row.
QStringList column(QTableWidget* grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells;
}

}  // namespace

class SukjazWindowTest : public QObject {
    Q_OBJECT

private slots:
    // chk_opt1 hides business trips and chk_opt2 zero-length ones. Both are set before show(), and
    // the first listing already follows them.
    void listsTheTripsWithTotalsAndFilters() {
        ExportWindowHarness h;
        write_file(h.scratch.file("card/eeprom.bin"), three_trips());  // found in any letter case
        auto* w = h.main->form<Tfrm_sukjaz>();
        QVERIFY(w);
        w->chk_opt1->setChecked(false);
        w->chk_opt2->setChecked(true);
        w->show();
        QCOMPARE(w->lbl_subor->text(), QString::fromUtf8("Záznamy z EEPROM.BIN (40 bytes):"));
        QCOMPARE(w->lbl_obdobie->text(), QString("15/03/09 - 16/03/09"));
        // Totals cover every entry whatever the filters. The private total is 12.5 + 2.6 km, and
        // the business trip adds 0.
        QCOMPARE(w->lbl_celkom->text(), QString("15.1 km"));
        QCOMPARE(w->lbl_sukrom->text(), QString("15.1 km"));
        QVERIFY(w->btn_export->isEnabled());
        // The 09:00 business trip of 0 km is hidden by chk_opt2.
        QCOMPARE(column(w->str_grid, 1), QStringList({"08:00:00", "10:30:00"}));
        QCOMPARE(w->str_grid->horizontalHeaderItem(3)->text(), QString::fromUtf8("Druh jazdy:"));
        QVERIFY(w->str_grid->columnWidth(3) >= 77);  // the designed width, or what the text needs
        for (int c = 0; c < w->str_grid->columnCount(); ++c)
            QVERIFY2(tripdesk::testing::column_shows_its_texts_whole(*w->str_grid, c), qPrintable(QString::number(c)));

        // A click both refills the grid and writes the box's state into the settings.
        w->chk_opt2->click();  // zero-length trips shown again, and stored
        QCOMPARE(h.main->settings().frm_sukjaz.Nenulove, false);
        QCOMPARE(column(w->str_grid, 2), QStringList({"000000", "CDAB00", "000000"}));
        w->chk_opt1->click();
        QCOMPARE(h.main->settings().frm_sukjaz.SukrOnly, true);
        QCOMPARE(column(w->str_grid, 3), QStringList({QString::fromUtf8("súkromná"), QString::fromUtf8("súkromná")}));
        w->close();
    }

    // The kind of trip follows the language; the copied list keeps the
    // program's own words.
    void theKindOfTripInTheProgramsLanguage() {
        ExportWindowHarness h;
        write_file(h.scratch.file("card/EEPROM.BIN"), three_trips());
        auto* w = h.main->form<Tfrm_sukjaz>();
        w->chk_opt1->setChecked(false);
        w->chk_opt2->setChecked(false);
        w->show();
        // Switching the language relabels the listed rows while the window stays open.
        h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(column(w->str_grid, 3), QStringList({"privat", "dienstlich", "privat"}));
        h.main->activate_language(tripdesk::app::kCzech);
        QCOMPARE(column(w->str_grid, 3), QStringList({QString::fromUtf8("soukromá"), QString::fromUtf8("služební"),
                                                      QString::fromUtf8("soukromá")}));
        // The copied list keeps the Slovak kind words while the grid shows Czech.
        w->str_gridDblClick();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QString::fromUtf8("CDAB00 služobná 0.0 km")));
        w->close();
    }

    void doubleClickCopiesTheWholeList() {
        ExportWindowHarness h;
        write_file(h.scratch.file("card/EEPROM.BIN"), three_trips());
        auto* w = h.main->form<Tfrm_sukjaz>();
        // The private-only filter is on, yet the copy below holds all three lines.
        w->chk_opt1->setChecked(true);
        w->show();
        w->str_gridDblClick();
        QCOMPARE(h.desktop.texts(QMessageBox::Information).back(), QString::fromUtf8("Zoznam bol skopírovaný do schránky !!!"));
        QCOMPARE(QGuiApplication::clipboard()->text().count("\r\n"), 3);
        QVERIFY(QGuiApplication::clipboard()->text().contains(QString::fromUtf8("CDAB00 služobná 0.0 km")));
        w->close();
    }

    void exportsThePrivateTripsUnderTheChosenName() {
        ExportWindowHarness h;
        write_file(h.scratch.file("card/EEPROM.BIN"), three_trips());
        // The text of vyp_inf[0] names the proposed file and heads the logbook.
        h.main->vyp_inf[0]->setText("BA-123AB");
        h.main->settings().frm_setexp.OutputDirKJ = h.scratch.folder("kj");
        auto* w = h.main->form<Tfrm_sukjaz>();
        w->show();
        h.desktop.next_file = QString::fromStdString(h.scratch.file("kj/private.log"));
        w->btn_export->click();
        QCOMPARE(h.desktop.file_dialogs.back().proposed_name, QString("BA-123AB (sukromne).TXT"));
        const std::string text = tripdesk::read_whole_file(h.scratch.file("kj/private.log"));
        // Six line ends: two header lines, then a start and an end line for each of the two
        // private trips.
        QCOMPARE(std::count(text.begin(), text.end(), '\n'), 6L);
        // The first trip's end line carries the 09:00 time of the business entry after it.
        QVERIFY(text.find("    1 01 20cf  2 15  9  0  0  109") != std::string::npos);

        h.desktop.next_file.clear();  // cancelled: nothing more written
        w->btn_export->click();
        QCOMPARE(tripdesk::testing::folder_entries(h.scratch.file("kj")),
                 std::vector<std::string>{"private.log"});
        w->close();
    }

    void aMissingFileDisablesTheExport() {
        ExportWindowHarness h;
        auto* w = h.main->form<Tfrm_sukjaz>();
        w->show();
        // The label is the card folder followed directly by the message.
        QCOMPARE(w->lbl_subor->text(),
                 QString::fromStdString(h.card) + QString::fromUtf8("EEPROM.BIN - súbor nebol nenájdený !!!"));
        QVERIFY(!w->btn_export->isEnabled());
        QCOMPARE(w->lbl_celkom->text(), QString("0.0 km"));
        // Without a file the grid keeps one row and the totals read zero.
        QCOMPARE(w->str_grid->rowCount(), 1);
        w->close();
    }
};

QTEST_MAIN(SukjazWindowTest)
#include "frm_sukjaz_test.moc"
