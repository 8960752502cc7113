// The fleet window offscreen over a small fleet made by code (three card
// images, March and April 2026): the figures it shows against the sums of the
// plan, the chart's bars, the exceptions (choosing one centres the map, a
// double click shows its card day), the files it saves, its languages; the
// overview is read on the shell's job runner with the progress reported.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "app/image_info.h"
#include "app/languages.h"
#include "common/c_format.h"
#include "fleet/fleet_build.h"
#include "fleet/fleet_files.h"
#include "store/annotations.h"
#include "store/store.h"
#include "support/fake_shell.h"
#include "support/files.h"
#include "support/database_lock.h"
#include "support/fleet_fixture.h"
#include "support/fleet_regroupings.h"
#include "journal/journal_setup.h"
#include "fleet/fleet_figures.h"
#include "support/local_server.h"
#include "support/main_window_harness.h"
#include "support/window_cancel.h"
#include "ui/grid_columns.h"

#include "fleet/ui/fleet_chart.h"
#include "fleet/ui/frm_vozpark.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace tripdesk;
using namespace tripdesk::testing;

namespace {

using namespace std::chrono;

const std::vector<PlannedVehicle> kFleet = small_fleet();

// The fleet's card images in the data folder, the user's corrections in its database.
void make_fleet(const std::string& data_folder) {
    store::Store db = store::Store::open(data_folder, system_clock::now());
    for (const PlannedVehicle& v : kFleet) {
        const std::string folder = data_folder + "_images/" + v.label;
        std::filesystem::create_directories(folder);
        write_planned_vehicle(v, folder);
        app::write_image_info(folder, {v.label, "", "", "", ""});
        enter_planned_corrections(db.db(), v);
    }
}

std::string two(double value) { return c_format("%.2f", value); }

QStringList row(const QTableWidget* grid, int r) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells;
}

int find_row(const QTableWidget* grid, int column, const QString& text) {
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, column) && grid->item(r, column)->text() == text) return r;
    return -1;
}

QString u(const char* text) { return QString::fromUtf8(text); }

// The window on a small shell of its own, the clock in May 2026.
struct FleetScreen {
    FleetScreen() : data(), shell(data.path()) {
        make_fleet(data.path());
        shell.scripted.clock = QDateTime(QDate(2026, 5, 10), QTime(9, 0));
        shell.live_settings.frm_setexp.OutputDirFleet = data.file("out");
        window = std::make_unique<Tfrm_vozpark>(shell);
        shell.windows["Tfrm_vozpark"] = window.get();
    }
    // Opens the window as the menu does and shows March and April.
    Tfrm_vozpark* open_march_and_april() {
        ui::men_vozparkClick(shell);
        if (shell.centred.empty() || shell.centred.back() != window.get()) return nullptr;
        window->dte_od->setDate(QDate(2026, 3, 1));
        window->dte_do->setDate(QDate(2026, 4, 30));
        window->btn_obdobie->click();
        return window.get();
    }

    TempFolder data;
    FakeShell shell;
    std::unique_ptr<Tfrm_vozpark> window;
};

}  // namespace

class FleetWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensOnLastMonthAndShowsEveryFigureOfThePlan() {
        FleetScreen s;
        ui::men_vozparkClick(s.shell);
        Tfrm_vozpark* w = s.window.get();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), u("Vozový park"));
        // No selection in the main window: the month before today's.
        QCOMPARE(w->dte_od->date(), QDate(2026, 4, 1));
        QCOMPARE(w->dte_do->date(), QDate(2026, 4, 30));
        // Read on the job runner, its progress on the main window's panel.
        QVERIFY(!s.shell.reported.titles.empty());
        QCOMPARE(s.shell.reported.titles.front(), std::string(fleet::kFleetTitle.slovak));

        QVERIFY(s.open_march_and_april());
        QTableWidget* grid = w->str_vozidla;
        QCOMPARE(grid->rowCount(), 6);  // three vehicles, two months each
        QCOMPARE(grid->horizontalHeaderItem(5)->text(), u("Služobné km"));
        for (size_t v = 0; v < kFleet.size(); ++v) {
            for (int m = 0; m < 2; ++m) {
                const PlannedMonth plan = planned_month(kFleet[v], 3 + m);
                const QStringList cells = row(grid, static_cast<int>(2 * v) + m);
                const QString drivers = [&] {
                    QStringList keys;
                    for (const std::string& k : plan.drivers) keys << QString::fromStdString(k);
                    return keys.join(", ");
                }();
                QCOMPARE(cells, QStringList({QString::fromStdString(kFleet[v].label),
                                             QString("2026-0%1").arg(3 + m), QString::number(plan.days),
                                             QString::number(plan.trips), QString::fromStdString(two(plan.km)),
                                             QString::fromStdString(two(plan.business_km)),
                                             QString::fromStdString(two(plan.private_km)),
                                             QString::fromStdString(two(plan.commute_km)),
                                             QString::fromStdString(c_format("%lld:%02d",
                                                                             static_cast<long long>(plan.driving_s / 3600),
                                                                             static_cast<int>(plan.driving_s / 60 % 60))),
                                             QString::number(plan.max_speed), drivers}));
            }
        }
        // The chart: a bar a vehicle and month, business below private, each as tall as its km.
        const auto& bars = w->grf_km->bars();
        QCOMPARE(bars.size(), size_t{6});
        const PlannedMonth aa_march = planned_month(kFleet[0], 3);
        QVERIFY(qAbs(bars[0].km[FleetChart::business] - aa_march.business_km) < 1e-6);
        QVERIFY(qAbs(bars[0].km[FleetChart::private_] - aa_march.private_km) < 1e-6);
        const QRectF business = bars[0].rects[FleetChart::business];
        const QRectF private_part = bars[0].rects[FleetChart::private_];
        QVERIFY(!business.isEmpty() && !private_part.isEmpty());
        QVERIFY(qAbs(private_part.bottom() - business.top()) < 0.01);
        QVERIFY(qAbs(business.height() / private_part.height() - aa_march.business_km / aa_march.private_km) < 0.01);
        w->tab_karty->setCurrentIndex(0);
        const QImage picture = w->grf_km->grab().toImage();
        QCOMPARE(picture.pixelColor(business.center().toPoint()), FleetChart::colour(FleetChart::business));
        QCOMPARE(picture.pixelColor(private_part.center().toPoint()), FleetChart::colour(FleetChart::private_));

        // Drivers: Eva drove AA-111AA only, in both months.
        const int eva = find_row(w->str_vodici, 0, QString::fromStdString(planned_key_text(kEva)));
        QVERIFY(eva >= 0);
        QCOMPARE(w->str_vodici->item(eva, 8)->text(), QString("AA-111AA"));
        // Jan's April: AA-111AA and CC-333CC, the commute of the plan beside business and private.
        QCOMPARE(w->str_vodici->horizontalHeaderItem(7)->text(), u("Dochádzka km"));
        double jan_april_commute = 0;
        for (const PlannedVehicle& v : kFleet)
            for (const PlannedTrip& t : v.trips)
                if (v.with_keys && t.key == kJan && t.month == 4 && t.commute) jan_april_commute += t.records * t.trian / 10000.0;
        QVERIFY(jan_april_commute > 0);
        int jan_april = -1;
        for (int r = 0; r < w->str_vodici->rowCount(); ++r)
            if (w->str_vodici->item(r, 0)->text() == QString::fromStdString(planned_key_text(kJan)) &&
                w->str_vodici->item(r, 2)->text() == "2026-04")
                jan_april = r;
        QVERIFY(jan_april >= 0);
        QCOMPARE(w->str_vodici->item(jan_april, 8)->text(), QString("AA-111AA, CC-333CC"));
        QCOMPARE(w->str_vodici->item(jan_april, 7)->text(), QString::fromStdString(two(jan_april_commute)));
    }

    // With days selected in the main window (rows that name their day files):
    // the whole months from the first to the last.
    void opensOnTheMonthsOfTheSelection() {
        FleetScreen s;
        app::GridRow march, april;
        march.file = "160326.GPS";
        april.file = "020426.gps";
        s.shell.days = {{1, march}, {2, april}};
        ui::men_vozparkClick(s.shell);
        QCOMPARE(s.window->dte_od->date(), QDate(2026, 3, 1));
        QCOMPARE(s.window->dte_do->date(), QDate(2026, 4, 30));
        QCOMPARE(s.window->str_vozidla->rowCount(), 6);
    }

    // A long description is cut only where the window ends: the last column
    // takes the room the others leave, and gives it back when the window narrows.
    void theLastColumnTakesTheRoomTheOthersLeave() {
        FleetScreen s;
        Tfrm_vozpark* w = s.open_march_and_april();
        QVERIFY(w);
        w->resize(1120, 660);
        w->tab_karty->setCurrentIndex(2);
        QTableWidget* grid = w->str_vynimky;
        const int last = grid->columnCount() - 1;
        const int wanted = ui::column_content_width(*grid, last);
        QVERIFY2(wanted > 320, "a description longer than a column's usual width");
        QCOMPARE(grid->columnWidth(last), wanted);
        int others = 0;
        for (int c = 0; c < last; ++c) others += grid->columnWidth(c);
        QVERIFY(others + wanted <= grid->width());

        w->resize(600, 660);
        QCOMPARE(grid->columnWidth(last), 320);
        w->resize(1120, 660);
        QCOMPARE(grid->columnWidth(last), wanted);
    }

    void anExceptionCentresTheMapAndADoubleClickShowsItsCardDay() {
        FleetScreen s;
        Tfrm_vozpark* w = s.open_march_and_april();
        QVERIFY(w);
        QTableWidget* grid = w->str_vynimky;
        // AA-111AA drove 140 km/h for 200 fixes 10 s apart on 3 March.
        const int speeding = find_row(grid, 0, u("Prekročenie rýchlosti"));
        QVERIFY(speeding >= 0);
        QCOMPARE(row(grid, speeding).mid(1, 2), QStringList({"AA-111AA", QString::fromStdString(planned_key_text(kEva))}));
        QCOMPARE(grid->item(speeding, 3)->text(), QString("03.03.2026"));
        QCOMPARE(grid->item(speeding, 6)->text(), u("1990 s nad 130 km/h, najviac 140 km/h"));
        grid->setCurrentCell(speeding, 0);
        QCOMPARE(s.shell.map_centres.size(), size_t{1});
        QVERIFY(qAbs(s.shell.map_centres[0].lat - 48.1) < 1e-5);
        QVERIFY(qAbs(s.shell.map_centres[0].lon - 17.1) < 1e-5);
        // A gap has no place: choosing it leaves the map alone.
        const int gap = find_row(grid, 0, u("Chýbajúce záznamy"));
        QVERIFY(gap >= 0);
        grid->setCurrentCell(gap, 0);
        QCOMPARE(s.shell.map_centres.size(), size_t{1});

        emit grid->cellDoubleClicked(speeding, 0);
        QCOMPARE(s.shell.card_days_shown.size(), size_t{1});
        QCOMPARE(s.shell.card_days_shown[0].folder, s.data.path() + "_images/AA-111AA/");
        QVERIFY(s.shell.card_days_shown[0].day == (CalendarDate{year(2026), month(3), day(3)}));
    }

    void savesTheFilesTheCommandLineWrites() {
        FleetScreen s;
        Tfrm_vozpark* w = s.open_march_and_april();
        QVERIFY(w);
        const std::string csv = s.data.file("out/fleet.csv");
        s.shell.scripted.next_file = QString::fromStdString(s.data.file("out/fleet"));  // typed without extension
        w->btn_csv->click();
        QCOMPARE(s.shell.scripted.file_dialogs.back().proposed_name, QString("Vozovy_park_2026-03-01_2026-04-30.csv"));
        QCOMPARE(read_file(csv), fleet::fleet_csv_text(w->report(), s.shell.live_settings.frm_main.CisloDel));
        QCOMPARE(w->lbl_stav->text(), u("Uložené: ") + QString::fromStdString(csv));
        s.shell.scripted.next_file = QString::fromStdString(s.data.file("out/fleet.xlsx"));
        w->btn_xlsx->click();
        QVERIFY(read_file(s.data.file("out/fleet.xlsx")).starts_with("PK"));
        // The next dialog opens where the last file was saved.
        QCOMPARE(s.shell.scripted.file_dialogs.back().folder, QString::fromStdString(s.data.file("out")));
        QCOMPARE(s.shell.live_settings.dialogs.FleetOutputFolder, s.data.file("out"));
        s.shell.scripted.next_file = QString::fromStdString(s.data.file("out/fleet.pdf"));
        w->btn_pdf->click();
        QVERIFY(read_file(s.data.file("out/fleet.pdf")).starts_with("%PDF"));
    }

    // Trips merged and split in the journal: each regrouped vehicle month
    // shows the trips and the commute the journal of that month counts.
    void followsTheJournalsMergesAndSplits() {
        FleetScreen s;
        {
            store::Store db = store::Store::open(s.data.path(), system_clock::now());
            enter_small_fleet_regroupings(db.db(), s.data.path() + "_images/");
        }
        Tfrm_vozpark* w = s.open_march_and_april();
        QVERIFY(w);
        for (const PlannedRegrouping& g : small_fleet_regroupings()) {
            const CalendarDate from{year(g.year), month(static_cast<unsigned>(g.month)), day(1)};
            const CalendarDate to{from.year() / from.month() / last};
            journal::Journal j;
            {
                store::Store db = store::Store::open(s.data.path(), system_clock::now());
                NoProgress progress;
                j = journal::journal_from_settings(s.shell.live_settings, db,
                                                   {g.label, s.data.path() + "_images/" + g.label, from, to, true},
                                                   progress, system_clock::now());
            }
            const int r = find_row(w->str_vozidla, 0, QString::fromStdString(g.label)) + (g.month == 4 ? 1 : 0);
            QCOMPARE(w->str_vozidla->item(r, 1)->text(), QString::fromStdString(fleet::month_text(from)));
            QCOMPARE(w->str_vozidla->item(r, 3)->text(), QString::number(j.trips.size()));
            QCOMPARE(w->str_vozidla->item(r, 7)->text(), QString::fromStdString(two(j.totals.commute_km)));
        }
    }

    // Another period's overview waits for a slow address service (the
    // exceptions' places); the window's own Cancel or Escape in the window
    // ends the reading at once, the overview shown before stays with its
    // period, and the window works again.
    void aReadingWaitingForPlacesIsCancelledFromTheWindow_data() {
        QTest::addColumn<CancelWay>("way");
        QTest::newRow("Cancel button") << CancelWay::button;
        QTest::newRow("Escape") << CancelWay::escape_key;
    }
    void aReadingWaitingForPlacesIsCancelledFromTheWindow() {
        QFETCH(CancelWay, way);
        LocalGeocoder service({"--slow-seconds", "20"});
        FleetScreen s;
        ui::men_vozparkClick(s.shell);
        Tfrm_vozpark* w = s.window.get();
        QVERIFY(w->isVisible());
        const QStringList april = row(w->str_vozidla, 0);
        app::Settings& settings = s.shell.live_settings;
        settings.frm_main.GeoService = service.base_url("slow");
        settings.frm_main.GeoCaFile = service.ca_file();
        settings.frm_setprg.GmapsKey = "K";
        w->dte_od->setDate(QDate(2026, 3, 1));
        w->dte_do->setDate(QDate(2026, 3, 31));

        bool others_held = false;
        WindowCancel cancel(*w, way, [&] { return !service.requests().empty(); }, [&] {
            others_held = w->isEnabled() && !w->btn_obdobie->isEnabled() && !w->btn_csv->isEnabled() &&
                          !w->tab_karty->isEnabled() && !w->btn_zatvor->isEnabled();
        });
        w->btn_obdobie->click();

        QVERIFY(cancel.cancelled());
        QVERIFY2(cancel.since_cancel() < 1000, qPrintable(QString::number(cancel.since_cancel())));
        QCOMPARE(cancel.button_text, u("Zrušiť"));
        QVERIFY(others_held);
        QCOMPARE(row(w->str_vozidla, 0), april);
        QCOMPARE(w->dte_od->date(), QDate(2026, 4, 1));
        QCOMPARE(w->dte_do->date(), QDate(2026, 4, 30));
        QCOMPARE(w->lbl_stav->text(), u("Prehľad obdobia sa nenačítal: prerušené používateľom."));
        QCOMPARE(s.shell.reported.statuses.back(), std::string(kCancelledText.slovak));
        QVERIFY(s.shell.scripted.texts(QMessageBox::Warning).isEmpty());
        QVERIFY(!w->findChild<QPushButton*>("btn_prerus"));
        QVERIFY(!s.shell.job_running());

        // Working again: March read without the service.
        settings.frm_setprg.GmapsKey.clear();
        w->dte_od->setDate(QDate(2026, 3, 1));
        w->dte_do->setDate(QDate(2026, 3, 31));
        w->btn_obdobie->click();
        QCOMPARE(w->report().from, (CalendarDate{year(2026), month(3), day(1)}));
        QVERIFY(find_row(w->str_vynimky, 0, u("Prekročenie rýchlosti")) >= 0);
    }

    void showsItsTextsInTheLanguage() {
        FleetScreen s;
        Tfrm_vozpark* w = s.open_march_and_april();
        QVERIFY(w);
        s.shell.activate_language(app::kEnglish);
        QCOMPARE(w->windowTitle(), QString("Fleet"));
        QCOMPARE(w->tab_karty->tabText(2), QString("Exceptions"));
        QCOMPARE(w->str_vozidla->horizontalHeaderItem(5)->text(), QString("Business km"));
        const int speeding = find_row(w->str_vynimky, 0, "Speeding");
        QVERIFY(speeding >= 0);
        QCOMPARE(w->str_vynimky->item(speeding, 6)->text(), QString("1990 s above 130 km/h, at most 140 km/h"));
        s.shell.activate_language(app::kGerman);
        QCOMPARE(w->btn_xlsx->text(), QString("XLSX speichern ..."));
    }

    void withoutCardImagesItSaysSoAndStaysClosed() {
        TempFolder data;
        FakeShell shell(data.path());
        Tfrm_vozpark window(shell);
        shell.windows["Tfrm_vozpark"] = &window;
        ui::men_vozparkClick(shell);
        QVERIFY(shell.centred.empty());
        QCOMPARE(shell.scripted.texts(QMessageBox::Warning),
                 QStringList(u("Žiadne vozidlá: v priečinku \"") + QString::fromStdString(data.path()) +
                             u("_images/\" nie je obraz jednotky.")));
    }

    // Another program holds the database: opening it waits in the job, so the
    // windows take their events meanwhile, and the window then says why it
    // shows nothing and stays closed.
    void aDatabaseAnotherProgramHoldsIsNamedAfterTheWait() {
        FleetScreen s;
        const DatabaseLock lock(s.data.file(store::kDatabaseFileName), DatabaseLock::Kind::exclusive);
        int ticks_during_job = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ticks_during_job += s.shell.job_running(); });
        tick.start(100);
        ui::men_vozparkClick(s.shell);
        tick.stop();
        QVERIFY2(ticks_during_job >= 5, qPrintable(QString::number(ticks_during_job)));
        QVERIFY(s.shell.centred.empty());
        const QStringList warnings = s.shell.scripted.texts(QMessageBox::Warning);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.front().contains(u("práve používa iný program")), qPrintable(warnings.front()));
    }

    // In the program: Ctrl+F opens the window over the main window, a double
    // click on an exception opens its card image at that day in the main window.
    void inTheProgramADoubleClickOpensTheCardDay() {
        MainWindowHarness h;
        make_fleet(h.main->data_folder());
        h.desktop.clock = QDateTime(QDate(2026, 5, 10), QTime(9, 0));
        h.main->resize(1000, 700);
        h.show();
        QTest::keyClick(h.main.get(), Qt::Key_F, Qt::ControlModifier);
        auto* w = h.main->form<Tfrm_vozpark>();
        QVERIFY(w && w->isVisible());
        QVERIFY(!h.main->isEnabled());
        // Wholly on the screen, and centred over the main window unless
        // that would cross the screen's edge (the main window reaches past it).
        const QRect room = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(QString("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(qAbs(frame.center().x() - h.main->frameGeometry().center().x()) <= 2 || frame.left() == room.left() ||
                frame.right() == room.right());
        QVERIFY(w->width() <= 1366 && w->height() <= 768);
        w->dte_od->setDate(QDate(2026, 3, 1));
        w->btn_obdobie->click();
        QTableWidget* grid = w->str_vynimky;
        const int speeding = find_row(grid, 0, u("Prekročenie rýchlosti"));
        QVERIFY(speeding >= 0);
        w->str_vynimkyDblClick(speeding);
        QCOMPARE(h.main->image_folder(), h.main->data_folder() + "_images/AA-111AA/");
        const auto selected = h.main->selected_rows();
        QCOMPARE(selected.size(), size_t{1});
        QCOMPARE(selected[0].file_name, std::string("030326.GPS"));
    }
};

QTEST_MAIN(FleetWindowTest)
#include "frm_vozpark_test.moc"
