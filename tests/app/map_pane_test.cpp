// The map pane in the main window, offscreen: it follows the grid's
// selection, draws the offline pack's tiles, zooms, pans, picks a point (the
// speed chart's cursor follows) and selects a trip; F10 and the menu item
// show and hide it, and its width and visibility outlast the program; it
// hides with the grid while a progress panel stands alone; it reads the
// selection off the window thread.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "app/card_scan.h"
#include "app/ui/card_view.h"
#include "app/ui/map_pane_dock.h"
#include "app/ui/speed_chart_view.h"
#include "fake_volumes.h"
#include "map/mercator.h"
#include "map/ui/map_pane.h"
#include "settings/ini_file.h"
#include "support/day_drive.h"
#include "support/files.h"
#include "support/held_day_file.h"
#include "support/main_window_harness.h"
#include "support/tile_pack.h"
#include "track/speed_chart.h"
#include "ui/shell.h"

using namespace tripdesk::testing;

namespace {

constexpr Colour kSand{0xd9, 0xc2, 0x8f};

struct PaneScreen {
    explicit PaneScreen(const std::string& ini = "[FRM_SETEXP]\nMapTiles=none\n")
        : volumes(std::make_shared<FakeVolumes>()), h(ini.c_str(), volumes) {
        // Two days: a business trip east then a private one north; the next day further north.
        save_day(card.file("150309.GPS"),
                 drive({{8 * 3600, 30, 60, false, 0.0, 0.002}, {9 * 3600, 30, 60, true, 0.002, 0.0}}));
        save_day(card.file("160309.GPS"), drive({{8 * 3600, 30, 60, false, 0.0, 0.002}}, 48.30, 17.10));
        volumes->add(card.path(), FakeVolumes::card("BA-123AB"));
        h.main->resize(1100, 700);
        h.show();
        h.main->set_calendar_range(QDate(2009, 3, 15), QDate(2009, 3, 16));
        QListWidget* list = h.main->lst_drvzozn;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    }
    MapPane* pane() const { return tripdesk::ui::map_pane(*h.main); }
    QPoint on_screen(size_t trip, size_t point) const {
        const auto& w = pane()->tracks().trips[trip].world[point];
        return QPoint(int(std::lround(pane()->view().px(w))), int(std::lround(pane()->view().py(w))));
    }

    // Puts a pipe in the second day's place, after the card was scanned:
    // selecting that day holds its read until the test releases its bytes.
    std::string hold_second_day() {
        const std::string bytes = read_file(card.file("160309.GPS"));
        std::filesystem::remove(card.file("160309.GPS"));
        held = std::make_unique<HeldDayFile>(card.file("160309.GPS"));
        return bytes;
    }

    // Selects both days with the second one held, once the first is shown:
    // returns when the pane's read waits for the second day's bytes, which
    // release_second_day() gives it.
    void select_both_days_holding_the_second() {
        QTRY_COMPARE(pane()->tracks().days, std::vector<std::string>{"150309.GPS"});
        second_day = hold_second_day();
        choose(*h.main, "men_selall");
        QTRY_VERIFY(pane()->loading());
        held->wait_for_reader();
    }
    void release_second_day() { held->release(second_day); }

    std::shared_ptr<FakeVolumes> volumes;
    TempFolder card;
    MainWindowHarness h;
    std::unique_ptr<HeldDayFile> held;
    std::string second_day;
};

}  // namespace

class MapPaneTest : public QObject {
    Q_OBJECT

private slots:
    void follows_the_selection() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QVERIFY(pane->isVisible());
        QTRY_COMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
        QCOMPARE(pane->tracks().trips.size(), size_t{2});
        choose(*s.h.main, "men_selall");
        QTRY_COMPARE(pane->tracks().days, (std::vector<std::string>{"150309.GPS", "160309.GPS"}));
        QCOMPARE(pane->tracks().trips.size(), size_t{3});
        // The view holds every trip.
        for (size_t t = 0; t < pane->tracks().trips.size(); ++t) {
            const QPoint first = s.on_screen(t, 0);
            QVERIFY(pane->rect().contains(first));
        }
        choose(*s.h.main, "men_selnon");
        QTRY_COMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
    }

    void draws_the_packs_tiles_under_the_track() {
        TempFolder dir;
        make_area_pack(dir.file("pack.mbtiles"), 47.9, 16.8, 48.6, 17.5, 14, png_tile(kSand));
        PaneScreen s("[FRM_SETEXP]\nMapTiles=none\nMapTilesFile=" + dir.file("pack.mbtiles") + "\n");
        MapPane* pane = s.pane();
        QTRY_COMPARE(pane->tracks().trips.size(), size_t{2});
        QTRY_VERIFY(!pane->fetching());
        const QImage picture = pane->grab().toImage();
        const QColor corner = picture.pixelColor(pane->width() - 6, pane->height() / 2);
        QVERIFY2(near({uint8_t(corner.red()), uint8_t(corner.green()), uint8_t(corner.blue())}, kSand, 6),
                 qPrintable(corner.name()));
        const QPoint middle = s.on_screen(0, 15);
        const QColor track = picture.pixelColor(middle);
        QVERIFY2(near({uint8_t(track.red()), uint8_t(track.green()), uint8_t(track.blue())}, colour_of("#1c64d6"), 40),
                 qPrintable(track.name()));
    }

    void zooms_pans_picks_a_point_and_selects_a_trip() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QTRY_COMPARE(pane->tracks().trips.size(), size_t{2});
        const int zoom = pane->view().zoom;
        QTest::keyClick(pane, Qt::Key_Plus);
        QCOMPARE(pane->view().zoom, zoom + 1);
        QTest::keyClick(pane, Qt::Key_Minus);
        QCOMPARE(pane->view().zoom, zoom);
        const auto wheel = [&](int delta) {
            QWheelEvent event(QPointF(20, 20), pane->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(pane, &event);
        };
        const QPoint start = s.on_screen(0, 0);
        wheel(-120);
        QCOMPARE(pane->view().zoom, zoom - 1);
        wheel(120);  // the point under the mouse stays: back where it was
        QCOMPARE(pane->view().zoom, zoom);
        QCOMPARE(s.on_screen(0, 0), start);

        // A drag moves the map with the mouse.
        const QPoint before = s.on_screen(0, 0);
        QTest::mousePress(pane, Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(130, 110), pane->mapToGlobal(QPointF(130, 110)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
        QTest::mouseRelease(pane, Qt::LeftButton, {}, QPoint(130, 110));
        QCOMPARE(s.on_screen(0, 0), before + QPoint(30, 10));

        // A click on the private trip's 10th point, recorded 09:01:30 at 60 km/h: shown an hour
        // later (TimeOffMRP), the chart's cursor at the recorded time.
        QTest::mouseClick(pane, Qt::LeftButton, {}, s.on_screen(1, 9));
        QCOMPARE(pane->note(), QString("10:01:30, rýchlosť 60 km/h"));
        QLabel* chart = s.h.main->img_tgrf;
        QCOMPARE(tripdesk::ui::drawn_day_file(*chart), QString::fromStdString(s.card.file("150309.GPS")));
        QCOMPARE(tripdesk::ui::speed_chart_cursor(*chart),
                 std::optional<int>(tripdesk::track::speed_chart_column(9 * 3600 + 90, chart->width())));

        QVERIFY(!pane->selected_trip());
        QTest::mouseDClick(pane, Qt::LeftButton, {}, s.on_screen(0, 5));
        QCOMPARE(pane->selected_trip(), std::optional<size_t>(0));
    }

    // The credit printed on the map comes from the tile source: a pack's own
    // before MapTilesAttribution, which stands where the pack names none.
    void prints_the_tile_sources_credit() {
        struct Case {
            const char* name;
            std::vector<std::pair<std::string, std::string>> pack_metadata;
            const char* shown;
        };
        const Case cases[] = {
            {"the pack's own", {{"attribution", "Pack maps contributors"}}, "Pack maps contributors"},
            {"the pack's in markup, as plain text", {{"attribution", "<a href=\"https://x.test\">Pack</a> &amp; co"}},
             "Pack & co"},
            {"the setting's when the pack names none", {}, "Server credit"},
        };
        for (const Case& c : cases) {
            TempFolder dir;
            make_tile_pack(dir.file("pack.mbtiles"), {{0, 0, 0, png_tile(kSand)}}, c.pack_metadata);
            PaneScreen s("[FRM_SETEXP]\nMapTiles=none\nMapTilesAttribution=Server credit\nMapTilesFile=" +
                         dir.file("pack.mbtiles") + "\n");
            QTRY_COMPARE(s.pane()->tracks().trips.size(), size_t{2});
            QVERIFY2(s.pane()->attribution() == c.shown, c.name);
        }
    }

    // Another window centres the pane on a place through the shell, zoomed in to streets.
    void centres_on_a_place_another_window_names() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QTRY_COMPARE(pane->tracks().trips.size(), size_t{2});
        s.h.main->shell().centre_map(48.25, 17.05);
        const tripdesk::map::WorldPoint place = tripdesk::map::to_world(48.25, 17.05);
        QCOMPARE(pane->view().centre.x, place.x);
        QCOMPARE(pane->view().centre.y, place.y);
        QVERIFY(pane->view().zoom >= 15);
        // The next selection fits the view to its trips again.
        choose(*s.h.main, "men_selall");
        QTRY_COMPARE(pane->tracks().days, (std::vector<std::string>{"150309.GPS", "160309.GPS"}));
        QVERIFY(pane->rect().contains(s.on_screen(2, 0)));
    }

    // While a progress panel stands alone over the hidden grid, the pane is
    // hidden too; it comes back with the grid, showing the selection made
    // meanwhile, and the settings keep it shown.
    void hides_with_the_grid_and_comes_back_with_the_selection() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QTRY_COMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
        {
            const std::unique_ptr<tripdesk::Progress> progress =
                s.h.main->shell().progress(tripdesk::ui::GridDuringProgress::hidden);
            progress->title(tripdesk::app::kScanTitle);
            QVERIFY(!s.h.main->str_grid->isVisible());
            QVERIFY(!pane->isVisible());
            QVERIFY(s.h.main->menu_item("men_mapa")->isChecked());
            choose(*s.h.main, "men_selall");
            QApplication::processEvents();
        }
        QVERIFY(s.h.main->str_grid->isVisible());
        QVERIFY(pane->isVisible());
        QTRY_COMPARE(pane->tracks().days, (std::vector<std::string>{"150309.GPS", "160309.GPS"}));
        // A progress that leaves the grid on screen leaves the pane too.
        {
            const std::unique_ptr<tripdesk::Progress> progress =
                s.h.main->shell().progress(tripdesk::ui::GridDuringProgress::shown);
            progress->title(tripdesk::app::kScanTitle);
            QVERIFY(pane->isVisible());
        }
        s.h.exit();
        const auto ini = tripdesk::app::IniFile::load(s.h.ini_path());
        QCOMPARE(ini.get("FRM_MAIN", "MapPane").value_or(""), std::string("1"));
    }

    // Every change of what the pane shows draws the map again; a paint
    // asked for nothing else shows the picture already drawn.
    void draws_again_what_changed_only() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QTRY_COMPARE(pane->tracks().trips.size(), size_t{2});
        const QImage fitted = pane->grab().toImage();
        QCOMPARE(pane->grab().toImage(), fitted);
        QTest::mouseDClick(pane, Qt::LeftButton, {}, s.on_screen(0, 5));
        QCOMPARE(pane->selected_trip(), std::optional<size_t>(0));
        const QImage selected = pane->grab().toImage();
        QVERIFY(selected != fitted);
        QTest::keyClick(pane, Qt::Key_Plus);
        const QImage zoomed = pane->grab().toImage();
        QVERIFY(zoomed != selected);
        choose(*s.h.main, "men_selall");
        QTRY_COMPARE(pane->tracks().trips.size(), size_t{3});
        const QImage both_days = pane->grab().toImage();
        QVERIFY(both_days != zoomed);
        QCOMPARE(pane->grab().toImage(), both_days);
    }

    // While the selection's days are read the window thread goes on with
    // its events and the pane shows what it showed, with a note; the
    // selection shows once read.
    void reads_the_selection_off_the_window_thread() {
        PaneScreen s;
        MapPane* pane = s.pane();
        s.select_both_days_holding_the_second();
        if (QTest::currentTestFailed()) return;
        bool event_handled = false;
        QTimer::singleShot(0, pane, [&] { event_handled = true; });
        QTRY_VERIFY(event_handled);
        QVERIFY(pane->loading());
        QCOMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
        QCOMPARE(pane->note(), QString("načítava sa…"));
        s.release_second_day();
        QTRY_COMPARE(pane->tracks().days, (std::vector<std::string>{"150309.GPS", "160309.GPS"}));
        QCOMPARE(pane->tracks().trips.size(), size_t{3});
        QVERIFY(!pane->loading());
        QVERIFY(pane->note().isEmpty());
        for (size_t t = 0; t < pane->tracks().trips.size(); ++t) QVERIFY(pane->rect().contains(s.on_screen(t, 0)));
    }

    // A selection made while an older one is still read wins, though the
    // older read ends after it was made.
    void a_newer_selection_wins_over_an_older_one_read_longer() {
        PaneScreen s;
        MapPane* pane = s.pane();
        s.select_both_days_holding_the_second();
        if (QTest::currentTestFailed()) return;
        const tripdesk::map::MapView before = pane->view();
        choose(*s.h.main, "men_selnon");
        QApplication::processEvents();
        s.release_second_day();
        QTRY_VERIFY(!pane->loading());
        QApplication::processEvents();
        QCOMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
        QCOMPARE(pane->tracks().trips.size(), size_t{2});
        QCOMPARE(pane->view().zoom, before.zoom);
        QCOMPARE(pane->view().centre.x, before.centre.x);
        QCOMPARE(pane->view().centre.y, before.centre.y);
    }

    // A place another window centres while the selection is read stays
    // centred when the selection arrives; the selection after fits again.
    void a_place_centred_while_the_selection_is_read_stays() {
        PaneScreen s;
        MapPane* pane = s.pane();
        s.select_both_days_holding_the_second();
        if (QTest::currentTestFailed()) return;
        s.h.main->shell().centre_map(48.25, 17.05);
        const tripdesk::map::MapView centred = pane->view();
        s.release_second_day();
        QTRY_COMPARE(pane->tracks().days, (std::vector<std::string>{"150309.GPS", "160309.GPS"}));
        QCOMPARE(pane->view().zoom, centred.zoom);
        QCOMPARE(pane->view().centre.x, centred.centre.x);
        QCOMPARE(pane->view().centre.y, centred.centre.y);
        choose(*s.h.main, "men_selnon");
        QTRY_COMPARE(pane->tracks().days, std::vector<std::string>{"150309.GPS"});
        QVERIFY(pane->view().zoom < centred.zoom);
        QVERIFY(pane->rect().contains(s.on_screen(1, 0)));
    }

    // The program closed while the selection is read: the read ends with
    // the pane, and what it finishes reaches no destroyed widget.
    void closing_while_the_selection_is_read_is_clean() {
        PaneScreen s;
        s.select_both_days_holding_the_second();
        if (QTest::currentTestFailed()) return;
        s.h.exit();
        s.release_second_day();
        s.h.main.reset();
        QApplication::processEvents();
        QApplication::sendPostedEvents();
    }

    void f10_shows_and_hides_it_and_the_settings_keep_it() {
        PaneScreen s;
        MapPane* pane = s.pane();
        QAction* action = s.h.main->menu_item("men_mapa");
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_F10));
        QVERIFY(pane->isVisible());
        QTest::keyClick(s.h.main.get(), Qt::Key_F10);
        QVERIFY(!pane->isVisible());
        QVERIFY(!action->isChecked());
        QTest::keyClick(s.h.main.get(), Qt::Key_F10);
        QVERIFY(pane->isVisible());
        auto* splitter = s.h.main->findChild<QSplitter*>("spl_mapa");
        splitter->setSizes({500, 333});
        QApplication::processEvents();
        const int width = pane->width();
        choose(*s.h.main, "men_mapa");
        QVERIFY(!pane->isVisible());
        s.h.exit();
        const auto ini = tripdesk::app::IniFile::load(s.h.ini_path());
        QCOMPARE(ini.get("FRM_MAIN", "MapPane").value_or(""), std::string("0"));
        QCOMPARE(ini.get("FRM_MAIN", "MapPaneWidth").value_or(""), std::to_string(width));

        MainWindowHarness again(read_file(s.h.ini_path()).c_str());
        again.show();
        QVERIFY(!tripdesk::ui::map_pane(*again.main)->isVisible());
        QVERIFY(!again.main->menu_item("men_mapa")->isChecked());
    }
};

QTEST_MAIN(MapPaneTest)
#include "map_pane_test.moc"
