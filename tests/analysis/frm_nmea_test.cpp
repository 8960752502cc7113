// The record analysis window on the first selected day of the trip grid.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include "analysis/ui/frm_nmea.h"
#include "support/export_window_harness.h"
#include "support/grid_texts_fit.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using tripdesk::read_whole_file;
using tripdesk::testing::ExportWindowHarness;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;

// Each test builds a main window through ExportWindowHarness, writes day files into its card
// folder, selects grid rows and opens Tfrm_nmea, which shows the first selected day.
class NmeaWindowTest : public QObject {
    Q_OBJECT

    static void write_day(const std::string& path, int records) {
        // Record i is at 10:00:i with 3 + i satellites and speed 10·i, all at one place with the
        // same key word; for three records the speeds 0, 10 and 20 give the maximum 20 and the
        // average 10 checked below.
        DayFileWriter w(tripdesk::track::kMarkerWithKey);
        for (int i = 0; i < records; ++i)
            w.add(fix(15, 3, 2009).time(10, 0, i).sats(3 + i).speed(10 * i).lon(17.25f).lat(48.5f), 0x04030201);
        w.save(path);
    }

private slots:
    void showsTheFirstSelectedDay() {
        ExportWindowHarness h;
        // Written with a lower-case extension, yet found for the grid's "150309.GPS" row, as the
        // three counted records show.
        write_day(h.card + "150309.gps", 3);
        write_day(h.card + "160309.GPS", 1);
        h.set_grid({{"150309.GPS", "0.00 km"}, {"160309.GPS", "0.00 km"}});
        // Both rows are selected; only row 0 is shown.
        h.select_rows(0, 1);
        auto* w = h.main->form<Tfrm_nmea>();
        QVERIFY(w);
        w->show();
        QCOMPARE(w->lbl_nazov->text(), QString::fromUtf8("150309.GPS (3 zápisov)"));
        QCOMPARE(w->lbl_vypsg->text(), QString::fromUtf8("1 výpadkov"));
        QCOMPARE(w->lbl_rychl->text(), QString("20 (10) km/h"));
        auto* model = w->str_grid->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->headerData(13, Qt::Horizontal).toString(), QString("Longtitude"));
        // Column 2 is the time: record 2 is at 10:00:02.
        QCOMPARE(model->index(2, 2).data().toString(), QString("10:00:02"));
        // Column 14 lists the key word 0x04030201 low byte first.
        QCOMPARE(model->index(0, 14).data().toString(), QString("01020304"));
        const auto widths = tripdesk::analysis::column_widths(w->str_grid->width());
        // At this size the columns take the proportional widths that column_widths gives for the
        // grid's width.
        QCOMPARE(w->str_grid->columnWidth(12), widths[12]);
        w->close();
    }

    // The figures and the place search's texts follow the language, at once.
    void figuresInTheProgramsLanguage() {
        ExportWindowHarness h;
        write_day(h.card + "150309.GPS", 3);
        // A header-only day file: no records.
        write_day(h.card + "160309.GPS", 0);
        h.set_grid({{"150309.GPS", "0.00 km"}, {"160309.GPS", "0.00 km"}});
        h.select_rows(0, 0);
        auto* w = h.main->form<Tfrm_nmea>();
        w->show();
        // The open window is relabelled without being reopened.
        h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(w->lbl_nazov->text(), QString::fromUtf8("150309.GPS (3 Einträge)"));
        QCOMPARE(w->lbl_vypsg->text(), QString::fromUtf8("1 Ausfälle"));
        // Only the end is fixed here: satellites 3, 4 and 5 average 4.
        QVERIFY(w->lbl_hodsg->text().endsWith(" % (4 Satelliten)"));
        QCOMPARE(w->lbl_rychl->text(), QString("20 (10) km/h"));
        h.main->activate_language(tripdesk::app::kCzech);
        QCOMPARE(w->lbl_nazov->text(), QString::fromUtf8("150309.GPS (3 zápisů)"));
        w->close();

        h.main->activate_language(tripdesk::app::kEnglish);
        // The same window, shown again, now takes the header-only second day, so the search has no
        // records.
        h.select_rows(1, 1);
        w->show();
        w->img_hladaj->click();
        QCOMPARE(w->pnl_mesto->text(), QString("Error !!! No tracklog loaded ..."));
        h.main->activate_language(tripdesk::app::kGerman);
        // Clicked again after the switch, the search reports its error in German.
        w->img_hladaj->click();
        QCOMPARE(w->pnl_mesto->text(), QString("Fehler !!! Keine Aufzeichnung geladen ..."));
        w->close();
    }

    void columnsFitTheirLongestCellsWhereTheGridIsNarrow() {
        ExportWindowHarness h;
        DayFileWriter day(tripdesk::track::kMarkerWithKey);
        // One record at the extremes this test writes: 12 satellites, speed 250, the largest trian
        // and altitude, negative coordinates with six decimals and key 0xFFFFFFFF, so its cells
        // are long.
        day.add(fix(15, 3, 2009).time(10, 0, 0).sats(12).speed(250).trian(262143).alt(16383).lon(-122.419416f).lat(-33.868820f),
                0xFFFFFFFF);
        day.save(h.card + "150309.GPS");
        h.set_grid({{"150309.GPS", "0.00 km"}});
        h.select_rows(0, 0);
        auto* w = h.main->form<Tfrm_nmea>();
        w->show();
        w->resize(480, 400);  // far below what the proportional rule needs
        // Lets the resize and the grid's layout run before the widths are read.
        QApplication::processEvents();
        // At 480 px every column must still show its longest cell whole.
        for (int c = 0; c < w->str_grid->model()->columnCount(); ++c)
            QVERIFY2(tripdesk::testing::column_shows_its_texts_whole(*w->str_grid, c), qPrintable(QString::number(c)));
        w->resize(1600, 600);  // room enough: the proportional rule again
        QApplication::processEvents();
        // The widths are taken from the grid's width after the resize.
        const auto widths = tripdesk::analysis::column_widths(w->str_grid->width());
        for (int c = 0; c < w->str_grid->model()->columnCount(); ++c)
            QCOMPARE(w->str_grid->columnWidth(c), widths[static_cast<size_t>(c)]);
        w->close();
    }

    void savesBothFormsUnderTheChosenName() {
        ExportWindowHarness h;
        write_day(h.card + "150309.GPS", 2);
        h.set_grid({{"150309.GPS", "0.00 km"}});
        h.select_rows(0, 0);
        // This text becomes the vehicle part of the proposed name det_BA-123AB_150309.CSV.
        h.main->vyp_inf[0]->setText("BA-123AB");
        h.main->settings().frm_setexp.OutputDirHTML = h.scratch.folder("html");
        // DatumDel and CisloDel give the date 15.03.2009 in the CSV and the comma in 17,250000 in
        // the text list.
        h.main->settings().frm_main.DatumDel = ".";
        h.main->settings().frm_main.CisloDel = ",";
        auto* w = h.main->form<Tfrm_nmea>();
        w->show();
        // The dialog's answer has no extension; the saved file is a.CSV.
        h.desktop.next_file = QString::fromStdString(h.scratch.file("html/a"));
        w->btn_save->click();
        QCOMPARE(h.desktop.file_dialogs.back().proposed_name, QString("det_BA-123AB_150309.CSV"));
        QCOMPARE(h.desktop.file_dialogs.back().filter, QString::fromUtf8("Textové hodnoty s oddeľovačom (*.CSV)|*.CSV"));
        const std::string csv = read_whole_file(h.scratch.file("html/a.CSV"));
        // Two records give two lines.
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 2L);
        QVERIFY(csv.rfind("00001;15.03.2009;10:00:00;", 0) == 0);
        h.desktop.next_file = QString::fromStdString(h.scratch.file("html/b.txt"));
        // This is the text list: b.txt still gets .CSV appended.
        w->btn_save1->click();
        QVERIFY(read_whole_file(h.scratch.file("html/b.txt.CSV")).find("17,250000") != std::string::npos);
        w->close();
    }

    void placeSearchTexts() {
        ExportWindowHarness h;
        write_day(h.card + "150309.GPS", 1);
        write_day(h.card + "160309.GPS", 0);
        h.set_grid({{"150309.GPS", "0.00 km"}, {"160309.GPS", "0.00 km"}});
        // The place map is looked for beside this folder, in nowhere/KJ_KLM, which does not exist.
        h.main->settings().frm_setexp.OutputDirKJ = h.scratch.file("nowhere/KJ_GPS");
        auto* w = h.main->form<Tfrm_nmea>();

        h.select_rows(1, 1);  // a header-only file
        w->show();
        w->img_hladaj->click();
        QCOMPARE(w->pnl_mesto->text(), QString("Error !!! No tracklog loaded ..."));
        w->close();

        // One record: the search runs; the missing place map is said in the
        // program's language with where it was looked for, and the search's
        // status goes when it ends.
        h.select_rows(0, 0);
        w->show();
        // KJ_GPS is replaced by its sibling KJ_KLM.
        const QString map = QString::fromStdString(h.scratch.file("nowhere/KJ_KLM/MISTA.MAP"));
        w->img_hladaj->click();
        // The status panel is empty once the search has ended.
        QCOMPARE(w->pnl_mesto->text(), QString());
        // The only critical message so far is in Slovak, the default language, and it names the
        // full path.
        QCOMPARE(h.desktop.texts(QMessageBox::Critical),
                 QStringList({QString::fromUtf8("Katalóg miest sa nenašiel: hľadaný bol súbor \"%1\".").arg(map)}));
        h.main->activate_language(tripdesk::app::kEnglish);
        // After the switch, a new search reports in English; only the last message is checked.
        w->img_hladaj->click();
        QCOMPARE(w->pnl_mesto->text(), QString());
        QCOMPARE(h.desktop.texts(QMessageBox::Critical).last(),
                 QString("The place catalogue was not found: looked for the file \"%1\".").arg(map));
        w->close();
    }

    void aMissingDayFileShowsNone() {
        ExportWindowHarness h;
        // No day file is written: the grid names one that the card lacks.
        h.set_grid({{"150309.GPS", "0.00 km"}});
        h.select_rows(0, 0);
        auto* w = h.main->form<Tfrm_nmea>();
        w->show();
        QCOMPARE(w->lbl_nazov->text(), QString("[none]"));
        // The grid keeps one empty row rather than none.
        QCOMPARE(w->str_grid->model()->rowCount(), 1);
        QVERIFY(w->str_grid->model()->index(0, 0).data().toString().isEmpty());
        w->close();
    }
};

// Runs the private slots in order under a created QApplication; the moc include supplies the
// meta-object code for a Q_OBJECT class defined in this .cpp.
QTEST_MAIN(NmeaWindowTest)
#include "frm_nmea_test.moc"
