// The main window's card-file commands offscreen: saving and opening card
// images, deleting day files, the note window and the time-window dialog.
// The day-file writer comes before Qt's headers, whose "slots" macro it would trip over.
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "app/image_info.h"
#include "export/ui/frm_casokno.h"
#include "app/ui/frm_main.h"
#include "app/ui/frm_pozn.h"
#include "common/atomic_file.h"
#include "support/main_window_harness.h"
#include "support/map_files.h"

namespace fs = std::filesystem;
using namespace tripdesk;
using namespace tripdesk::html;
using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::TempFolder;
using tripdesk::testing::choose;
using tripdesk::testing::place_map_files;

namespace {

// Volume labels in the order label, free space, total space, serial and file system, the same
// order in which show_card_labels fills vyp_inf[0] to vyp_inf[4].
const app::VolumeLabels kLabels{"BA-123AB", "1,234 KB", "1.95 GB", "-1234567890", "FAT32"};

// Writes one day of 20 fixes, 08:00:00 to 08:00:19 on the given day and month of 2009, where only
// the first fix starts a new trip.
void write_day(const std::string& path, int day, int month) {
    track::DayFileWriter writer(track::kMarkerWithKey);
    for (int i = 0; i < 20; ++i)
        writer.add(track::fix(day, month, 2009).time(8, 0, i).speed(50).trian(1000).new_trip(i == 0), 0x78563412);
    writer.save(path);
}

// A card (here: a card image folder, which the drive list opens without a
// mounted volume) holding the day files of the given March 2009 days.
void make_card(const TempFolder& card, std::initializer_list<int> days, const app::VolumeLabels& labels = kLabels) {
    // day_file_name(day, 3, 9) gives names like "010309.GPS" for day 1, which is the spelling the
    // grid columns are compared with; the info file is written after the day files.
    for (int day : days) write_day(card.file(track::day_file_name(day, 3, 9)), day, 3);
    app::write_image_info(card.path(), labels);
}

// The volume labels and the current drive as a scan of the card leaves them.
void show_card_labels(Tfrm_main& main, const TempFolder& card, const app::VolumeLabels& labels = kLabels) {
    main.set_current_drive(card.path());
    // The drive is set before the label boxes are filled, so any handler run afterwards acts on
    // the card folder; the five boxes take kLabels' texts in order, so box 0 holds the label that
    // names the image folder.
    const std::string* texts[5] = {&labels.label, &labels.free_space, &labels.total_space, &labels.serial,
                                   &labels.file_system};
    for (int i = 0; i < 5; ++i) main.vyp_inf[i]->setText(QString::fromStdString(*texts[i]));
}

// The grid as a scan leaves it, for tests about what a handler does with the selection.
void show_rows(Tfrm_main& main, const TempFolder& card, const std::vector<std::pair<QString, QString>>& rows,
               int top, int bottom) {
    show_card_labels(main, card);
    QTableWidget* grid = main.str_grid;
    // The rows go straight into the grid without reading the card, so a test can list a file that
    // is not on the card, or a row of empty cells.
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(rows[r].first));
        grid->setItem(r, 1, new QTableWidgetItem(rows[r].second));
    }
    grid->clearSelection();
    // The selection spans every column of rows top to bottom, and clearSelection first drops any
    // earlier selection.
    grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, grid->columnCount() - 1), true);
}

// Selects whole rows from top to bottom on a grid a real scan has already filled.
void select_rows(Tfrm_main& main, int top, int bottom) {
    main.str_grid->clearSelection();
    main.str_grid->setRangeSelected(QTableWidgetSelectionRange(top, 0, bottom, main.str_grid->columnCount() - 1), true);
}

// Reads one column top to bottom; a missing cell reads as an empty string, so a day with no note
// compares as "".
QStringList column(const Tfrm_main& main, int col) {
    QStringList out;
    for (int r = 0; r < main.str_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = main.str_grid->item(r, col);
        out << (item ? item->text() : QString());
    }
    return out;
}

}  // namespace

class CardFilesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- card images --------------------------------------------------------

    void savingTakesDayFilesAndPrivateMemoryAndAsksBeforeUpdating() {
        MainWindowHarness h;
        h.show();
        TempFolder card;
        // The card holds two March 2009 days, a private memory, a note and a day of January 2031;
        // the image must take the two days and EEPROM.BIN but neither the note nor the 2031 file.
        write_day(card.file("010309.GPS"), 1, 3);
        write_day(card.file("020309.GPS"), 2, 3);
        write_file_atomically(card.file("EEPROM.BIN"), std::string(256, '\xff'));
        write_file_atomically(card.file("010309.TXT"), "poznámka\r\n");
        write_day(card.file("010131.GPS"), 1, 1);
        show_card_labels(*h.main, card);

        // The image lives in the data folder's "_images", in a folder named by the label that
        // show_card_labels put in box 0.
        const std::string image = h.data.path() + "_images/BA-123AB/";
        {
            // boxes.shown records each message box the save shows, so an empty record proves that
            // a first save asks nothing.
            auto& boxes = h.desktop.answer_boxes({});
            choose(*h.main, "men_ulimg");
            QVERIFY(boxes.shown.empty());  // a new image asks nothing
        }
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(image)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (std::vector<std::string>{"010309.GPS", "020309.GPS", "EEPROM.BIN", "_image.inf"}));
        // The info file "_image.inf" carries all five labels back through ReadVirtInfo.
        QCOMPARE(*app::ReadVirtInfo(image).labels, kLabels);
        QCOMPARE(h.main->status_text(2), QString::fromStdString(" - obraz jednotky ulozeny do: \"" + image + "\" ..."));
        // Status field 2 names the image folder, and the progress panel is hidden again once the
        // save ends.
        QVERIFY(!h.main->pnl_loads->isVisible());

        // Saving again asks; No leaves the image as it was.
        write_file_atomically(card.file("020309.GPS"), "changed");
        {
            // Changing one card file makes the two answers tell apart: No must leave the old copy
            // in the image, and Yes must copy the new text.
            auto& boxes = h.desktop.answer_boxes({QMessageBox::No});
            choose(*h.main, "men_ulimg");
            QCOMPARE(boxes.shown.size(), size_t(1));
            QCOMPARE(boxes.shown[0].text, QString("Aktualizovat existujuci obraz jednotky?"));
            QCOMPARE(boxes.shown[0].icon, QMessageBox::Question);
            QCOMPARE(boxes.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(h.main->status_text(2), QString(" - ukladanie obrazu jednotky prerusene ..."));
        QVERIFY(read_whole_file(image + "020309.GPS") != "changed");
        {
            auto& boxes = h.desktop.answer_boxes({QMessageBox::Yes});
            choose(*h.main, "men_ulimg");
            QCOMPARE(boxes.shown.size(), size_t(1));
        }
        QCOMPARE(read_whole_file(image + "020309.GPS"), std::string("changed"));
    }

    void aLabelThatNamesAnotherFolderStaysInsideImages() {
        MainWindowHarness h;
        h.show();
        TempFolder card;
        write_day(card.file("010309.GPS"), 1, 3);
        // Each label tries a different way out of "_images": a parent step, a nested path and the
        // bare parent name; Yes answers the update question in case one comes.
        for (const char* label : {"../escape", "A/B", ".."}) {
            app::VolumeLabels labels = kLabels;
            labels.label = label;
            show_card_labels(*h.main, card, labels);
            h.desktop.answer_boxes({QMessageBox::Yes});
            choose(*h.main, "men_ulimg");
        }
        // Nothing appears beside "_images" or below it as a nested folder A.
        QVERIFY(!fs::exists(h.data.path() + "escape"));
        QVERIFY(!fs::exists(h.data.path() + "_images/A"));
        std::vector<std::string> images;
        for (const auto& e : fs::directory_iterator(h.data.path() + "_images")) {
            QVERIFY(e.is_directory());
            QVERIFY(fs::is_regular_file(e.path() / "010309.GPS"));
            images.push_back(e.path().filename().string());
        }
        // The three labels end up as three separate image folders, each a directory holding the
        // copied day file.
        QCOMPARE(images.size(), size_t(3));
        std::vector<std::string> entries;
        for (const auto& e : fs::directory_iterator(h.data.path())) entries.push_back(e.path().filename().string());
        // The data folder still holds a single "_images" entry.
        QVERIFY(std::count(entries.begin(), entries.end(), "_images") == 1);
    }

    void aFailedCopyIsReportedNotShownAsSaved() {
        MainWindowHarness h;
        h.show();
        TempFolder card;
        write_day(card.file("010309.GPS"), 1, 3);
        write_day(card.file("020309.GPS"), 2, 3);
        show_card_labels(*h.main, card);
        // A folder in the image where the copy of 020309.GPS should go.
        fs::create_directories(h.data.path() + "_images/BA-123AB/020309.GPS/inner");
        // Yes answers the update question asked because the image folder already exists, and Ok
        // closes the failure warning.
        auto& boxes = h.desktop.answer_boxes({QMessageBox::Yes, QMessageBox::Ok});
        choose(*h.main, "men_ulimg");
        QCOMPARE(boxes.shown.size(), size_t(2));  // the update question, then the failure
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Warning);
        // The warning names the card's source path of the file that failed.
        QVERIFY2(boxes.shown[1].text.contains(QString::fromStdString(card.path() + "020309.GPS")),
                 qPrintable(boxes.shown[1].text));
        // The status does not claim the image was saved, and it carries "!!!" instead.
        QVERIFY(!h.main->status_text(2).contains("ulozeny"));
        QVERIFY(h.main->status_text(2).contains("!!!"));
        QVERIFY(fs::is_regular_file(h.data.path() + "_images/BA-123AB/010309.GPS"));
    }

    void openingAnImageShowsItsStoredLabels() {
        MainWindowHarness h;
        h.show();
        // The calendar covers 1 March 2009 only, yet the opened image below lists both days.
        h.main->set_calendar_range(QDate(2009, 3, 1), QDate(2009, 3, 1));
        TempFolder card;
        write_day(card.file("010309.GPS"), 1, 3);
        write_day(card.file("020309.GPS"), 2, 3);
        show_card_labels(*h.main, card);
        choose(*h.main, "men_ulimg");
        const std::string image = h.data.path() + "_images/BA-123AB";

        // An empty next_folder stands for a cancelled folder prompt, which leaves the image folder
        // unset.
        h.desktop.next_folder.clear();  // cancel: nothing changes
        choose(*h.main, "men_otimg");
        QCOMPARE(h.desktop.folder_prompts.back(), QString::fromUtf8("Vyberte priečinok s obrazom jednotky:"));
        QCOMPARE(h.main->image_folder(), std::string());

        // Clearing the label box first proves that the labels shown after opening come from the
        // image's info file.
        h.main->vyp_inf[0]->clear();
        h.desktop.next_folder = QString::fromStdString(image);
        choose(*h.main, "men_otimg");
        // The chosen path is kept with a trailing slash, both as the image folder and as the
        // current drive.
        QCOMPARE(h.main->image_folder(), image + "/");
        QCOMPARE(h.main->current_drive(), image + "/");
        QVERIFY(h.main->lst_drvzozn->count() > 0);
        // The drive list's last entry ends with the image's label in brackets.
        QVERIFY2(h.main->lst_drvzozn->item(h.main->lst_drvzozn->count() - 1)->text().endsWith("[BA-123AB]"),
                 qPrintable(h.main->lst_drvzozn->item(h.main->lst_drvzozn->count() - 1)->text()));
        const std::string* texts[5] = {&kLabels.label, &kLabels.free_space, &kLabels.total_space, &kLabels.serial,
                                       &kLabels.file_system};
        for (int i = 0; i < 5; ++i) QCOMPARE(h.main->vyp_inf[i]->text(), QString::fromStdString(*texts[i]));
        QCOMPARE(column(*h.main, 1), QStringList({"010309.GPS", "020309.GPS"}));
    }

    // --- deleting -------------------------------------------------------------

    void deletingNeedsAdministratorAndASelection() {
        // This harness has no Administrator setting, so the delete command shows nothing and the
        // selected file stays on the card.
        MainWindowHarness plain;
        plain.show();
        TempFolder card;
        make_card(card, {1});
        show_rows(*plain.main, card, {{"01/03/09", "010309.GPS"}}, 0, 0);
        {
            auto& boxes = plain.desktop.answer_boxes({QMessageBox::Yes});
            choose(*plain.main, "men_zmaz");
            QVERIFY(boxes.shown.empty());
        }
        QVERIFY(fs::exists(card.file("010309.GPS")));

        // The settings text handed to the harness turns on Administrator in the FRM_MAIN section.
        MainWindowHarness admin("[FRM_MAIN]\nAdministrator=1\n");
        admin.show();
        // One selected row whose cells are empty is reported as no selected files.
        show_rows(*admin.main, card, {{"", ""}}, 0, 0);  // an empty grid
        auto& boxes = admin.desktop.answer_boxes({QMessageBox::Ok});
        choose(*admin.main, "men_zmaz");
        QCOMPARE(boxes.shown.size(), size_t(1));
        QCOMPARE(boxes.shown[0].text, QString::fromUtf8("Žiadne vybrané súbory !!!"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Information);
    }

    void noToTheQuestionDeletesNothing() {
        MainWindowHarness h("[FRM_MAIN]\nAdministrator=1\n");
        h.show();
        TempFolder card;
        make_card(card, {1, 2});
        // Both rows are selected, and No to the warning question leaves both files in place.
        show_rows(*h.main, card, {{"01/03/09", "010309.GPS"}, {"02/03/09", "020309.GPS"}}, 0, 1);
        auto& boxes = h.desktop.answer_boxes({QMessageBox::No});
        choose(*h.main, "men_zmaz");
        QCOMPARE(boxes.shown.size(), size_t(1));
        QCOMPARE(boxes.shown[0].text, QString::fromUtf8("Skutočne zmazať vybrané súbory?\n\nTIETO ÚDAJE BUDÚ ÚPLNE ZMAZANÉ !!!"));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(fs::exists(card.file("010309.GPS")));
        QVERIFY(fs::exists(card.file("020309.GPS")));
    }

    void deletingTwoOfFiveLeavesThreeWithTheSelectionInPlace() {
        MainWindowHarness h("[FRM_MAIN]\nAdministrator=1\n");
        h.show();
        h.main->set_calendar_range(QDate(2009, 3, 1), QDate(2009, 3, 1));
        TempFolder card;
        make_card(card, {1, 2, 3, 4, 5});
        write_file_atomically(card.file("020309.TXT"), "note\r\n");
        // open_card_image scans the card folder, so the grid holds the five days read from it.
        h.main->open_card_image(card.path());
        QCOMPARE(column(*h.main, 1).size(), 5);
        // Rows 1 and 2 are 020309.GPS and 030309.GPS.
        select_rows(*h.main, 1, 2);
        {
            auto& boxes = h.desktop.answer_boxes({QMessageBox::Yes});
            choose(*h.main, "men_zmaz");
            QCOMPARE(boxes.shown.size(), size_t(1));  // the question only
        }
        QCOMPARE(column(*h.main, 1), QStringList({"010309.GPS", "040309.GPS", "050309.GPS"}));
        // A deleted day's note file is left on the card.
        QVERIFY(fs::exists(card.file("020309.TXT")));  // notes stay
        QCOMPARE(h.main->selected_rows().size(), size_t(1));
        // The selection stays on row 1, which now holds 040309.GPS.
        QCOMPARE(h.main->selected_rows().front().row, 1);
        QVERIFY(!h.main->pnl_loads->isVisible());

        // A file gone since the scan is passed over silently; with fewer rows
        // left the selection falls on the last one.
        select_rows(*h.main, 1, 2);
        // Rows 1 and 2 are now 040309.GPS and 050309.GPS; removing 050309.GPS beforehand leaves
        // one selected file missing, yet only the question is shown, and with only 010309.GPS left
        // the selection moves to row 0.
        fs::remove(card.file("050309.GPS"));
        {
            auto& boxes = h.desktop.answer_boxes({QMessageBox::Yes});
            choose(*h.main, "men_zmaz");
            QCOMPARE(boxes.shown.size(), size_t(1));
        }
        QCOMPARE(column(*h.main, 1), QStringList({"010309.GPS"}));
        QCOMPARE(h.main->selected_rows().front().row, 0);
    }

    void filesThatCannotBeDeletedAreReported() {
        MainWindowHarness h("[FRM_MAIN]\nAdministrator=1\n");
        h.show();
        TempFolder card;
        make_card(card, {1});
        // A non-empty folder named like a day file cannot be removed as a file, so its delete
        // fails while 010309.GPS is still deleted.
        fs::create_directories(card.file("020309.GPS/inner"));
        show_rows(*h.main, card, {{"01/03/09", "010309.GPS"}, {"02/03/09", "020309.GPS"}}, 0, 1);
        // Yes answers the delete question and Ok closes the warning that lists the failure.
        auto& boxes = h.desktop.answer_boxes({QMessageBox::Yes, QMessageBox::Ok});
        choose(*h.main, "men_zmaz");
        QCOMPARE(boxes.shown.size(), size_t(2));
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Warning);
        QVERIFY2(boxes.shown[1].text.contains(QString::fromStdString(card.path() + "020309.GPS")),
                 qPrintable(boxes.shown[1].text));
        QVERIFY(!fs::exists(card.file("010309.GPS")));
    }

    // --- the note window ------------------------------------------------------

    void noteWindowLoadsAndAsksBeforeDroppingEdits() {
        MainWindowHarness h;
        h.show();
        TempFolder card;
        make_card(card, {1, 2});
        // A lower-case ".txt" note with CRLF line ends; the window shows it with plain line breaks
        // and no trailing break.
        write_file_atomically(card.file("020309.txt"), "Služobná cesta\r\nBratislava\r\n");
        // Row 1 is selected, so the note and the window title belong to the date 02/03/09.
        show_rows(*h.main, card, {{"01/03/09", "010309.GPS"}, {"02/03/09", "020309.GPS"}}, 1, 1);
        auto* pozn = h.main->form<Tfrm_pozn>();
        QVERIFY(pozn);
        h.main->UkazOknoCenter(pozn);
        QCOMPARE(pozn->windowTitle(), QString::fromUtf8("Poznámka k dátumu 02/03/09"));
        QCOMPARE(pozn->mem_pozn->toPlainText(), QString::fromUtf8("Služobná cesta\nBratislava"));
        // Saving is disabled until the text is edited, and the title bar has no close button, so
        // closing goes through btn_zatvor.
        QVERIFY(!pozn->btn_uloz->isEnabled());
        QVERIFY(!(pozn->windowFlags() & Qt::WindowCloseButtonHint));

        pozn->mem_pozn->appendPlainText("Trnava");
        QVERIFY(pozn->btn_uloz->isEnabled());
        // Cancel to the drop-edits question keeps the window open with the edit in place.
        h.desktop.answers = {QMessageBox::Cancel};
        pozn->btn_zatvor->click();
        QCOMPARE(h.desktop.texts(QMessageBox::Information), QStringList{QString::fromUtf8("Zatvoriť bez uloženia zmien?")});
        QVERIFY(pozn->isVisible());
        QVERIFY(pozn->mem_pozn->toPlainText().endsWith("Trnava"));

        h.desktop.answers = {QMessageBox::Ok};
        // A marker put in the note column proves that closing without saving does not rescan the
        // grid.
        h.main->str_grid->setItem(1, 2, new QTableWidgetItem("unchanged"));
        pozn->btn_zatvor->click();
        QVERIFY(!pozn->isVisible());
        QVERIFY(h.main->isEnabled());
        QCOMPARE(read_whole_file(card.file("020309.txt")), std::string("Služobná cesta\r\nBratislava\r\n"));
        QCOMPARE(h.main->str_grid->item(1, 2)->text(), QString("unchanged"));  // no rescan

        // Opening again shows the file, not the dropped edit; closing unedited asks nothing.
        h.main->UkazOknoCenter(pozn);
        QCOMPARE(pozn->mem_pozn->toPlainText(), QString::fromUtf8("Služobná cesta\nBratislava"));
        pozn->btn_zatvor->click();
        // The count is still 2, the Cancel and Ok questions above, so closing an unedited note
        // asks nothing.
        QCOMPARE(h.desktop.texts(QMessageBox::Information).size(), 2);
        QVERIFY(!pozn->isVisible());
    }

    void savedNoteShowsInTheGridAfterClosing() {
        MainWindowHarness h;
        h.show();
        h.main->set_calendar_range(QDate(2009, 3, 1), QDate(2009, 3, 1));
        TempFolder card;
        make_card(card, {1, 2, 3});
        // A card scanned from disk with no notes, so the window for row 1 opens empty.
        h.main->open_card_image(card.path());
        select_rows(*h.main, 1, 1);
        auto* pozn = h.main->form<Tfrm_pozn>();
        h.main->UkazOknoCenter(pozn);
        QVERIFY(pozn->mem_pozn->toPlainText().isEmpty());
        // The note is written with CRLF after every line, so "BA-999ZZ\nvýmena vozidla" becomes
        // "BA-999ZZ\r\nvýmena vozidla\r\n", and saving disables the button again.
        pozn->mem_pozn->setPlainText("BA-999ZZ\nvýmena vozidla");
        pozn->btn_uloz->click();
        QVERIFY(!pozn->btn_uloz->isEnabled());
        QCOMPARE(read_whole_file(card.file("020309.TXT")), std::string("BA-999ZZ\r\nvýmena vozidla\r\n"));
        pozn->btn_zatvor->click();
        QVERIFY(h.desktop.shown.empty());
        QVERIFY(!pozn->isVisible());
        // After closing, the grid is rescanned: row 1 shows only the note's first line, and the
        // selection stays on row 1.
        QCOMPARE(column(*h.main, 2), QStringList({"", "BA-999ZZ", ""}));
        QCOMPARE(h.main->selected_rows().front().row, 1);

        // An edit after a save is not dropped without asking.
        h.main->UkazOknoCenter(pozn);
        pozn->mem_pozn->setPlainText("BA-111AA");
        pozn->btn_uloz->click();
        // An edit made after a save counts as unsaved, so closing asks once, and Cancel keeps the
        // window open.
        pozn->mem_pozn->appendPlainText("more");
        h.desktop.answers = {QMessageBox::Cancel};
        pozn->btn_zatvor->click();
        QCOMPARE(h.desktop.texts(QMessageBox::Information).size(), 1);
        QVERIFY(pozn->isVisible());
        h.desktop.answers = {QMessageBox::Ok};
        pozn->btn_zatvor->click();
        QVERIFY(!pozn->isVisible());
        // After Ok the grid shows the saved "BA-111AA", not the dropped "more".
        QCOMPARE(column(*h.main, 2), QStringList({"", "BA-111AA", ""}));  // the saved text, rescanned
    }

    void aNoteThatCannotBeWrittenIsReportedAndTheWindowStays() {
        MainWindowHarness h;
        h.show();
        TempFolder card;
        make_card(card, {1});
        // A non-empty folder with the note's name can neither be read as a note nor replaced by
        // one.
        fs::create_directories(card.file("010309.TXT/inner"));  // not replaceable by a file
        show_rows(*h.main, card, {{"01/03/09", "010309.GPS"}}, 0, 0);
        auto* pozn = h.main->form<Tfrm_pozn>();
        {
            auto& boxes = h.desktop.answer_boxes({});  // the unreadable note is an error too
            h.main->UkazOknoCenter(pozn);
            // Opening already reports the unreadable note; QTRY_COMPARE runs the event loop until
            // the box is recorded.
            QTRY_COMPARE(boxes.shown.size(), size_t(1));
        }
        pozn->mem_pozn->setPlainText("text");
        auto& boxes = h.desktop.answer_boxes({QMessageBox::Ok});
        // The failed save shows a warning and keeps the window, the unsaved state, the enabled
        // save button and the typed text.
        pozn->btn_uloz->click();
        QCOMPARE(boxes.shown.size(), size_t(1));
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
        QVERIFY(pozn->isVisible());
        QVERIFY(!pozn->saved());
        QVERIFY(pozn->btn_uloz->isEnabled());
        QCOMPARE(pozn->mem_pozn->toPlainText(), QString("text"));
        // Ok answers the drop-edits question, so the window closes before the test ends.
        h.desktop.answers = {QMessageBox::Ok};
        pozn->btn_zatvor->click();
    }

    // --- the time-window dialog ------------------------------------------------

    void timeWindowDialogPassesTheChosenWindowToTheMapExport() {
        // With CasoveOkno=1 the map command opens the time-window dialog first; place_map_files
        // puts the map files in the program folder.
        MainWindowHarness h("[FRM_MAIN]\nCasoveOkno=1\n");
        place_map_files(h.program.path());
        h.show();
        TempFolder card;
        make_card(card, {1});
        show_rows(*h.main, card, {{"01/03/09", "010309.GPS"}}, 0, 0);
        // The HTML goes to data's "html", where the page is named by the label and the day file,
        // "BA-123AB_010309.html".
        h.main->settings().frm_setexp.OutputDirHTML = h.data.path() + "html";
        auto* dialog = h.main->form<Tfrm_casokno>();
        QVERIFY(dialog);

        choose(*h.main, "men_zobMAP");
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Časové okno"));
        // Without a CAS_OKNO section the list holds the two halves of the day, and the first is
        // already copied into the two boxes.
        QCOMPARE(dialog->lst_okna->count(), 2);
        QCOMPARE(dialog->lst_okna->item(0)->text(), QString("00:00:00 12:00:00"));
        QCOMPARE(dialog->lst_okna->item(1)->text(), QString("12:00:00 24:00:00"));
        QCOMPARE(dialog->txt_okn1->text(), QString("00:00:00"));
        QCOMPARE(dialog->txt_okn2->text(), QString("12:00:00"));
        dialog->lst_okna->setCurrentRow(1);
        QCOMPARE(dialog->txt_okn1->text(), QString("12:00:00"));
        QCOMPARE(dialog->txt_okn2->text(), QString("24:00:00"));
        // The chosen window's start and end reach the converter as its arguments 7 and 8, and the
        // page is opened once.
        dialog->btn_okno->click();
        QVERIFY(!dialog->isVisible());
        QVERIFY(h.main->isEnabled());
        QCOMPARE(h.desktop.converter_runs.size(), size_t(1));
        QCOMPARE(h.desktop.converter_runs[0][7], std::string("12:00:00"));
        QCOMPARE(h.desktop.converter_runs[0][8], std::string("24:00:00"));
        QCOMPARE(h.desktop.opened_pages, std::vector<std::string>{h.data.path() + "html/BA-123AB_010309.html"});

        // Opened again, the list keeps its choice; an edited window is passed as edited.
        choose(*h.main, "men_zobMAP");
        // Reopening keeps the list on row 1, and a hand-edited start is passed as typed.
        QCOMPARE(dialog->lst_okna->currentRow(), 1);
        QCOMPARE(dialog->txt_okn1->text(), QString("12:00:00"));
        dialog->txt_okn1->setText("13:30:00");
        dialog->btn_okno->click();
        QCOMPARE(h.desktop.converter_runs.back()[7], std::string("13:30:00"));
        QCOMPARE(h.desktop.converter_runs.back()[8], std::string("24:00:00"));

        // The whole day.
        choose(*h.main, "men_zobMAP");
        dialog->btn_cely->click();
        QVERIFY(!dialog->isVisible());
        QCOMPARE(h.desktop.converter_runs.back()[7], std::string("??:??:??"));
        QCOMPARE(h.desktop.converter_runs.back()[8], std::string("??:??:??"));
        QCOMPARE(dialog->txt_okn1->text(), QString("??:??:??"));

        // Closing by the title bar runs nothing.
        choose(*h.main, "men_zobMAP");
        const size_t runs = h.desktop.converter_runs.size();
        // Closing from the title bar hides the dialog, enables the main window again and adds no
        // converter run.
        dialog->close();
        QVERIFY(!dialog->isVisible());
        QVERIFY(h.main->isEnabled());
        QCOMPARE(h.desktop.converter_runs.size(), runs);
    }

    void timeWindowsComeFromTheSettingsFile() {
        // The three CAS_OKNO entries become three list rows, the first copied into the boxes; the
        // empty entry leaves both boxes empty.
        MainWindowHarness h("[FRM_MAIN]\nCasoveOkno=1\n[CAS_OKNO]\nrano=06:00:00 09:30:00\nvecer=17:00:00 22:00:00\n"
                            "prazdne=\n");
        h.show();
        auto* dialog = h.main->form<Tfrm_casokno>();
        h.main->UkazOknoCenter(dialog);
        QCOMPARE(dialog->lst_okna->count(), 3);
        QCOMPARE(dialog->txt_okn1->text(), QString("06:00:00"));
        QCOMPARE(dialog->txt_okn2->text(), QString("09:30:00"));
        dialog->lst_okna->setCurrentRow(2);
        QCOMPARE(dialog->txt_okn1->text(), QString());
        QCOMPARE(dialog->txt_okn2->text(), QString());
        dialog->close();
    }
};

// QTEST_MAIN creates the application and runs each private slot of the class as one test.
QTEST_MAIN(CardFilesWindowTest)
#include "card_files_window_test.moc"
