// The export windows over a small fake shell, without a main window: they
// take the selection as the logic's rows and reach everything through the
// shell.
// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "common/file_system.h"
#include "track/day_file_writer.h"

#include "export/ui/export_menus.h"
#include "export/ui/frm_casokno.h"
#include "support/fake_shell.h"
#include "support/files.h"
#include "support/temp_folder.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using tripdesk::read_whole_file;
using tripdesk::app::GridRow;
using tripdesk::testing::FakeShell;
using tripdesk::testing::TempFolder;
using tripdesk::track::DayFileWriter;
using tripdesk::track::fix;
using tripdesk::ui::GridDuringProgress;

namespace {

void write_day(const std::string& card, int day) {
    DayFileWriter w(tripdesk::track::kMarkerImported);
    w.add(fix(day, 3, 2009).time(8, 0, 0).speed(30).trian(1000).lon(17.5f).lat(48.5f));
    w.add(fix(day, 3, 2009).time(8, 0, 1).speed(30).trian(3000).lon(17.75f).lat(48.75f));
    w.save(card + tripdesk::track::day_file_name(day, 3, 9));
}

GridRow row(const std::string& date, const std::string& file, const std::string& distance) {
    GridRow r;
    r.date = date;
    r.file = file;
    r.distance = distance;
    return r;
}

}  // namespace

class ExportWindowsOnShellTest : public QObject {
    Q_OBJECT

private slots:
    // The distances and colours come from the selected days the shell
    // hands over, not from any grid.
    void kmlTakesDistancesAndRowsFromTheSelectedDays() {
        TempFolder folder;
        FakeShell shell(folder.path());
        shell.drive = folder.folder("card") + "/";
        for (int d : {15, 16}) write_day(shell.drive, d);
        shell.days = {{4, row("15/03/09", "150309.GPS", "12.50 km")}, {5, row("16/03/09", "160309.GPS", "3.25 km")}};
        shell.name_with_vehicle = "BA-123AB_(15-03-09_16-03-09)";
        shell.name_without_vehicle = "od 15-03-09 do 16-03-09";
        shell.scripted.next_file = QString::fromStdString(folder.file("out"));

        tripdesk::ui::men_expkmlClick(shell);

        QCOMPARE(shell.scripted.file_dialogs.size(), size_t(1));
        QCOMPARE(shell.scripted.file_dialogs[0].proposed_name, QString("BA-123AB_(15-03-09_16-03-09).KML"));
        const std::string doc = read_whole_file(folder.file("out.KML"));
        QVERIFY(doc.find("  Trasa: 12.50 km \r\n") < doc.find("  Trasa: 3.25 km \r\n"));
        QVERIFY(doc.find("  Trasa: 3.25 km \r\n") != std::string::npos);
        // Grid rows 5 and 6 as the grid counts them: 5 mod 3 and 6 mod 3.
        QVERIFY(doc.find("<color>ff7f00ff</color>") < doc.find("<color>ffff5500</color>"));
        QVERIFY(doc.find("<color>ffff5500</color>") != std::string::npos);
        // The grid makes way for the progress panel while the file is written.
        QCOMPARE(shell.progress_grids, std::vector<GridDuringProgress>{GridDuringProgress::hidden});
        QVERIFY(shell.scripted.texts(QMessageBox::Critical).empty());
    }

    void noSelectedDayAsksNothingAndWritesNothing() {
        TempFolder folder;
        FakeShell shell(folder.path());
        for (auto handler : {tripdesk::ui::men_expkjClick, tripdesk::ui::men_expkmlClick,
                             tripdesk::ui::men_expgpxClick, tripdesk::ui::men_gmapskjClick,
                             tripdesk::ui::men_emailClick}) {
            handler(shell);
        }
        QCOMPARE(shell.scripted.texts(QMessageBox::Information).size(), 5);
        QCOMPARE(shell.scripted.texts(QMessageBox::Information)[0], QString::fromUtf8("Žiadne vybrané jazdy !!!"));
        QVERIFY(shell.scripted.file_dialogs.empty());
        QVERIFY(shell.progress_grids.empty());
    }

    // F5 with CasoveOkno shows the time-window dialog the shell holds; the
    // dialog took its windows from the settings file when the shell said
    // the settings were loaded.
    void timeWindowDialogFollowsTheShellsSettings() {
        TempFolder folder;
        FakeShell shell(folder.path());
        shell.live_settings.frm_main.CasoveOkno = true;
        std::unique_ptr<QWidget> dialog(tripdesk::ui::make_casokno_window(shell));
        dialog->setObjectName("Tfrm_casokno");
        shell.windows["Tfrm_casokno"] = dialog.get();
        shell.ini = tripdesk::app::IniFile::parse("[CAS_OKNO]\nrano=06:00:00 09:30:00\nvecer=17:00:00 22:00:00\n");
        emit shell.settings_loaded();

        tripdesk::ui::men_zobMAPClick(shell);

        QCOMPARE(shell.centred, std::vector<QWidget*>{dialog.get()});
        auto* casokno = static_cast<Tfrm_casokno*>(dialog.get());
        QCOMPARE(casokno->lst_okna->count(), 2);
        QCOMPARE(casokno->lst_okna->item(1)->text(), QString("17:00:00 22:00:00"));
        QCOMPARE(casokno->txt_okn1->text(), QString("06:00:00"));
        QVERIFY(shell.scripted.converter_runs.empty());
    }
};

QTEST_MAIN(ExportWindowsOnShellTest)
#include "export_windows_on_shell_test.moc"
