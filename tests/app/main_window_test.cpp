// The main window: start, settings at start and exit, menu, languages,
// secondary windows, external programs, progress panel.
#include <QAbstractItemDelegate>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <fstream>
#include <map>

#include "app/card_scan.h"
#include "app/ui/calendar_headings.h"
#include "app/ui/frm_about.h"
#include "app/ui/main_menu_table.h"
#include "app/ui/window_table.h"
#include "ui/menu_mnemonics.h"
#include "common/file_system.h"
#include "support/grid_texts_fit.h"
#include "settings/ini_file.h"
#include "app/ui/qt_translations.h"
#include "support/main_window_harness.h"

using tripdesk::app::IniFile;
using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::choose;
using tripdesk::testing::shown_caption;

namespace {

// The design's size, stored: a first start on the small test screen would
// make the window, and so the grid's shares, smaller.
constexpr const char* kDesignSize = "[FRM_MAIN]\nFormWidth=1040\nFormHeight=720\n";

// The calendar's cells that its delegate would cut, margins included: the
// day headings (first row) and the week numbers (first column).
QStringList clipped_calendar_cells(QCalendarWidget& calendar) {
    // The calendar's day grid is Qt's own table view, found by the object name Qt gives it; if no
    // such child exists the function returns a single entry saying so, which makes every caller's
    // "list is empty" check fail instead of passing with nothing measured.
    auto* days = calendar.findChild<QTableView*>("qt_calendar_calendarview");
    if (!days) return {"no day table"};
    // The option carries the view's font and widget, so the delegate measures each heading in the
    // font the view draws it with, margins included.
    QStyleOptionViewItem option;
    option.initFrom(days);
    option.widget = days;
    option.font = days->font();
    option.features = QStyleOptionViewItem::HasDisplay;
    QList<QModelIndex> cells;
    // Row 0, columns 1 to 7, holds the seven day headings; column 0 of rows 1 to 6 holds the week
    // numbers, one per shown week; the corner cell at row 0, column 0 is left out.
    for (int column = 1; column <= 7; ++column) cells << days->model()->index(0, column);
    for (int row = 1; row <= 6; ++row) cells << days->model()->index(row, 0);
    QStringList clipped;
    for (const QModelIndex& cell : cells) {
        // A cell counts as cut when the delegate's width hint is larger than its column's width;
        // only width is compared, never height.
        const int needed = days->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
        if (needed > days->columnWidth(cell.column()))
            clipped << QString("calendar cell \"%1\" needs %2 px, has %3")
                           .arg(cell.data().toString()).arg(needed).arg(days->columnWidth(cell.column()));
    }
    // An empty list means every day heading and week number fits its column.
    return clipped;
}

// The grid's column headings in order; a column without a header item gives an empty string, so
// the list always has one entry per column and compares position by position with the expected
// captions.
QStringList headings(QTableWidget* grid) {
    QStringList out;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* item = grid->horizontalHeaderItem(c);
        out << (item ? item->text() : QString());
    }
    return out;
}

// Puts one row per date into the main grid, replacing the row count; a date written "dd/mm/yy"
// gets the file name made of its day, month and year digits, so "15/03/09" gives "150309.GPS".
// Only columns 0 and 1 are filled, and the grid owns the new items.
void fill_grid(Tfrm_main& main, const QStringList& dates) {
    QTableWidget* grid = main.str_grid;
    grid->setRowCount(static_cast<int>(dates.size()));
    for (int r = 0; r < dates.size(); ++r) {
        const QString date = dates[r];
        const QString file = date.mid(0, 2) + date.mid(3, 2) + date.mid(6, 2) + ".GPS";
        grid->setItem(r, 0, new QTableWidgetItem(date));
        grid->setItem(r, 1, new QTableWidgetItem(file));
    }
}

}  // namespace

// Each slot builds its own MainWindowHarness, so every test starts from its own settings file and
// ends when the harness is destroyed.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A start with no settings file: the window shows its designed title, today's date, Slovak
    // texts and the disabled administrator items, and the exit then writes a settings file holding
    // each key in the first list and none in the second.
    void fresh_start_shows_the_designed_window_and_writes_every_written_key() {
        MainWindowHarness h;
        h.show();
        // The title embeds the version text, which the next line requires to be non-empty so the
        // title comparison cannot pass on an empty version.
        QCOMPARE(h.main->windowTitle(), QString("MARVEK7 tripdesk  [ver: %1]").arg(Tfrm_main::version_text()));
        QVERIFY(!Tfrm_main::version_text().isEmpty());
        QCOMPARE(h.main->cal_month->selectedDate(), QDate::currentDate());
        QCOMPARE(h.main->active_language(), tripdesk::app::kSlovak);
        QCOMPARE(shown_caption(h.main->menu_item("men_konec")->text()), QString("Ukončiť program"));
        QVERIFY(!h.main->menu_item("men_zmaz")->isEnabled());
        QVERIFY(!h.main->menu_item("men_format")->isEnabled());
        QVERIFY(!h.main->menu_item("men_aktu")->isEnabled());
        QCOMPARE(headings(h.main->str_grid),
                 QStringList({"Dátum:", "Súbor:", "Vozidlo:", "Prejdené:", "Max rých.:", "Poznámka:"}));
        QCOMPARE(h.main->status_text(2), QString(" - vložte pamäťovú kartu do čítačky a zvoľte písmeno jednotky ..."));
        QCOMPARE(h.main->str_grid->rowCount(), 1);  // an empty grid still has one row
        h.exit();

        // The file is read back only after h.exit(), since the keys are written at exit.
        const IniFile ini = IniFile::load(h.ini_path());
        // Each pair is checked on its own, and QVERIFY2 names the missing key on failure.
        for (const auto& [section, key] : std::vector<std::pair<const char*, const char*>>{
                 {"FRM_MAIN", "WindowState"}, {"FRM_MAIN", "FormTop"}, {"FRM_MAIN", "CalenSelDate"},
                 {"FRM_MAIN", "CalenEndDate"}, {"FRM_MAIN", "ActMonthOnly"}, {"FRM_MAIN", "DriveLetter"},
                 {"FRM_MAIN", "VirtDrive"}, {"PROXY", "Port"}, {"FRM_READSN", "SerialPort"},
                 {"FRM_SETEXP", "ResolutionKJ"}, {"FRM_SETPRG", "Language"}, {"EMAIL", "Password"},
                 {"FRM_DLR4470", "PouzitTagy"}}) {
            QVERIFY2(ini.get(section, key).has_value(), key);
        }
        // A fresh exit must not add these keys; hand_made_keys_survive_the_exit shows that two of
        // them are kept when the user wrote them into the file.
        for (const char* key : {"Administrator", "DatumDel", "CisloDel", "GeoDelay", "CasoveOkno", "Force20byte",
                                "Koeficient"}) {
            QVERIFY2(!ini.get("FRM_MAIN", key).has_value(), key);
        }
        // The stored language is one less than the program's language number: a fresh start is in
        // Slovak yet writes "0", and saved_language_labels_the_window reads "2" as English and "1"
        // as Czech.
        QCOMPARE(ini.get("FRM_SETPRG", "Language").value(), std::string("0"));
        const QDate today = QDate::currentDate();
        // The selected calendar date is stored as yyyy-MM-dd, and a fresh start selects today.
        QCOMPARE(QString::fromStdString(ini.get("FRM_MAIN", "CalenSelDate").value()), today.toString("yyyy-MM-dd"));
    }

    void administrator_enables_deleting() {
        // Section and key are in lower case here, so the test also requires the program to find
        // "administrator" in "frm_main" whatever its case.
        MainWindowHarness h("[frm_main]\nadministrator=1\n");
        h.show();
        QVERIFY(h.main->menu_item("men_zmaz")->isEnabled());
    }

    // Values read at start reach the window's size, the calendar range and the check box; after a
    // resize to 1000 by 700 the new width is written, while the range and the flag go back as they
    // were read.
    void settings_reach_the_window() {
        MainWindowHarness h(
            "[FRM_MAIN]\nFormLeft=30\nFormTop=40\nFormWidth=900\nFormHeight=650\nWindowState=wsNormal\n"
            "CalenSelDate=2009-03-01\nCalenEndDate=2009-03-15\nActMonthOnly=1\n");
        h.show();
        QCOMPARE(h.main->size(), QSize(900, 650));
        QCOMPARE(h.main->calendar_first(), QDate(2009, 3, 1));
        QCOMPARE(h.main->calendar_last(), QDate(2009, 3, 15));
        QVERIFY(h.main->chk_aktmes->isChecked());
        h.main->resize(1000, 700);
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_MAIN", "FormWidth").value(), std::string("1000"));
        QCOMPARE(ini.get("FRM_MAIN", "CalenEndDate").value(), std::string("2009-03-15"));
        QCOMPARE(ini.get("FRM_MAIN", "ActMonthOnly").value(), std::string("1"));
    }

    // After maximising, the four geometry keys keep the normal-state values read at start, not the
    // maximised window's size, while WindowState records the maximised state.
    void maximised_exit_keeps_the_geometry_keys() {
        MainWindowHarness h("[FRM_MAIN]\nFormTop=11\nFormLeft=22\nFormHeight=333\nFormWidth=444\n");
        h.show();
        h.main->showMaximized();
        QApplication::processEvents();
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_MAIN", "WindowState").value(), std::string("wsMaximized"));
        QCOMPARE(ini.get("FRM_MAIN", "FormTop").value(), std::string("11"));
        QCOMPARE(ini.get("FRM_MAIN", "FormLeft").value(), std::string("22"));
        QCOMPARE(ini.get("FRM_MAIN", "FormHeight").value(), std::string("333"));
        QCOMPARE(ini.get("FRM_MAIN", "FormWidth").value(), std::string("444"));
    }

    void window_reopens_where_its_frame_was_left() {
        // Several starts in a row: the frame's corner and the inside's size
        // come back exactly and are written back unchanged.
        std::string ini = "[FRM_MAIN]\nFormLeft=100\nFormTop=60\nFormWidth=600\nFormHeight=450\nWindowState=wsNormal\n";
        for (int start = 0; start < 3; ++start) {
            MainWindowHarness h(ini.c_str());
            h.show();
            const QRect frame = h.main->frameGeometry();
            const QRect inside = h.main->geometry();
            // Without a frame above the inside, frame and inside would share a top edge and the
            // test could not tell which of the two FormLeft and FormTop describe.
            QVERIFY2(frame.top() < inside.top(), "the window has a frame above its inside");
            QCOMPARE(frame.topLeft(), QPoint(100, 60));
            QCOMPARE(inside.size(), QSize(600, 450));
            h.exit();
            const IniFile saved = IniFile::load(h.ini_path());
            QCOMPARE(saved.get("FRM_MAIN", "FormLeft").value(), std::string("100"));
            QCOMPARE(saved.get("FRM_MAIN", "FormTop").value(), std::string("60"));
            QCOMPARE(saved.get("FRM_MAIN", "FormWidth").value(), std::string("600"));
            QCOMPARE(saved.get("FRM_MAIN", "FormHeight").value(), std::string("450"));
            // The next start is given exactly the text this exit wrote.
            ini = tripdesk::read_whole_file(h.ini_path());
        }
    }

    void window_moved_by_the_user_is_saved_by_its_frame() {
        MainWindowHarness h("[FRM_MAIN]\nFormLeft=100\nFormTop=60\nFormWidth=600\nFormHeight=450\n");
        h.show();
        h.main->move(40, 30);  // a move places the frame's corner
        QApplication::processEvents();
        // The frame's corner, not the inside's, must land where the move put it, and it is this
        // corner that is saved.
        QCOMPARE(h.main->frameGeometry().topLeft(), QPoint(40, 30));
        h.exit();
        const IniFile saved = IniFile::load(h.ini_path());
        QCOMPARE(saved.get("FRM_MAIN", "FormLeft").value(), std::string("40"));
        QCOMPARE(saved.get("FRM_MAIN", "FormTop").value(), std::string("30"));
    }

    void window_saved_off_every_screen_comes_back_centred() {
        // The centred point puts the 400 by 300 window in the middle of the available screen area;
        // on a 1920 by 1040 area at 0,0 it is (760, 370).
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size(400, 300);
        const QPoint centred(screen.left() + (screen.width() - size.width()) / 2,
                             screen.top() + (screen.height() - size.height()) / 2);
        struct Case {
            const char* what;
            QPoint saved;
            QPoint shown;
        };
        // Each case gives a saved frame corner and where the frame must appear: a window partly
        // off the screen whose title bar can still be reached stays put; one off the screen, or
        // whose title bar is above it or barely shows at its bottom, comes back centred.
        const Case cases[] = {
            {"on the screen", {50, 40}, {50, 40}},
            {"mostly right of the screen, title still reachable", {screen.right() - 150, 40}, {screen.right() - 150, 40}},
            {"left of the screen", {-5000, 40}, centred},
            {"right of the screen", {screen.right() + 10, 40}, centred},
            {"below the screen", {50, screen.bottom() + 10}, centred},
            {"title bar above the screen", {50, screen.top() - 20}, centred},
            {"only the title's bottom pixels on the screen", {50, screen.bottom() - 5}, centred},
        };
        for (const Case& c : cases) {
            const std::string ini = "[FRM_MAIN]\nFormLeft=" + std::to_string(c.saved.x()) +
                                    "\nFormTop=" + std::to_string(c.saved.y()) + "\nFormWidth=400\nFormHeight=300\n";
            MainWindowHarness h(ini.c_str());
            h.show();
            // The comparison is of the frame's corner, the same point FormLeft and FormTop are
            // saved from.
            QVERIFY2(h.main->frameGeometry().topLeft() == c.shown, c.what);
        }
    }

    // A window saved maximised starts maximised, and showNormal then brings back the saved corner
    // and inside size underneath.
    void maximised_window_comes_back_maximised_over_its_geometry() {
        MainWindowHarness h(
            "[FRM_MAIN]\nFormLeft=30\nFormTop=40\nFormWidth=500\nFormHeight=350\nWindowState=wsMaximized\n");
        h.show();
        QVERIFY(h.main->isMaximized());
        h.main->showNormal();
        QApplication::processEvents();
        QCOMPARE(h.main->frameGeometry().topLeft(), QPoint(30, 40));
        QCOMPARE(h.main->size(), QSize(500, 350));
    }

    void hand_made_keys_survive_the_exit() {
        // The file starts with a comment line, has two keys the program does not write on its own
        // and a section of its own; all three must come through the exit unchanged.
        MainWindowHarness h("; mine\n[FRM_MAIN]\nForce20byte=1\nKoeficient=0.98\n[CAR_LIST]\n0000000042=BA-1,Fabia\n");
        h.show();
        // Force20byte is also read into the settings the window uses, not just carried along as
        // text.
        QVERIFY(h.main->settings().frm_main.Force20byte);
        QCOMPARE(h.main->settings_ini().key_names("CAR_LIST"), std::vector<std::string>{"0000000042"});
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_MAIN", "Force20byte").value(), std::string("1"));
        QCOMPARE(ini.get("FRM_MAIN", "Koeficient").value(), std::string("0.98"));
        QCOMPARE(ini.get("CAR_LIST", "0000000042").value(), std::string("BA-1,Fabia"));
        // rfind at position 0 only tests whether the file still begins with the comment line.
        QVERIFY(tripdesk::read_whole_file(h.ini_path()).rfind("; mine", 0) == 0);
    }

    // Each block has its own harness, destroyed at the closing brace, so the Czech start does not
    // see anything from the English one.
    void saved_language_labels_the_window() {
        {
            MainWindowHarness h("[FRM_SETPRG]\nLanguage=2\n");
            h.show();
            QCOMPARE(h.main->active_language(), tripdesk::app::kEnglish);
            QCOMPARE(headings(h.main->str_grid),
                     QStringList({"Date:", "Filename:", "Vehicle:", "Length:", "Max speed:", "Note:"}));
            QCOMPARE(shown_caption(h.main->findChild<QMenu*>("men_grp00")->title()), QString("File"));
            QCOMPARE(shown_caption(h.main->menu_item("men_zmaz")->text()), QString("Delete selected files"));
            QCOMPARE(h.main->findChild<QLabel*>("Label2")->text(), QString("Total:"));
            QCOMPARE(h.main->status_text(2), QString(" - insert memory card and select drive letter ..."));
        }
        {
            MainWindowHarness h("[FRM_SETPRG]\nLanguage=1\n");
            h.show();
            QCOMPARE(headings(h.main->str_grid), (QStringList{"Datum:", "Soubor:", "Vozidlo:", "Ujeto:", "Max rych.:", "Poznámka:"}));
            QCOMPARE(shown_caption(h.main->menu_item("men_konec")->text()), QString("Ukončit program"));
            // The count line counts in Czech.
            QCOMPARE(h.main->lbl_pocjaz->text(), QString("Počet záznamů : 0 (vybraných : 0)"));
            // The date beside the clock is Czech from the start, not from its first tick.
            QCOMPARE(h.main->status_text(1), tripdesk::ui::language_locale(tripdesk::app::kCzech)
                                                 .toString(h.desktop.now().date(), QLocale::LongFormat));
        }
    }

    // For each language number from 1 to kLanguageCount, the calendar's locale must follow the
    // language and every visible label and check box on the main window must be given at least its
    // size-hint width.
    void labels_and_calendar_days_fit_in_every_language() {
        MainWindowHarness h;
        h.show();
        // Indexed by language number minus one: 1 Slovak, 2 Czech, 3 English, 4 German.
        const QLocale::Language calendar_language[] = {QLocale::Slovak, QLocale::Czech, QLocale::English, QLocale::German};
        for (int language = 1; language <= tripdesk::app::kLanguageCount; ++language) {
            h.main->activate_language(language);
            QApplication::processEvents();
            QCOMPARE(h.main->cal_month->locale().language(), calendar_language[language - 1]);
            QStringList clipped;
            for (QWidget* w : h.main->findChildren<QWidget*>()) {
                auto* label = qobject_cast<QLabel*>(w);
                auto* check = qobject_cast<QCheckBox*>(w);
                // Only labels and check boxes are measured; any other widget gets an empty text
                // and is skipped by the next test.
                const QString text = label ? label->text() : check ? check->text() : QString();
                // Rich-text labels are skipped, as are hidden ones and those with no text.
                if (text.isEmpty() || !w->isVisibleTo(h.main.get()) || (label && label->textFormat() == Qt::RichText))
                    continue;
                if (w->sizeHint().width() > w->width())
                    clipped << QString("%1 \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(w->sizeHint().width()).arg(w->width());
            }
            // The calendar's day headings: each name within its column.
            clipped << clipped_calendar_cells(*h.main->cal_month);
            // All cut texts for one language are reported together, prefixed by the language
            // number.
            QVERIFY2(clipped.isEmpty(), qPrintable(QString("language %1: ").arg(language) + clipped.join("; ")));
        }
    }

    // A bare calendar with keep_day_headings_whole applied: in 200 px the headings must fit
    // through a smaller header font, and in 400 px the header font's size setting must be removed
    // so the view's own font applies again.
    void calendar_headings_shrink_where_the_calendar_is_narrow() {
        QCalendarWidget calendar;
        calendar.setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        calendar.setSelectedDate(QDate(2009, 3, 1));  // weeks 9 to 14
        // At 200 px wide the English headings do not fit in the calendar's own font, so a smaller
        // header size is required.
        calendar.resize(200, 180);
        tripdesk::ui::keep_day_headings_whole(calendar);
        calendar.show();
        QApplication::processEvents();
        QVERIFY2(clipped_calendar_cells(calendar).isEmpty(), qPrintable(clipped_calendar_cells(calendar).join("; ")));
        // The header format's point size must be below the calendar font's, showing the headings
        // were made to fit by shrinking.
        QVERIFY(calendar.headerTextFormat().fontPointSize() < calendar.font().pointSizeF());
        calendar.resize(400, 180);  // room again: the view's own font
        QApplication::processEvents();
        // The size is not just reset to the font's value but removed from the header format.
        QVERIFY(!calendar.headerTextFormat().hasProperty(QTextFormat::FontPointSize));
    }

    // Alt and a letter opens one group of the menu bar, and in an open menu
    // runs one item, in every language: every entry has its letter, none shared.
    void menus_have_mnemonics_without_clash_in_every_language() {
        MainWindowHarness h;
        h.show();
        // Every language is checked separately, because the mnemonic letters come from the
        // translated captions.
        for (int language = 1; language <= tripdesk::app::kLanguageCount; ++language) {
            h.main->activate_language(language);
            QStringList faults;
            // Within one list of entries, each entry other than a separator needs an Alt key taken
            // from its caption, and no two entries may share one; the map keeps the first caption
            // that took each key so a clash names both.
            const auto check = [&](const QString& where, const QList<QAction*>& entries) {
                std::map<QString, QString> taken;
                for (const QAction* entry : entries) {
                    if (entry->isSeparator()) continue;
                    const QString key = QKeySequence::mnemonic(entry->text()).toString();
                    if (key.isEmpty()) {
                        faults << QString("%1: \"%2\" has no mnemonic").arg(where, entry->text());
                    } else if (const auto it = taken.find(key); it != taken.end()) {
                        faults << QString("%1: %2 for \"%3\" and \"%4\"").arg(where, key, it->second, entry->text());
                    } else {
                        taken[key] = entry->text();
                    }
                }
            };
            // The menu bar's groups are checked against each other, then each group's items only
            // against the other items of that group, so the same letter in two different menus is
            // allowed.
            check("menu bar", h.main->menuBar()->actions());
            for (QAction* group : h.main->menuBar()->actions()) check(group->menu()->objectName(), group->menu()->actions());
            QVERIFY2(faults.isEmpty(), qPrintable(QString("language %1: ").arg(language) + faults.join("; ")));
        }
    }

    // with_mnemonics marks captions in order: a word's first letter before a letter inside a word,
    // no letter already taken, letters such as Š and Č passed over, and a caption left unmarked
    // once all its letters are taken.
    void mnemonics_prefer_the_first_letters_of_words_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters") << QStringList{"Súbor", "Jazdy", "Možnosti"}
                                       << QStringList{"&Súbor", "&Jazdy", "&Možnosti"};
        // "E" is taken by the first caption, so the second gets the first letter of its next word,
        // "t".
        QTest::newRow("a later word") << QStringList{"Export to KJ", "Export to KML"}
                                      << QStringList{"&Export to KJ", "Export &to KML"};
        // Three identical captions: "A", then "b", then nothing left for the third.
        QTest::newRow("inside a word, then none") << QStringList{"Ab", "Ab", "Ab"} << QStringList{"&Ab", "A&b", "Ab"};
        QTest::newRow("letters every keyboard has") << QStringList{"Šach", "Čaj"} << QStringList{"Š&ach", "Ča&j"};
        // A literal ampersand is doubled so it is shown, not read as a marker.
        QTest::newRow("a literal ampersand") << QStringList{"R&D"} << QStringList{"&R&&D"};
    }

    void mnemonics_prefer_the_first_letters_of_words() {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(tripdesk::ui::with_mnemonics(captions), marked);
    }

    // Alt+S in the calendar opens the menu "Súbor", not the calendar's date editor.
    void alt_and_a_letter_in_the_calendar_opens_the_menu() {
        MainWindowHarness h;
        h.show();
        h.main->activateWindow();
        // The key click needs an active window; where the platform cannot give one the test is
        // skipped rather than failed.
        if (!QTest::qWaitForWindowActive(h.main.get())) QSKIP("no active window on this platform");
        // Focus goes to the calendar's inner day table, the control that would otherwise take
        // Alt+S for its own date editing.
        auto* days = h.main->cal_month->findChild<QTableView*>("qt_calendar_calendarview");
        days->setFocus();
        QTest::keyClick(days, Qt::Key_S, Qt::AltModifier);
        auto* file_menu = h.main->findChild<QMenu*>("men_grp00");
        // QTRY_VERIFY keeps polling, because the menu opens through the event loop after the key
        // press.
        QTRY_VERIFY(file_menu->isVisible());
        file_menu->hide();
    }

    // Escape that no control takes closes each secondary window and gives
    // the main window back.
    void escape_closes_every_secondary_window() {
        // Each secondary window in the table is shown through UkazOknoCenter, which disables the
        // main window; Escape goes to the control holding focus, or to the window when none does,
        // and must both hide the window and enable the main window again.
        MainWindowHarness h;
        h.show();
        for (const auto& entry : tripdesk::ui::secondary_window_table()) {
            QWidget* window = h.main->form(entry.name);
            QVERIFY2(window, entry.name);
            h.main->UkazOknoCenter(window);
            QApplication::processEvents();
            QVERIFY2(window->isVisible(), entry.name);
            QWidget* focused = window->focusWidget();
            QTest::keyClick(focused ? focused : window, Qt::Key_Escape);
            QApplication::processEvents();
            QVERIFY2(!window->isVisible(), entry.name);
            QVERIFY2(h.main->isEnabled(), entry.name);
        }
    }

    // The day names get smaller where the calendar is narrow; the week numbers
    // beside them keep the calendar's own size.
    void week_numbers_keep_their_size_where_the_day_names_shrink() {
        // The week numbers are drawn at 400 px wide, where the day names keep their size, and
        // again at 200 px, where they shrink; the two pictures must match pixel for pixel.
        QCalendarWidget calendar;
        calendar.setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        calendar.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        calendar.setSelectedDate(QDate(2009, 3, 1));
        calendar.resize(400, 180);
        tripdesk::ui::keep_day_headings_whole(calendar);
        calendar.show();
        QApplication::processEvents();
        auto* days = calendar.findChild<QTableView*>("qt_calendar_calendarview");
        const auto week_numbers = [&] {
            QRect cells;
            // The six week-number cells are united into one rectangle, so a single grab covers
            // them all.
            for (int row = 1; row <= 6; ++row) cells |= days->visualRect(days->model()->index(row, 0));
            return days->viewport()->grab(cells).toImage();
        };
        QVERIFY(!calendar.headerTextFormat().hasProperty(QTextFormat::FontPointSize));
        const QImage roomy = week_numbers();
        calendar.resize(200, 180);
        QApplication::processEvents();
        QVERIFY(calendar.headerTextFormat().fontPointSize() < calendar.font().pointSizeF());
        QCOMPARE(week_numbers(), roomy);
    }

    // After each switch, a newly built button box and message box must show Qt's standard buttons
    // in that language; the cases end in Slovak.
    void qt_buttons_follow_the_language_switch() {
        MainWindowHarness h;
        h.show();
        struct Case {
            int language;
            const char* cancel;
            const char* no;
        };
        const Case cases[] = {
            {tripdesk::app::kGerman, "Abbrechen", "&Nein"},
            {tripdesk::app::kCzech, "Zrušit", "&Ne"},
            {tripdesk::app::kEnglish, "Cancel", "&No"},
            {tripdesk::app::kSlovak, "Zrušiť", "&Nie"},
        };
        for (const Case& c : cases) {
            h.main->activate_language(c.language);
            // Built after the switch, so their texts come from whatever Qt translations the switch
            // installed.
            QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8(c.cancel));
            QMessageBox question(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.button(QMessageBox::No)->text(), QString::fromUtf8(c.no));
        }
    }

    void menu_has_the_groups_items_and_shortcuts() {
        MainWindowHarness h;
        // Built without show(): the menu exists as soon as the window is constructed.
        const QList<QAction*> groups = h.main->menuBar()->actions();
        QStringList group_names;
        for (QAction* g : groups) group_names << g->menu()->objectName();
        // The group names and their order must match exactly.
        QCOMPARE(group_names, QStringList({"men_grp00", "men_grp10", "men_gpr20", "men_grp30", "men_grp40"}));
        QStringList items;
        for (QAction* a : groups[0]->menu()->actions()) items << a->objectName();
        QCOMPARE(items, QStringList({"men_otimg", "men_ulimg", "men_zmaz", "men_dlr4470", "men_konec"}));
        // An empty key sequence means the item must have no shortcut at all.
        const std::pair<const char*, QKeySequence> shortcuts[] = {
            {"men_zmaz", QKeySequence(Qt::Key_Delete)},   {"men_konec", QKeySequence("Ctrl+Q")},
            {"men_expkj", QKeySequence(Qt::Key_F2)},      {"men_email", QKeySequence(Qt::Key_F7)},
            {"men_selnon", QKeySequence("Ctrl+N")},       {"men_nmea", QKeySequence(Qt::Key_F9)},
            {"men_run2", QKeySequence("Ctrl+F3")},        {"men_format", QKeySequence("Ctrl+F")},
            {"men_aktu", QKeySequence()},                 {"men_oprg", QKeySequence()},
        };
        for (const auto& [name, keys] : shortcuts) QCOMPARE(h.main->menu_item(name)->shortcut(), keys);
    }

    void menu_items_and_the_refresh_button_have_icons() {
        MainWindowHarness h;
        const QSize size(16, 16);
        // QIcon has no equality, so icons are compared by their 16 by 16 pictures.
        const auto picture = [&](const QIcon& icon) { return icon.pixmap(size).toImage(); };
        for (const auto& group : tripdesk::ui::main_menu_table()) {
            for (const auto& item : group.items) {
                // Items the table gives no icon, or whose fallback is QStyle::SP_CustomBase, need
                // not have one.
                if (!*item.icon || item.fallback_icon == QStyle::SP_CustomBase) continue;
                QVERIFY2(!h.main->menu_item(item.name)->icon().isNull(), item.name);
            }
        }
        // The drive list's button refreshes: not the floppy disk that means "save".
        const QIcon refresh = h.main->img_drvico->icon();
        QVERIFY(!refresh.isNull());
        // The refresh icon must not be the style's floppy-disk picture.
        QVERIFY(picture(refresh) != picture(h.main->style()->standardIcon(QStyle::SP_DriveFDIcon)));
    }

    void secondary_window_is_centred_and_holds_the_main_window() {
        MainWindowHarness h;
        h.show();
        // A main window with room around it on the screen, so that centring
        // moves nothing in from an edge (secondary_window_stays_on_the_screen).
        h.main->setGeometry(100, 80, 600, 450);
        QApplication::processEvents();
        auto* about = h.main->form<Tfrm_about>();
        QVERIFY(about);
        QVERIFY(!about->isVisible());
        // Choosing the menu item shows the about window and disables the main window until it
        // closes.
        choose(*h.main, "men_oprg");
        QApplication::processEvents();
        QVERIFY(about->isVisible());
        QVERIFY(!h.main->isEnabled());
        QVERIFY(about->isEnabled());  // the secondary window itself stays usable
        const QRect m = h.main->frameGeometry();
        const QRect a = about->frameGeometry();
        // Centred on the main window's frame with integer halves: a 600 px wide frame at x 100 and
        // a 300 px about window give 100 + 300 - 150 = 250.
        QCOMPARE(a.left(), m.left() + m.width() / 2 - a.width() / 2);
        QCOMPARE(a.top(), m.top() + m.height() / 2 - a.height() / 2);
        QTest::mouseClick(about->btn_zatvor, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!about->isVisible());
        QVERIFY(h.main->isEnabled());
        // The title bar's close does the same.
        choose(*h.main, "men_oprg");
        about->close();
        QVERIFY(h.main->isEnabled());
    }

    // A window wider than the main window, the main window at the screen's
    // left edge: centred, it would start left of the screen.
    void secondary_window_stays_on_the_screen() {
        // The about window is 200 px wider than the main window's frame and the main window sits
        // at the left edge, so plain centring would put it 100 px left of the screen; it must be
        // moved in to the screen's left edge.
        MainWindowHarness h;
        h.show();
        const QRect room = h.main->screen()->availableGeometry();
        h.main->move(room.topLeft());
        QApplication::processEvents();
        auto* about = h.main->form<Tfrm_about>();
        about->resize(h.main->frameGeometry().width() + 200, about->height());
        h.main->UkazOknoCenter(about);
        QApplication::processEvents();
        const QRect a = about->frameGeometry();
        QVERIFY2(room.contains(a.topLeft()), qPrintable(QString("%1,%2").arg(a.left()).arg(a.top())));
        QCOMPARE(a.left(), room.left());
        about->close();
    }

    // The about window shows the program folder's change log exactly as written, and an empty text
    // when the file is missing; its credit line must name the town data and its licence in every
    // language.
    void about_window_shows_version_and_change_log() {
        MainWindowHarness h;
        {
            // The inner block closes the stream, so the file is on disk before the window is shown
            // and reads it.
            std::ofstream(h.program.file("changeslog.txt")) << "01.00.00\n - prvá verzia\n";
        }
        h.show();
        auto* about = h.main->form<Tfrm_about>();
        QCOMPARE(about->lbl_verzia->text(), Tfrm_main::version_text());
        QCOMPARE(about->mem_zmeny->toPlainText(), QString("01.00.00\n - prvá verzia\n"));
        // The offline town names' credit, with its licence, in every language.
        for (int language = 1; language <= tripdesk::app::kLanguageCount; ++language) {
            h.main->activate_language(language);
            const QString credit = about->lbl_zdroje->text();
            QVERIFY2(credit.contains("GeoNames") && credit.contains("CC BY 4.0"), qPrintable(credit));
        }
        h.main->activate_language(tripdesk::app::kEnglish);
        QVERIFY(about->lbl_zdroje->text().startsWith("Town names offline"));

        MainWindowHarness without_log;
        without_log.show();
        QCOMPARE(without_log.main->form<Tfrm_about>()->mem_zmeny->toPlainText(), QString());
    }

    // Each setting gets the other program's file, showing that men_run1 starts the path in
    // GoogleEarthDir and men_run2 the one in KnihaJazdDir, each in the program's own folder.
    void run_program_uses_the_crosswise_paths() {
        MainWindowHarness h;
        const std::string logbook = h.program.file("kniha_jazd");
        const std::string earth = h.program.file("earth/googleearth");
        std::ofstream(logbook) << "#!/bin/sh\n";
        std::filesystem::create_directories(h.program.file("earth"));
        std::ofstream(earth) << "#!/bin/sh\n";
        h.show();
        h.main->settings().frm_setprg.GoogleEarthDir = logbook;
        h.main->settings().frm_setprg.KnihaJazdDir = earth;
        choose(*h.main, "men_run1");
        choose(*h.main, "men_run2");
        QCOMPARE(h.desktop.started.size(), size_t{2});
        QCOMPARE(h.desktop.started[0].first, QString::fromStdString(logbook));
        // The started folder is recorded without a trailing slash, so one is added before
        // comparing with the path, which has it.
        QCOMPARE(h.desktop.started[0].second + "/", QString::fromStdString(h.program.path()));
        QCOMPARE(h.desktop.started[1].first, QString::fromStdString(earth));
        QCOMPARE(h.desktop.started[1].second + "/", QString::fromStdString(h.program.file("earth/")));
        // Empty, missing and folder paths start nothing (the box that says
        // why: run_program_menu_test.cpp).
        h.desktop.answer_boxes({QMessageBox::No});
        for (const std::string& bad : {std::string(), h.program.file("missing"), h.program.path()}) {
            h.main->settings().frm_setprg.GoogleEarthDir = bad;
            choose(*h.main, "men_run1");
        }
        QCOMPARE(h.desktop.started.size(), size_t{2});
    }

    void grid_columns_follow_the_width() {
        // The stored design size keeps the small test screen from shrinking the window and so the
        // grid's shares.
        MainWindowHarness h(kDesignSize);
        h.show();
        const int width = h.main->str_grid->width();
        // Six shares of a unit u, the grid width less 30 split into 14: at 730 px u is 50 and the
        // columns are 85, 100, 175, 90, 90 and 150, each rounded to the nearest pixel.
        const double u = (width - 30) / 14.0;
        const double factors[6] = {1.7, 2, 3.5, 1.8, 1.8, 3};
        for (int c = 0; c < 6; ++c) {
            QCOMPARE(h.main->str_grid->columnWidth(c), static_cast<int>(std::nearbyint(u * factors[c])));
        }
        QCOMPARE(h.main->shp_ram03->width(), h.main->shp_ram04->width() - 236);
        QCOMPARE(h.main->img_tgrf->width(), h.main->shp_ram04->width() - 238);
        // The gradient runs from white at the top to the dark blue at the bottom.
        const QImage gradient = h.main->img_grda->pixmap().toImage();
        QVERIFY(!gradient.isNull());
        QCOMPARE(QColor(gradient.pixel(2, 0)), QColor(Qt::white));
        const QColor bottom = gradient.pixel(2, gradient.height() - 1);
        // Each channel of the bottom pixel may differ by up to 2 from the expected colour.
        QVERIFY(std::abs(bottom.red() - 31) <= 2 && std::abs(bottom.green() - 94) <= 2 &&
                std::abs(bottom.blue() - 139) <= 2);
    }

    void grid_columns_fit_their_texts_in_every_language() {
        MainWindowHarness h(kDesignSize);
        h.show();
        // Row 1 then gets the long texts in columns 2 to 5, so each language is checked against
        // both its headings and wide data.
        fill_grid(*h.main, {"28/12/09", "29/12/09"});
        QTableWidget* grid = h.main->str_grid;
        const char* wide[6] = {nullptr, nullptr, "Služobná cesta do Banskej Bystrice a späť cez Zvolen a Žiar nad Hronom",
                               "12345.67 km", "188 km/h", "Rýchlosť prekročená!"};
        for (int c = 2; c < 6; ++c) grid->setItem(1, c, new QTableWidgetItem(QString::fromUtf8(wide[c])));
        // Taken before any switch, to check afterwards that a column whose texts already fit keeps
        // its width.
        const int share = grid->columnWidth(0);
        for (int language = 1; language <= tripdesk::app::kLanguageCount; ++language) {
            h.main->activate_language(language);
            for (int c = 0; c < grid->columnCount(); ++c)
                QVERIFY2(tripdesk::testing::column_shows_its_texts_whole(*grid, c),
                         qPrintable(QString("language %1, column %2").arg(language).arg(c)));
        }
        // A column whose texts fit keeps its share of the width.
        QCOMPARE(grid->columnWidth(0), share);
        // Column 2 holds a long note, so it must have grown past its share of 3.5 units.
        QVERIFY(grid->columnWidth(2) > static_cast<int>(std::nearbyint((grid->width() - 30) / 14.0 * 3.5)));
    }

    void progress_panel_follows_the_reporter() {
        MainWindowHarness h;
        h.show();
        {
            // The panel shows only while the MainProgress lives; its destruction at the closing
            // brace must hide it again.
            MainProgress progress(*h.main);
            progress.title(tripdesk::app::kScanTitle);
            QVERIFY(h.main->pnl_loads->isVisible());
            QCOMPARE(h.main->lbl_stav0->text(), QString("Prebieha analýza záznamov ..."));
            QCOMPARE(h.main->lbl_stav1->text(), QString("Prebieha analýza záznamov ..."));
            progress.maximum(31);
            progress.step();
            progress.step();
            QCOMPARE(h.main->prg_stav->value(), 3);  // the title sets the bar to its minimum of 1
            progress.status(tripdesk::Text(tripdesk::app::kScanFileText, "150309.GPS"));
            QCOMPARE(h.main->status_text(2), QString(" - analýza záznamu jazdy: \"150309.GPS\" ..."));
            const QRect grid = h.main->str_grid->geometry();
            const QRect panel = h.main->pnl_loads->geometry();
            // The panel is centred horizontally on the grid, with integer halves as in the
            // secondary window's centring.
            QCOMPARE(panel.left(), grid.left() + grid.width() / 2 - panel.width() / 2);
        }
        QVERIFY(!h.main->pnl_loads->isVisible());
    }

    void selection_name_and_rows() {
        MainWindowHarness h;
        h.show();
        // VratNazovVyb takes the vehicle name from this field.
        h.main->vyp_inf[0]->setText("BA-123AB");
        fill_grid(*h.main, {"01/03/09", "02/03/09", "15/03/09", "16/03/09"});
        // With no row selected the name is empty.
        QCOMPARE(h.main->VratNazovVyb(true), std::string());
        h.main->str_grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 2, 5), true);
        // Rows 0 to 2 are selected: the name joins the vehicle, the first and the last selected
        // dates, with slashes turned into dashes; false gives the "od ... do ..." phrase instead.
        QCOMPARE(h.main->VratNazovVyb(true), std::string("BA-123AB_(01-03-09_15-03-09)"));
        QCOMPARE(h.main->VratNazovVyb(false), std::string("od 01-03-09 do 15-03-09"));
        // selected_rows lists one entry per selected row, each with its row index and the file
        // name from column 1.
        const auto rows = h.main->selected_rows();
        QCOMPARE(rows.size(), size_t{3});
        QCOMPARE(rows[2].row, 2);
        QCOMPARE(rows[2].file_name, std::string("150309.GPS"));
        h.main->str_grid->clearSelection();
        h.main->str_grid->setRangeSelected(QTableWidgetSelectionRange(3, 0, 3, 5), true);
        h.main->vyp_inf[0]->setText("NO_CARID");
        // A single selected row gives one date instead of a range.
        QCOMPARE(h.main->VratNazovVyb(true), std::string("NO_CARID_(16-03-09)"));
        QCOMPARE(h.main->VratNazovVyb(false), std::string("16-03-09"));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
