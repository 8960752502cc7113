// The card on screen: drive list, volume data, the scan into the trip grid,
// totals, selection, calendar and the clock's drive check, with temporary
// folders presented as drives.
#include "app/volumes.h"
#include "common/atomic_file.h"
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>

#include "app/ui/card_view.h"
#include "app/ui/speed_chart_view.h"
#include "fake_volumes.h"
#include "support/main_window_harness.h"
#include "ui/job_runner.h"
#include "ui/shell.h"

using tripdesk::testing::FakeVolumes;
using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::TempFolder;
using tripdesk::testing::choose;

namespace {

// A day file whose records step the given distances (tenths of a metre).
void write_day(const TempFolder& card, const std::string& name, std::initializer_list<int> steps, int speed = 50,
               bool priv = false) {
    // The kMarkerWithKey variant is written; records are dated 1/3/2009 whatever the file name,
    // which alone gives the grid date.
    tripdesk::track::DayFileWriter f(tripdesk::track::kMarkerWithKey);
    // Record times start at 08:00:00 and advance one second per step, so each record of a file has
    // its own time.
    int second = 0;
    for (int s : steps) f.add(tripdesk::track::fix(1, 3, 2009).time(8, 0, second++).speed(speed).trian(s).priv(priv), 1);
    f.save(card.file(name));
}

// volumes, card and h are declared in this order, so the harness is built after the FakeVolumes it
// is given and destroyed before the card folder goes away.
struct Screen {
    // ini, when given, is settings text handed to MainWindowHarness together with the shared
    // FakeVolumes.
    explicit Screen(const char* ini = nullptr) : volumes(std::make_shared<FakeVolumes>()), h(ini, volumes) {}

    // Shows the window with the card as its first drive.
    void show_with_card(std::optional<tripdesk::app::VolumeInfo> info = FakeVolumes::card("BA-123AB")) {
        // Passing std::nullopt registers the folder with no volume information, which the window
        // treats as an unreadable drive.
        volumes->add(card.path(), std::move(info));
        h.show();
    }
    // A single date selects one day: an invalid last date is replaced by first.
    void on_calendar(QDate first, QDate last = {}) { h.main->set_calendar_range(first, last.isValid() ? last : first); }
    // Clicks the drive-list entry as the user does.
    void click_drive(int row) {
        QListWidget* list = h.main->lst_drvzozn;
        // Clicking the item's centre in the viewport sends a real mouse event, so the list's own
        // click handling decides what is scanned, not just setCurrentRow.
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QString cell(int row, int col) const {
        const QTableWidgetItem* item = h.main->str_grid->item(row, col);
        // Missing items read as empty text, so the blank row can be checked cell by cell.
        return item ? item->text() : QString();
    }
    // Looks up a label by object name, such as lbl_prejd0 or lbl_pocjaz.
    QString label(const char* name) const { return h.main->findChild<QLabel*>(name)->text(); }
    QStringList volume_texts() const {
        QStringList out;
        for (QLabel* l : h.main->vyp_inf) out << l->text();
        return out;
    }
    void click_row(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTableWidget* grid = h.main->str_grid;
        // Column 1 holds the file name; clicking there selects the row as a user would.
        const QRect rect = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
    // The state after a scan: the inputs the scan disables are enabled again, the grid is shown
    // and the loading panel is hidden.
    bool window_usable() const {
        return h.main->lst_drvzozn->isEnabled() && h.main->cal_month->isEnabled() && h.main->str_grid->isVisible() &&
               !h.main->pnl_loads->isVisible();
    }

    std::shared_ptr<FakeVolumes> volumes;
    TempFolder card;
    MainWindowHarness h;
};

}  // namespace

// Each private slot is one test, and each builds its own Screen with a fresh card folder.
class CardScreenTest : public QObject {
    Q_OBJECT

private slots:
    void drive_list_offers_the_drives_and_the_image_last() {
        Screen s;
        // Entries appear in the order added, each prefixed by its kind of drive; the image entry
        // comes last and reads [NONE] while no image is open.
        s.volumes->add("/media/jan/Card", FakeVolumes::card("X"));
        s.volumes->add("/mnt/nas", FakeVolumes::card(""), tripdesk::app::VolumeKind::network);
        s.h.show();
        QListWidget* list = s.h.main->lst_drvzozn;
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("- vymeniteľný disk:  [/media/jan/Card]"));
        QCOMPARE(list->item(1)->text(), QString("- sieťový disk:  [/mnt/nas]"));
        QCOMPARE(list->item(2)->text(), QString("- virtuálny disk:  [NONE]"));
        // The image entry starts as the current row without triggering a scan.
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(s.h.main->current_drive(), std::string());  // nothing is scanned at start
        // A language change relabels the entries.
        s.h.main->activate_language(tripdesk::app::kEnglish);
        QCOMPARE(list->item(1)->text(), QString("- network drive:  [/mnt/nas]"));
        QCOMPARE(list->item(2)->text(), QString("- virtual drive:   [NONE]"));
    }

    void empty_card_shows_one_empty_row_and_zero_totals() {
        Screen s;
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        QCOMPARE(s.h.main->current_drive(), s.card.path());
        // These are the volume texts FakeVolumes::card supplies for the label BA-123AB.
        QCOMPARE(s.volume_texts(), QStringList({"BA-123AB", "1.50 GB", "1.95 GB", "439041101", "FAT"}));
        QTableWidget* grid = s.h.main->str_grid;
        // An empty scan leaves one blank row rather than none.
        QCOMPARE(grid->rowCount(), 1);
        for (int col = 0; col < 6; ++col) QCOMPARE(s.cell(0, col), QString());
        QCOMPARE(s.label("lbl_prejd0"), QString("0.0 km"));
        QCOMPARE(s.label("lbl_prejd1"), QString("0.0 km"));
        QCOMPARE(s.label("lbl_prejd2"), QString("0.0 km"));
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 0 (vybraných: 0)"));
        // The empty row is not a day: it is not shown selected.
        QVERIFY(!grid->selectionModel()->hasSelection());
        // With no day analysed, the status still shows the drive line.
        QCOMPARE(s.h.main->status_text(2), QString(" - písmeno vybranej jednotky: \"%1\"  ").arg(QString::fromStdString(s.card.path())));
        QVERIFY(s.window_usable());
        // With no day selected, the selection name is empty.
        QCOMPARE(s.h.main->VratNazovVyb(true), std::string());
    }

    void rows_totals_notes_and_the_selected_distance() {
        // IgnoreSluz=0 makes private trips count in the private total lbl_prejd2.
        Screen s("[FRM_SETEXP]\nIgnoreSluz=0\n");
        write_day(s.card, "010309.GPS", {60000, 63400}, 87);          // 12.34 km
        write_day(s.card, "050309.GPS", {5000}, 140, true);           // 0.50 km private, too fast
        write_day(s.card, "150309.GPS", {10000, 10000});              // 2.00 km
        write_day(s.card, "010310.GPS", {10000});                     // another year
        tripdesk::write_file_atomically(s.card.file("050309.TXT"), "BA-999ZZ\r\nSlužobná cesta\r\n");
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        // What the window looks like while the scan lets messages run.
        QStringList during;
        QTimer watch;
        // A zero interval fires whenever the event loop runs, which during the click is only when
        // the scan lets messages through; each firing records the window's state.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            Tfrm_main& m = *s.h.main;
            during << QString("list %1 calendar %2 grid %3 panel %4 %5")
                          .arg(m.lst_drvzozn->isEnabled())
                          .arg(m.cal_month->isEnabled())
                          .arg(m.str_grid->isVisible())
                          .arg(m.pnl_loads->isVisible())
                          .arg(m.findChild<QLabel*>("lbl_stav0")->text());
        });
        watch.start();
        s.click_drive(0);
        watch.stop();
        QVERIFY(!during.isEmpty());
        // While the scan runs, the drive list and calendar are disabled, the grid is hidden, the
        // loading panel is shown, and the first status label carries the scan title.
        QCOMPARE(during.front(), QString("list 0 calendar 0 grid 0 panel 1 Prebieha analýza záznamov ..."));
        QVERIFY(s.window_usable());

        QTableWidget* grid = s.h.main->str_grid;
        // Three rows, because the 2010 day lies outside the calendar's year.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(s.cell(0, 0), QString("01/03/09"));
        QCOMPARE(s.cell(0, 1), QString("010309.GPS"));
        QCOMPARE(s.cell(0, 3), QString("12.34 km"));
        QCOMPARE(s.cell(0, 4), QString("87 km/h"));
        QCOMPARE(s.cell(1, 2), QString("BA-999ZZ"));  // the note's first line
        QCOMPARE(s.cell(1, 5), QString("Rýchlosť prekročená!"));
        QCOMPARE(s.cell(2, 0), QString("15/03/09"));
        // 12.34 + 0.50 + 2.00 = 14.84 km, shown with one decimal.
        QCOMPARE(s.label("lbl_prejd0"), QString("14.8 km"));
        QCOMPARE(s.label("lbl_prejd2"), QString("0.5 km"));
        // After a scan the first day is selected and its chart drawn.
        QCOMPARE(s.label("lbl_prejd1"), QString("12.3 km"));
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 1)"));
        const QString first_path = QString::fromStdString(s.card.file("010309.GPS"));
        // The status reports the chart generated for the first row's file, quoted by its full
        // path.
        QCOMPARE(s.h.main->status_text(2), QString(" - generovanie tachografu pre: \"%1\" ... hotovo").arg(first_path));
        const auto chart = [&] { return s.h.main->img_tgrf->pixmap().toImage(); };
        const QImage first_chart = chart();
        QVERIFY(!first_chart.isNull());

        // A click and a shift-click select 01/03 to 05/03: 12.34 + 0.50.
        s.click_row(0);
        QCOMPARE(chart(), first_chart);  // the same day drawn again
        s.click_row(1, Qt::ShiftModifier);
        // 12.34 + 0.50 = 12.84 km, rounded to 12.8.
        QCOMPARE(s.label("lbl_prejd1"), QString("12.8 km"));
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 2)"));
        // true gives the vehicle label with the day range in brackets; false gives only the range
        // in words.
        QCOMPARE(s.h.main->VratNazovVyb(true), std::string("BA-123AB_(01-03-09_05-03-09)"));
        QCOMPARE(s.h.main->VratNazovVyb(false), std::string("od 01-03-09 do 05-03-09"));
        QCOMPARE(s.h.main->selected_rows().size(), size_t(2));

        choose(*s.h.main, "men_selall");
        QCOMPARE(s.label("lbl_prejd1"), QString("14.8 km"));
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 3)"));
        QCOMPARE(chart(), first_chart);  // selecting all keeps the top day's chart
        s.click_row(2);
        QVERIFY(chart() != first_chart);  // the chart of 15/03
        s.click_row(1);
        s.click_row(2, Qt::ShiftModifier);
        choose(*s.h.main, "men_selnon");  // back to the top row of the selection
        QCOMPARE(s.h.main->selected_rows().size(), size_t(1));
        // Row 1 is 050309, so the selected distance drops to its 0.5 km.
        QCOMPARE(s.h.main->selected_rows().front().file_name, std::string("050309.GPS"));
        QCOMPARE(s.label("lbl_prejd1"), QString("0.5 km"));
        QCOMPARE(s.h.main->VratNazovVyb(false), std::string("05-03-09"));
        // Selecting with the keyboard keeps the figures in step.
        s.h.main->str_grid->setFocus();
        // Shift+Down from row 1 adds row 2: 0.50 + 2.00 = 2.5 km.
        QTest::keyClick(s.h.main->str_grid, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(s.label("lbl_prejd1"), QString("2.5 km"));
    }

    void count_line_stays_counted_after_captions_change() {
        Screen s;
        for (const char* day : {"010309.GPS", "020309.GPS", "030309.GPS"}) write_day(s.card, day, {1000});
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        s.click_row(0);
        s.click_row(1, Qt::ShiftModifier);
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 2)"));
        // Opening the program settings applies the captions again.
        choose(*s.h.main, "men_setprg");
        // Both the record count and the selected count survive the captions being applied again.
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 2)"));
        s.h.main->activate_language(tripdesk::app::kEnglish);
        QCOMPARE(s.label("lbl_pocjaz"), QString("Number of records: 3 (selected: 2)"));
        s.h.main->activate_language(tripdesk::app::kCzech);
        // The Czech text puts a space before each colon; the numbers carry over unchanged.
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamů : 3 (vybraných : 2)"));
    }

    void chart_shows_the_top_day_after_every_selection_change() {
        Screen s;
        for (const char* day : {"010309.GPS", "020309.GPS", "030309.GPS", "040309.GPS"}) write_day(s.card, day, {1000});
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        const auto path = [&](const char* day) { return QString::fromStdString(s.card.file(day)); };
        const auto drawn = [&] { return tripdesk::ui::drawn_day_file(*s.h.main->img_tgrf); };
        // After the scan the first row is selected, so its file is the one drawn.
        QCOMPARE(drawn(), path("010309.GPS"));
        QTableWidget* grid = s.h.main->str_grid;
        grid->setFocus();

        // Each move names the step for failure messages, performs it, and gives the file that
        // should then be drawn: that of the top selected row.
        struct Move {
            const char* what;
            std::function<void()> act;
            const char* top_day;
        };
        const Move moves[] = {
            {"arrow down", [&] { QTest::keyClick(grid, Qt::Key_Down); }, "020309.GPS"},
            {"shift+arrow up", [&] { QTest::keyClick(grid, Qt::Key_Up, Qt::ShiftModifier); }, "010309.GPS"},
            {"page down", [&] { QTest::keyClick(grid, Qt::Key_PageDown); }, "040309.GPS"},
            {"select none keeps the top row", [&] { choose(*s.h.main, "men_selnon"); }, "040309.GPS"},
            {"select all", [&] { choose(*s.h.main, "men_selall"); }, "010309.GPS"},
            {"calendar range", [&] {
                 // Of this card's days, only 030309 falls in 3 to 4 March, so it becomes the top
                 // row.
                 s.on_calendar(QDate(2009, 3, 3), QDate(2009, 3, 4));
                 tripdesk::ui::cal_monthClick(*s.h.main);
             }, "030309.GPS"},
            {"ctrl+end", [&] { QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier); }, "040309.GPS"},
        };
        for (const Move& m : moves) {
            m.act();
            // QTRY_VERIFY2 keeps retrying while events run, so a redraw that lands after the
            // action returns is still caught.
            QTRY_VERIFY2(drawn() == path(m.top_day), m.what);
            // The status line names the drawn file's path as well.
            QVERIFY2(s.h.main->status_text(2).contains(path(m.top_day)), m.what);
            // The title band names the day drawn: another day, another band.
            QVERIFY2(!s.h.main->img_tgrf->pixmap().isNull(), m.what);
        }
    }

    void chart_follows_the_strip_size_and_empties_with_the_grid() {
        Screen s;
        write_day(s.card, "010309.GPS", {1000});
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        QLabel* strip = s.h.main->img_tgrf;
        // The chart pixmap is drawn at exactly the strip's size.
        QCOMPARE(strip->pixmap().size(), strip->size());
        const int before = strip->width();
        // Widening the window by 120 pixels widens the strip by the same amount.
        s.h.main->resize(s.h.main->width() + 120, s.h.main->height());
        QCOMPARE(strip->width(), before + 120);
        // Polled until the pixmap catches up with the new strip size.
        QTRY_COMPARE(strip->pixmap().size(), strip->size());
        // The picture is drawn anew at that size: the title band spans it all.
        QCOMPARE(strip->pixmap().toImage().pixelColor(strip->width() - 1, 0), QColor(31, 94, 139));
        QCOMPARE(tripdesk::ui::drawn_day_file(*strip), QString::fromStdString(s.card.file("010309.GPS")));

        // The card loses its day: the next scan shows no chart of it.
        std::filesystem::remove(s.card.file("010309.GPS"));
        // rescan reads the same drive again without a click.
        s.h.main->rescan();
        QCOMPARE(s.h.main->str_grid->rowCount(), 1);
        // With its only day gone, the grid falls back to its blank row and the chart is cleared
        // rather than left showing the deleted day.
        QVERIFY(strip->pixmap().isNull());
        QVERIFY(tripdesk::ui::drawn_day_file(*strip).isEmpty());
    }

    void ignoring_private_trips_shows_no_private_distance() {
        Screen s;  // IgnoreSluz is on by default
        write_day(s.card, "050309.GPS", {5000}, 50, true);
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        // The row still shows the private day's own distance; only the private total leaves it
        // out.
        QCOMPARE(s.cell(0, 3), QString("0.50 km"));
        QCOMPARE(s.label("lbl_prejd2"), QString("0.0 km"));
        // The overall total still counts the private 0.5 km.
        QCOMPARE(s.label("lbl_prejd0"), QString("0.5 km"));
    }

    void a_card_without_label_names_the_selection_no_carid() {
        Screen s;
        write_day(s.card, "051108.GPS", {1000});
        // An empty label shows as NO_CARID in the volume texts, the vehicle label and the
        // selection name.
        s.show_with_card(FakeVolumes::card(""));
        s.on_calendar(QDate(2008, 11, 20));
        s.click_drive(0);
        QCOMPARE(s.volume_texts().front(), QString("NO_CARID"));
        QCOMPARE(s.h.main->vehicle_label(), QString("NO_CARID"));
        // The one listed day, 5 November 2008, gives the name even though the calendar is on the
        // 20th.
        QCOMPARE(s.h.main->VratNazovVyb(true), std::string("NO_CARID_(05-11-08)"));
        QCOMPARE(s.h.main->VratNazovVyb(false), std::string("05-11-08"));
    }

    void an_unreadable_drive_shows_none_and_stays_unscanned() {
        Screen s;
        write_day(s.card, "010309.GPS", {1000});
        // Without volume information every volume text becomes [NONE], and the drive is not
        // scanned.
        s.show_with_card(std::nullopt);
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        QCOMPARE(s.volume_texts(), QStringList({"[NONE]", "[NONE]", "[NONE]", "[NONE]", "[NONE]"}));
        // chopped(1) drops the card path's trailing separator, which is how the status quotes the
        // mount point.
        const QString mount = QString::fromStdString(s.card.path()).chopped(1);
        QCOMPARE(s.h.main->status_text(2), QString(" - jednotka: \"%1\"  nieje dostupná !!!").arg(mount));
        // current_drive stays empty and the grid keeps only its blank row, even though a day file
        // exists.
        QCOMPARE(s.h.main->current_drive(), std::string());
        QCOMPARE(s.h.main->str_grid->rowCount(), 1);
        QCOMPARE(s.cell(0, 1), QString());
        // The drive list stays enabled after the refusal.
        QVERIFY(s.h.main->lst_drvzozn->isEnabled());
    }

    void month_only_probes_the_calendar_month() {
        // ActMonthOnly=1 starts the window with the month-only option on.
        Screen s("[FRM_MAIN]\nActMonthOnly=1\n");
        for (const char* name : {"280209.GPS", "010309.GPS", "310309.GPS", "010409.GPS"}) write_day(s.card, name, {1000});
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 10));
        s.click_drive(0);
        QCOMPARE(s.h.main->str_grid->rowCount(), 2);
        QCOMPARE(s.cell(0, 1), QString("010309.GPS"));
        QCOMPARE(s.cell(1, 1), QString("310309.GPS"));
        // The progress maximum equals the number of probed days: March's 31.
        QCOMPARE(s.h.main->prg_stav->maximum(), 31);
        // The check box scans again: the whole year.
        s.h.main->chk_aktmes->click();
        QCOMPARE(s.h.main->str_grid->rowCount(), 4);
        QCOMPARE(s.h.main->prg_stav->maximum(), 365);
    }

    void calendar_selects_its_range_and_scans_a_new_year() {
        // CalenSelDate and CalenEndDate preset the calendar to 1 March 2009, so the first scan
        // probes 2009.
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-01\nCalenEndDate=2009-03-01\n");
        for (const char* name : {"010309.GPS", "050309.GPS", "150309.GPS"}) write_day(s.card, name, {1000});
        s.show_with_card();
        s.click_drive(0);
        QCOMPARE(s.h.main->str_grid->rowCount(), 3);
        write_day(s.card, "100309.GPS", {1000});  // not listed until the next scan

        // A range selects from the last listed day on or before its first date (row 0 if none)
        // through the last listed day on or before its last date; for 3 to 20 March that is 1
        // March to 15 March, rows 0 to 2.
        const auto select = [&](QDate first, QDate last) {
            s.on_calendar(first, last);
            tripdesk::ui::cal_monthClick(*s.h.main);
            const auto rows = s.h.main->selected_rows();
            return std::make_pair(rows.front().row, rows.back().row);
        };
        // Same year: no scan, the range's rows are selected.
        QCOMPARE(select(QDate(2009, 3, 3), QDate(2009, 3, 20)), std::make_pair(0, 2));
        QCOMPARE(s.h.main->str_grid->rowCount(), 3);
        // No listed day lies in 6 to 14 March; both ends fall back to 5 March, so row 1 alone is
        // selected.
        QCOMPARE(select(QDate(2009, 3, 6), QDate(2009, 3, 14)), std::make_pair(1, 1));
        QCOMPARE(select(QDate(2009, 2, 1), QDate(2009, 2, 27)), std::make_pair(0, 0));  // before every row
        // Every row lies before December, so both ends fall on 15 March, row 2.
        QCOMPARE(select(QDate(2009, 12, 1), QDate(2009, 12, 31)), std::make_pair(2, 2));
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 1)"));
        // Another year scans again; then back in 2009 the new day is listed.
        s.on_calendar(QDate(2010, 1, 5));
        tripdesk::ui::cal_monthClick(*s.h.main);
        QCOMPARE(s.h.main->str_grid->rowCount(), 1);
        // Returning to 2009 scans again and now lists 100309; 10 to 15 March then covers rows 2
        // and 3.
        QCOMPARE(select(QDate(2009, 3, 10), QDate(2009, 3, 15)), std::make_pair(2, 3));
        QCOMPARE(s.h.main->str_grid->rowCount(), 4);
        QCOMPARE(s.h.main->VratNazovVyb(false), std::string("od 10-03-09 do 15-03-09"));
    }

    void month_change_scans_again_only_with_the_month_option() {
        // The month-only option makes a change of month rescan.
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-01\nActMonthOnly=1\n");
        write_day(s.card, "010309.GPS", {1000});
        write_day(s.card, "010409.GPS", {1000});
        s.show_with_card();
        s.click_drive(0);
        QCOMPARE(s.cell(0, 1), QString("010309.GPS"));
        s.on_calendar(QDate(2009, 4, 1));
        // Moving to April with the option on rescans, so the April day is now row 0.
        tripdesk::ui::cal_monthClick(*s.h.main);
        QCOMPARE(s.cell(0, 1), QString("010409.GPS"));
        // setChecked, unlike the click in month_only_probes_the_calendar_month, leaves the grid as
        // it is: row 0 below is still the April day.
        s.h.main->chk_aktmes->setChecked(false);
        s.on_calendar(QDate(2009, 3, 1));
        tripdesk::ui::cal_monthClick(*s.h.main);
        QCOMPARE(s.cell(0, 1), QString("010409.GPS"));  // same year, month option off: no scan
    }

    void a_drive_appearing_refills_the_list_on_the_clock() {
        Screen s;
        s.h.show();
        QListWidget* list = s.h.main->lst_drvzozn;
        // Before any drive exists, only the image entry is listed.
        QCOMPARE(list->count(), 1);
        // No current row, so the refill has to pick one itself.
        list->setCurrentRow(-1);
        s.volumes->add(s.card.path(), FakeVolumes::card("BA-123AB"));
        // The clock's drive check refills the list within three seconds of the drive appearing.
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 2, 3000);
        QCOMPARE(list->item(0)->text(), QString("- vymeniteľný disk:  [%1]").arg(QString::fromStdString(s.card.path()).chopped(1)));
        // After the refill the image entry is current, not the new drive.
        QCOMPARE(list->currentRow(), 1);  // the image entry
        // lst_temp is refilled too and also holds two entries.
        QCOMPARE(s.h.main->lst_temp->count(), 2);
        // Removing every drive is noticed on a later tick, and the list shrinks back to the image
        // entry.
        s.volumes->drives.clear();
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 1, 3000);
    }

    void a_read_error_ends_the_scan_and_leaves_the_window_usable() {
        Screen s;
        write_day(s.card, "010309.GPS", {10000});
        write_day(s.card, "030309.GPS", {10000});
        // Reading this file fails with an I/O error, even for root.
        std::filesystem::create_symlink("/proc/self/mem", s.card.file("020309.GPS"));
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        {
            // answer_boxes({}) returns the record of the message boxes shown, which is read before
            // the block ends.
            auto& boxes = s.h.desktop.answer_boxes({});
            s.click_drive(0);
            // Exactly one warning appears, and it names the file that failed.
            QCOMPARE(boxes.shown.size(), size_t(1));
            QVERIFY2(boxes.shown.front().text.contains("020309.GPS"), qPrintable(boxes.shown.front().text));
            QCOMPARE(boxes.shown.front().icon, QMessageBox::Warning);
        }
        QVERIFY(s.window_usable());
        // The day read before the error stays listed with its distance.
        QCOMPARE(s.h.main->str_grid->rowCount(), 1);
        QCOMPARE(s.cell(0, 1), QString("010309.GPS"));
        // 10000 tenths of a metre is 1.0 km.
        QCOMPARE(s.label("lbl_prejd0"), QString("1.0 km"));
        QVERIFY(s.h.main->status_text(2).contains("020309.GPS"));

        std::filesystem::remove(s.card.file("020309.GPS"));
        // With the bad file removed, a new click lists both days, for 2.0 km.
        s.click_drive(0);
        QCOMPARE(s.h.main->str_grid->rowCount(), 2);
        QCOMPARE(s.label("lbl_prejd0"), QString("2.0 km"));
    }

    // Deleting selected days runs as a job: the window refuses other work
    // meanwhile, every file gets its readability pause, and a cancel between
    // files keeps the files not yet deleted; the card is scanned again.
    void deleting_days_runs_as_a_job_and_a_cancel_keeps_the_rest() {
        // The same run is made once without a cancel and once with one.
        for (const bool cancel : {false, true}) {
            Screen s("[frm_main]\nadministrator=1\n");
            for (const char* name : {"010309.GPS", "020309.GPS", "030309.GPS"}) write_day(s.card, name, {10000});
            s.show_with_card();
            s.on_calendar(QDate(2009, 3, 1), QDate(2009, 3, 31));
            s.click_drive(0);
            QCOMPARE(s.h.main->str_grid->rowCount(), 3);
            // Rows 0 and 1 are selected for deletion; row 2 must survive either way.
            s.click_row(0);
            s.click_row(1, Qt::ShiftModifier);
            bool refused_meanwhile = true;
            // Pauses are counted from here, so earlier pauses do not shift the cancel point.
            const size_t pauses_before = s.h.desktop.pauses.size();
            // Called at each pause of the job; the window state is read through
            // run_on_window_thread, which runs the check on the window thread.
            s.h.desktop.during_pause = [&] {
                tripdesk::ui::run_on_window_thread([&] {
                    refused_meanwhile = refused_meanwhile && s.h.main->shell().job_running() &&
                                        !s.h.main->menu_item("men_zmaz")->isEnabled() &&
                                        !s.h.main->str_grid->isEnabled();
                });
                // On the third pause since the delete began, the cancel run stops the job, which
                // leaves 020309 in place.
                if (cancel && s.h.desktop.pauses.size() - pauses_before == 3) s.h.main->shell().cancel_job();
            };
            // Answers the confirmation box with Yes so the deletion goes ahead.
            s.h.desktop.answer_boxes({QMessageBox::Yes});
            choose(*s.h.main, "men_zmaz");
            s.h.desktop.during_pause = nullptr;

            QVERIFY(refused_meanwhile);
            QVERIFY(!std::filesystem::exists(s.card.file("010309.GPS")));
            QCOMPARE(std::filesystem::exists(s.card.file("020309.GPS")), cancel);
            QVERIFY(std::filesystem::exists(s.card.file("030309.GPS")));
            // The rescan lists what is left: one day, or two after a cancel.
            QCOMPARE(s.h.main->str_grid->rowCount(), cancel ? 2 : 1);
            QVERIFY(s.window_usable());
            // The delete item is enabled again once the job ends.
            QVERIFY(s.h.main->menu_item("men_zmaz")->isEnabled());
        }
    }

    void the_image_entry_scans_the_image_with_its_labels() {
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-01\n");
        s.h.show();
        // Images are kept under the harness's data folder, in its _images directory.
        const std::string image = s.h.data.path() + "_images/ba-123ab/";
        std::filesystem::create_directories(image);
        write_day(s.h.data, "_images/ba-123ab/020309.GPS", {10000});
        // Each of the five CRLF lines of _image.inf is shown as written among the volume texts,
        // the negative number included.
        tripdesk::write_file_atomically(image + "_image.inf", "BA-123AB\r\n1,917,888 KB\r\n1,921,024 KB\r\n-1234567890\r\nFAT\r\n");
        s.h.main->open_card_image(image);
        QListWidget* list = s.h.main->lst_drvzozn;
        // Opening an image relabels the last entry with the image's label and makes the image the
        // current drive.
        QCOMPARE(list->item(list->count() - 1)->text(), QString("- virtuálny disk:  [BA-123AB]"));
        QCOMPARE(s.h.main->current_drive(), image);
        QCOMPARE(s.volume_texts(), QStringList({"BA-123AB", "1,917,888 KB", "1,921,024 KB", "-1234567890", "FAT"}));
        QCOMPARE(s.cell(0, 1), QString("020309.GPS"));

        // Without its information file the image stands for a card without a label.
        std::filesystem::remove(image + "_image.inf");
        // rescan rereads the image; the label falls back to NO_CARID and the other texts are
        // blank.
        s.h.main->rescan();
        QCOMPARE(s.volume_texts(), QStringList({"NO_CARID", "", "", "", ""}));
        QCOMPARE(s.cell(0, 1), QString("020309.GPS"));

        // A vanished image folder is forgotten at the next fill.
        std::filesystem::remove_all(image);
        // Refilling the drive list checks the image folder and forgets it once it is gone.
        tripdesk::ui::fill_drive_list(*s.h.main, s.h.main->lst_drvzozn);
        QCOMPARE(list->item(list->count() - 1)->text(), QString("- virtuálny disk:  [NONE]"));
        QCOMPARE(s.h.main->image_folder(), std::string());
        s.click_drive(list->count() - 1);
        // Clicking the forgotten entry reports NONE as unavailable and leaves the list enabled.
        QCOMPARE(s.h.main->status_text(2), QString(" - jednotka: \"NONE\"  nieje dostupná !!!"));
        QVERIFY(s.h.main->lst_drvzozn->isEnabled());
    }

    void double_click_opens_the_note_window_only_for_a_listed_day() {
        Screen s;
        s.show_with_card();
        s.on_calendar(QDate(2009, 3, 1));
        s.click_drive(0);
        // With only the blank row there is no day to open, so the window stays enabled.
        tripdesk::ui::str_gridDblClick(*s.h.main);  // empty grid: nothing opens
        QVERIFY(s.h.main->isEnabled());
        // form gives null when the build has no such form, and the test then skips rather than
        // fails.
        QWidget* note = s.h.main->form("Tfrm_pozn");
        if (note) QVERIFY(!note->isVisible());

        write_day(s.card, "010309.GPS", {1000});
        s.click_drive(0);
        tripdesk::ui::str_gridDblClick(*s.h.main);
        if (!note) QSKIP("the note window is not part of this build");
        QVERIFY(note->isVisible());
        // While the note window is open, the main window stays disabled.
        QVERIFY(!s.h.main->isEnabled());
        note->close();
    }

    // A card whose days lie outside the calendar's period opens on its newest
    // day with that day's row selected, however it is opened; a calendar whose
    // period holds a day of the card stays where it is.
    void a_card_opens_on_its_own_days() {
        struct Opening {
            const char* how;
            std::function<void(Screen&)> open;
        };
        const Opening openings[] = {
            {"drive list", [](Screen& s) {
                 s.show_with_card();
                 s.click_drive(0);
             }},
            {"menu Ctrl+O", [](Screen& s) {
                 s.h.show();
                 s.h.desktop.next_folder = QString::fromStdString(s.card.path());
                 // The menu opens whatever folder the fake desktop offers next.
                 choose(*s.h.main, "men_otimg");
             }},
            {"command line", [](Screen& s) {
                 // The folder is given before show; processEvents lets the window act on it once
                 // it is up.
                 s.h.main->open_at_start(s.card.path());
                 s.h.show();
                 QApplication::processEvents();
             }},
        };
        for (const Opening& o : openings) {
            Screen s;
            // The desktop clock is put in 2026, far from the card's 2009 days.
            s.h.desktop.clock = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
            for (const char* name : {"010309.GPS", "150309.GPS"}) write_day(s.card, name, {1000});
            o.open(s);
            // The calendar moves to the newest day, 15 March 2009, as a one-day range, and row 1,
            // which holds that day, is selected.
            QVERIFY2(s.h.main->calendar_first() == QDate(2009, 3, 15), o.how);
            QVERIFY2(s.h.main->calendar_last() == QDate(2009, 3, 15), o.how);
            QVERIFY2(s.h.main->cal_month->yearShown() == 2009 && s.h.main->cal_month->monthShown() == 3, o.how);
            QVERIFY2(s.h.main->str_grid->rowCount() == 2, o.how);
            const auto rows = s.h.main->selected_rows();
            QVERIFY2(rows.size() == 1 && rows.front().row == 1, o.how);
            QVERIFY2(s.label("lbl_pocjaz") == QString("Počet záznamov: 2 (vybraných: 1)"), o.how);
        }

        struct Stay {
            const char* ini;
            QDate calendar;  // where the calendar is after the click
        };
        const Stay stays[] = {
            {"[FRM_MAIN]\nCalenSelDate=2009-01-10\n", QDate(2009, 1, 10)},               // the year holds the card's days
            {"[FRM_MAIN]\nCalenSelDate=2009-02-10\nActMonthOnly=1\n", QDate(2009, 3, 15)},  // the month holds none
        };
        for (const Stay& stay : stays) {
            Screen s(stay.ini);
            for (const char* name : {"010309.GPS", "150309.GPS"}) write_day(s.card, name, {1000});
            s.show_with_card();
            s.click_drive(0);
            // Each stay case pins where the calendar lands, and in each some row is selected.
            QCOMPARE(s.h.main->calendar_first(), stay.calendar);
            QVERIFY(!s.h.main->selected_rows().empty());
        }
    }

    // After a restart the drive or card image open at the exit is scanned
    // again, with the rows of the calendar's saved range selected.
    void the_last_card_opens_again_after_a_restart() {
        for (const bool image : {false, true}) {
            Screen s;
            for (const char* name : {"010309.GPS", "050309.GPS", "150309.GPS"}) write_day(s.card, name, {1000});
            if (image) {
                s.h.show();
                // The card folder itself is opened as an image, so it comes back as the last list
                // entry.
                s.h.main->open_card_image(s.card.path());
            } else {
                s.show_with_card();
                s.click_drive(0);
            }
            s.on_calendar(QDate(2009, 3, 2), QDate(2009, 3, 10));
            tripdesk::ui::cal_monthClick(*s.h.main);
            // exit writes the settings file that the second harness starts from.
            s.h.exit();

            const std::string ini = tripdesk::read_whole_file(s.h.ini_path());
            // The new harness shares the same FakeVolumes, so the drive still exists for it.
            MainWindowHarness again(ini.c_str(), s.volumes);
            again.show();
            // processEvents lets the reopening scan run before the checks.
            QApplication::processEvents();
            const char* what = image ? "card image" : "drive";
            QVERIFY2(again.main->current_drive() == s.card.path(), what);
            QListWidget* list = again.main->lst_drvzozn;
            // A drive comes back as list row 0, an image as the last row.
            QVERIFY2(list->currentRow() == (image ? list->count() - 1 : 0), what);
            QVERIFY2(again.main->calendar_first() == QDate(2009, 3, 2), what);
            QVERIFY2(again.main->calendar_last() == QDate(2009, 3, 10), what);
            const auto rows = again.main->selected_rows();
            // The saved 2 to 10 March range selects from 1 March, the last day on or before the
            // 2nd, through 5 March: rows 0 and 1, with the top day charted.
            QVERIFY2(rows.size() == 2 && rows.front().row == 0 && rows.back().row == 1, what);
            QVERIFY2(tripdesk::ui::drawn_day_file(*again.main->img_tgrf) == QString::fromStdString(s.card.file("010309.GPS")),
                     what);
        }
        // A drive that is gone by the restart opens nothing.
        Screen s;
        s.show_with_card();
        s.click_drive(0);
        s.h.exit();
        const std::string ini = tripdesk::read_whole_file(s.h.ini_path());
        // With the drive gone before the restart, the saved drive cannot be reopened and nothing
        // is current.
        s.volumes->drives.clear();
        MainWindowHarness again(ini.c_str(), s.volumes);
        again.show();
        QApplication::processEvents();
        QCOMPARE(again.main->current_drive(), std::string());
    }

    // Arrows, Shift+arrows and Return in the calendar select rows as clicks
    // on its days do; an arrow into another year scans that year.
    void calendar_keys_select_as_clicks_do() {
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-05\n");
        for (const char* name : {"010309.GPS", "050309.GPS", "150309.GPS", "010110.GPS"}) write_day(s.card, name, {1000});
        s.show_with_card();
        s.click_drive(0);
        // The calendar's inner table view, found by its Qt object name, receives the key presses.
        auto* view = s.h.main->cal_month->findChild<QTableView*>("qt_calendar_calendarview");
        QVERIFY(view);
        struct Key {
            const char* what;
            int key;
            Qt::KeyboardModifiers modifiers;
            QDate first;
            QDate last;
            int top;
            int bottom;
        };
        const Key keys[] = {
            {"Return", Qt::Key_Return, {}, QDate(2009, 3, 5), QDate(2009, 3, 5), 1, 1},
            {"Right", Qt::Key_Right, {}, QDate(2009, 3, 6), QDate(2009, 3, 6), 1, 1},
            {"Down", Qt::Key_Down, {}, QDate(2009, 3, 13), QDate(2009, 3, 13), 1, 1},
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, QDate(2009, 3, 13), QDate(2009, 3, 14), 1, 1},
            {"Shift+Right again", Qt::Key_Right, Qt::ShiftModifier, QDate(2009, 3, 13), QDate(2009, 3, 15), 1, 2},
            {"Shift+Up past the anchor", Qt::Key_Up, Qt::ShiftModifier, QDate(2009, 3, 8), QDate(2009, 3, 13), 1, 1},
            {"Left", Qt::Key_Left, {}, QDate(2009, 3, 7), QDate(2009, 3, 7), 1, 1},
            {"Up before every day", Qt::Key_Up, {}, QDate(2009, 2, 28), QDate(2009, 2, 28), 0, 0},
        };
        // Keys build on one another: Right from 5 March gives the 6th, Down adds a week to reach
        // the 13th, two Shift+Rights extend to the 15th and select rows 1 and 2, Shift+Up from the
        // 15th goes back a week to the 8th while the 13th stays the anchor, Left reaches the 7th
        // and Up reaches 28 February.
        for (const Key& k : keys) {
            QTest::keyClick(view, static_cast<Qt::Key>(k.key), k.modifiers);
            QVERIFY2(s.h.main->calendar_first() == k.first && s.h.main->calendar_last() == k.last, k.what);
            const auto rows = s.h.main->selected_rows();
            QVERIFY2(!rows.empty() && rows.front().row == k.top && rows.back().row == k.bottom, k.what);
        }
        // Only three records are counted, because 010110 belongs to 2010.
        QCOMPARE(s.label("lbl_pocjaz"), QString("Počet záznamov: 3 (vybraných: 1)"));

        s.on_calendar(QDate(2009, 12, 31));
        // Right from 31 December enters 2010, which scans that year and selects its one day.
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(s.h.main->calendar_first(), QDate(2010, 1, 1));
        QCOMPARE(s.h.main->str_grid->rowCount(), 1);
        QCOMPARE(s.cell(0, 1), QString("010110.GPS"));
        QCOMPARE(s.h.main->selected_rows().size(), size_t(1));
    }

    // Rows the user selects in the grid become the calendar's range; the
    // calendar's own choice is not overridden by the rows it selects.
    void grid_rows_mark_their_days_in_the_calendar() {
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-01\n");
        for (const char* name : {"010309.GPS", "050309.GPS", "150309.GPS"}) write_day(s.card, name, {1000});
        s.show_with_card();
        s.click_drive(0);
        QTableWidget* grid = s.h.main->str_grid;
        const auto range = [&] { return std::make_pair(s.h.main->calendar_first(), s.h.main->calendar_last()); };

        // Clicking row 1 makes its day, 5 March, the calendar's one-day range.
        s.click_row(1);
        QCOMPARE(range(), std::make_pair(QDate(2009, 3, 5), QDate(2009, 3, 5)));
        s.click_row(2, Qt::ShiftModifier);
        QCOMPARE(range(), std::make_pair(QDate(2009, 3, 5), QDate(2009, 3, 15)));
        grid->setFocus();
        // Up from the current row 2 leaves row 1 selected alone.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(range(), std::make_pair(QDate(2009, 3, 5), QDate(2009, 3, 5)));
        choose(*s.h.main, "men_selall");
        // Select all spans from the first to the last listed day, 1 to 15 March.
        QCOMPARE(range(), std::make_pair(QDate(2009, 3, 1), QDate(2009, 3, 15)));

        s.on_calendar(QDate(2009, 3, 3), QDate(2009, 3, 4));
        tripdesk::ui::cal_monthClick(*s.h.main);
        // The calendar keeps 3 to 4 March even though the row it selects is 1 March's.
        QCOMPARE(range(), std::make_pair(QDate(2009, 3, 3), QDate(2009, 3, 4)));
        QCOMPARE(s.h.main->selected_rows().front().row, 0);
    }

    // The status line and the chart's title are in the new language as soon
    // as it is chosen; a status made of data stays as it is.
    void status_and_chart_title_follow_a_language_change_at_once() {
        Screen s("[FRM_MAIN]\nCalenSelDate=2009-03-01\n");
        write_day(s.card, "010309.GPS", {1000, 2000});
        s.show_with_card();
        s.click_drive(0);
        const QString path = QString::fromStdString(s.card.file("010309.GPS"));
        QCOMPARE(s.h.main->status_text(2), QString(" - generovanie tachografu pre: \"%1\" ... hotovo").arg(path));
        // The Slovak chart is kept to show that the English one differs.
        const QImage slovak_chart = s.h.main->img_tgrf->pixmap().toImage();

        s.h.main->activate_language(tripdesk::app::kEnglish);
        QCOMPARE(s.h.main->status_text(2), QString(" - generating tachograph for: \"%1\" ... ready").arg(path));
        QLabel english;
        // A separate label of the same size gets an English chart drawn directly with the window's
        // Koeficient and Force20byte settings, for a pixel-by-pixel comparison.
        english.resize(s.h.main->img_tgrf->size());
        const auto& m = s.h.main->settings().frm_main;
        tripdesk::ui::draw_speed_chart(english, path.toStdString(), {m.Koeficient, m.Force20byte}, tripdesk::app::kEnglish);
        QCOMPARE(s.h.main->img_tgrf->pixmap().toImage(), english.pixmap().toImage());
        QVERIFY(slovak_chart != english.pixmap().toImage());

        QListWidget* list = s.h.main->lst_drvzozn;
        // With no image open, clicking the last entry reports NONE as unavailable, in English.
        s.click_drive(list->count() - 1);  // no card image open
        QCOMPARE(s.h.main->status_text(2), QString(" - drive: \"NONE\"  is not available !!!"));
        s.h.main->activate_language(tripdesk::app::kGerman);
        // Switching to German rewrites that status as well.
        QCOMPARE(s.h.main->status_text(2), QString::fromUtf8(" - Laufwerk: \"NONE\"  ist nicht verfügbar !!!"));
    }
};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test.
QTEST_MAIN(CardScreenTest)
#include "card_screen_test.moc"
