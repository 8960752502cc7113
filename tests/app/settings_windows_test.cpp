// The export settings and program settings windows, and the language
// switch across the five translated windows.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "app/ui/frm_about.h"
#include "export/ui/frm_setexp.h"
#include "export/ui/frm_setprg.h"
#include "export/ui/map_tiles_box.h"
#include "export/ui/up_down.h"
#include "settings/ini_file.h"
#include "settings/settings_labels.h"
#include "support/main_window_harness.h"

using tripdesk::app::IniFile;
using tripdesk::testing::MainWindowHarness;
using tripdesk::testing::choose;
using tripdesk::testing::shown_caption;

// Each slot builds its own MainWindowHarness, sometimes from INI text. show() loads the settings
// into the windows, and exit() writes them to the file that IniFile::load(h.ini_path()) reads
// back. Edits in the windows change h.main->settings() at once, with no save step in between.
class SettingsWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // The time shift position counts half hours, with the sign and a space before the hours. So 2
    // is "UTC+ 01:00", -3 is "UTC- 01:30" and ±24 is ±12:00, and zero takes the plus sign.
    void value_labels() {
        using namespace tripdesk::app;
        const std::pair<int, const char*> shifts[] = {
            {0, "UTC+ 00:00"}, {2, "UTC+ 01:00"}, {-3, "UTC- 01:30"}, {-24, "UTC- 12:00"}, {24, "UTC+ 12:00"},
            {1, "UTC+ 00:30"}, {-1, "UTC- 00:30"}};
        for (const auto& [position, text] : shifts) QCOMPARE(time_shift_label(position), std::string(text));
        QCOMPARE(resolution_label(250), std::string("250 m"));
        QCOMPARE(stop_label(10), std::string("10 s"));
    }

    void export_window_shows_the_loaded_settings_and_edits_them_live() {
        // ZastaveniaHTML=5 lies below the stop scroll bar's range, and TimeOffMRP=-3 is three half
        // hours behind UTC.
        MainWindowHarness h("[FRM_SETEXP]\nResolutionKJ=240\nResolutionKML=45\nResolutionHTML=800\n"
                            "ZastaveniaHTML=5\nTimeOffMRP=-3\nOutputDirKML=/data/kml\nIgnoreSluz=0\nEmailKML=1\n");
        h.show();
        auto* w = h.main->form<Tfrm_setexp>();
        QVERIFY(w);
        QCOMPARE(w->scr_pres0->value(), 240);
        QCOMPARE(w->lbl_pres0->text(), QString("240 m"));
        QCOMPARE(w->lbl_pres2->text(), QString("800 m"));
        // Below the range of its scroll bar: the control shows 10 s, and that is the setting now.
        QCOMPARE(w->scr_zast2->value(), 10);
        QCOMPARE(w->lbl_zast2->text(), QString("10 s"));
        // The clamped value is written back into the settings, so the file's 5 is gone from memory
        // as well.
        QCOMPARE(h.main->settings().frm_setexp.ZastaveniaHTML, 10);
        QCOMPARE(w->edt_dir[1]->text(), QString("/data/kml"));
        QVERIFY(!w->chk_sluz->isChecked());
        QVERIFY(w->chk_mail[1]->isChecked());
        // The time shift label is checked after the window is opened through its menu item: -3
        // shows as "UTC- 01:30".
        choose(*h.main, "men_setexp");
        QCOMPARE(w->lbl_posun->text(), QString("UTC- 01:30"));
        // lbl_vyp0s carries the same text as the KJ heading lbl_vyp0.
        QCOMPARE(w->lbl_vyp0s->text(), w->lbl_vyp0->text());

        // The scroll bar clamps any value below its minimum, and the result of 10 shows the
        // minimum is 10.
        w->scr_zast2->setValue(w->scr_zast2->minimum() - 5);
        QCOMPARE(w->scr_zast2->value(), 10);
        w->scr_pres1->setValue(77);
        QCOMPARE(w->lbl_pres1->text(), QString("77 m"));
        // One up click moves one half hour: -3 becomes -2, which reads "UTC- 01:00".
        QTest::mouseClick(w->btn_updown->up_button(), Qt::LeftButton);
        QCOMPARE(w->lbl_posun->text(), QString("UTC- 01:00"));
        // Thirty clicks from -2 would pass -24, but the position stops at -24 (twelve hours).
        for (int i = 0; i < 30; ++i) w->btn_updown->down_button()->click();
        QCOMPARE(w->btn_updown->position(), -24);
        QCOMPARE(w->lbl_posun->text(), QString("UTC- 12:00"));
        // This toggles the short-trip option, which exit writes as IgnoreKrat=1.
        w->chk_krat->click();
        // A picked folder counts at once, without any confirmation.
        h.desktop.next_folder = "/media/usb/kj";
        // The folder prompt reuses the section's heading text, and the picked folder goes straight
        // into OutputDirKJ.
        QTest::mouseClick(w->btn_dir[0], Qt::LeftButton);
        QCOMPARE(h.desktop.folder_prompts.back(), w->lbl_vyp0->text());
        QCOMPARE(h.main->settings().frm_setexp.OutputDirKJ, std::string("/media/usb/kj"));
        // An empty next_folder makes the fake dialog report a cancel, so the HTML folder keeps its
        // loaded default.
        h.desktop.next_folder.clear();  // cancelled
        QTest::mouseClick(w->btn_dir[3], Qt::LeftButton);
        QCOMPARE(h.desktop.folder_prompts.back(), QString("Formát HTML a CSV (Google Maps):"));
        QCOMPARE(w->edt_dir[3]->text(), QString("/home/jan/_HTML_files"));
        // After the window is closed, the main window is enabled.
        QTest::mouseClick(w->btn_zatvor, Qt::LeftButton);
        QVERIFY(h.main->isEnabled());
        h.exit();

        // The file holds the last live values: 77, the clamped 10, the bottom shift -24 and the
        // picked folder.
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_SETEXP", "ResolutionKML").value(), std::string("77"));
        QCOMPARE(ini.get("FRM_SETEXP", "ZastaveniaHTML").value(), std::string("10"));
        QCOMPARE(ini.get("FRM_SETEXP", "TimeOffMRP").value(), std::string("-24"));
        QCOMPARE(ini.get("FRM_SETEXP", "IgnoreKrat").value(), std::string("1"));
        QCOMPARE(ini.get("FRM_SETEXP", "OutputDirKJ").value(), std::string("/media/usb/kj"));
    }

    // Compares the values the window is built with against those a fresh start loads over them.
    // The two sets differ, for example 130 against 250 for the KJ resolution.
    void export_window_design_values_before_loading() {
        MainWindowHarness h;  // windows exist, the main window not shown yet
        auto* w = h.main->form<Tfrm_setexp>();
        QCOMPARE(w->scr_pres0->value(), 130);
        QCOMPARE(w->scr_pres1->value(), 60);
        QCOMPARE(w->scr_pres2->value(), 100);
        QCOMPARE(w->scr_zast2->value(), 110);
        QCOMPARE(w->btn_updown->position(), 0);
        QCOMPARE(w->edt_dir[2]->text(), QString("/home/jan/_MRP_bazy"));
        h.show();  // a fresh start loads the defaults over them
        QCOMPARE(w->scr_pres0->value(), 250);
        QCOMPARE(w->scr_pres1->value(), 50);
        // The loaded default shift is two half hours, one hour ahead of UTC.
        QCOMPARE(w->btn_updown->position(), 2);
        QCOMPARE(w->edt_dir[2]->text(), QString("/home/jan/MRP/Podvojné účtovníctvo/Data0001"));
    }

    void reset_asks_and_sets_its_values() {
        MainWindowHarness h("[FRM_SETEXP]\nResolutionKJ=400\nResolutionKML=300\nResolutionHTML=700\n"
                            "ZastaveniaHTML=600\nTimeOffMRP=5\nOutputDirKJ=/a\nOutputDirKML=/b\nOutputDirHTML=/c\n"
                            "DatabasesMRP=/d\nEmailKJ=1\nIgnoreSluz=0\n");
        h.show();
        auto* w = h.main->form<Tfrm_setexp>();
        // The fake desktop answers the next message box from this queue, and Cancel must leave
        // every setting as loaded.
        h.desktop.answers = {QMessageBox::Cancel};
        // btn_ulozit is the reset button; its English caption is "Reset to default settings ...".
        w->btn_ulozit->click();
        QCOMPARE(h.desktop.shown.size(), size_t{1});
        QCOMPARE(h.desktop.shown[0].text, QString("Všetky aktuálne nastavenia budú prepísané ...\n"
                                                 "Skutočne si prajete obnoviť pôvodné nastavenia ?"));
        QCOMPARE(w->scr_pres0->value(), 400);  // cancelled: nothing changes

        h.desktop.answers = {QMessageBox::Ok};
        w->btn_ulozit->click();
        const auto& s = h.main->settings().frm_setexp;
        // Reset sets its own values, which are not the fresh-start defaults. The KJ resolution
        // becomes 130, not 250, and the KML resolution becomes 20, not 50.
        QCOMPARE(s.ResolutionKJ, 130);
        QCOMPARE(s.ResolutionKML, 20);
        QCOMPARE(w->lbl_pres1->text(), QString("20 m"));
        QCOMPARE(s.OutputDirKJ, std::string("/home/jan/TRANiS/Kniha jízd/KJ_GPS"));
        QCOMPARE(s.OutputDirKML, std::string("/home/jan/_KML_files"));
        QCOMPARE(s.DatabasesMRP, std::string("/home/jan/MRP/Podvojné účtovníctvo/DATA0001"));
        QCOMPARE(s.TimeOffMRP, 0);
        QCOMPARE(w->lbl_posun->text(), QString("UTC+ 00:00"));
        // Left as they were.
        QCOMPARE(s.ResolutionHTML, 700);
        QCOMPARE(s.ZastaveniaHTML, 600);
        QCOMPARE(s.OutputDirHTML, std::string("/c"));
        QVERIFY(s.EmailKJ);
        QVERIFY(!s.IgnoreSluz);
    }

    void export_window_edits_the_base_map_live() {
        // A custom template with a {key} placeholder, plus its own attribution and key.
        MainWindowHarness h("[FRM_SETEXP]\nMapTiles=https://t.example/{z}/{x}/{y}.png?k={key}\n"
                            "MapTilesAttribution=© T\nMapTilesKey=K1\n");
        h.show();
        MapTilesBox* box = h.main->form<Tfrm_setexp>()->tiles_box;
        auto& s = h.main->settings().frm_setexp;
        // A value that is neither the standard tiles nor "none" selects the third choice, the
        // custom template.
        QVERIFY(box->rad_tiles2->isChecked());
        QCOMPARE(box->edt_tiles->text(), QString("https://t.example/{z}/{x}/{y}.png?k={key}"));
        QCOMPARE(box->edt_tilesattr->text(), QString("© T"));
        QCOMPARE(box->edt_tileskey->text(), QString("K1"));
        QVERIFY(box->lbl_tilesbad->isHidden());
        QCOMPARE(box->lbl_tileskeypozn->text(), QString("Kľúč sa zapíše do stránok, ktoré sa môžu posielať e-mailom."));

        // Choosing no tiles stores "none" but leaves the attribution alone.
        QTest::mouseClick(box->rad_tiles1, Qt::LeftButton);
        QCOMPARE(s.MapTiles, std::string("none"));
        QCOMPARE(s.MapTilesAttribution, std::string("© T"));
        // The standard tiles bring their provider's attribution along.
        QTest::mouseClick(box->rad_tiles0, Qt::LeftButton);
        QCOMPARE(s.MapTiles, std::string(tripdesk::app::kStandardMapTiles));
        QCOMPARE(s.MapTilesAttribution, std::string(tripdesk::app::kStandardMapTilesAttribution));
        QCOMPARE(box->edt_tilesattr->text(), QString(tripdesk::app::kStandardMapTilesAttribution));

        // Typing a template chooses it; one the pages cannot use is pointed out.
        box->edt_tiles->clear();
        // Typing into the template field selects the custom choice by itself. A template without
        // {y} gets the warning, and appending "/{y}.png" clears it.
        QTest::keyClicks(box->edt_tiles, "https://t.example/{z}/{x}");
        QVERIFY(box->rad_tiles2->isChecked());
        QCOMPARE(s.MapTiles, std::string("https://t.example/{z}/{x}"));
        QVERIFY(!box->lbl_tilesbad->isHidden());
        QTest::keyClicks(box->edt_tiles, "/{y}.png");
        QVERIFY(box->lbl_tilesbad->isHidden());
        box->edt_tilesattr->clear();
        QTest::keyClicks(box->edt_tilesattr, "© U");
        box->edt_tileskey->clear();
        QTest::keyClicks(box->edt_tileskey, "K2");
        // Exit writes the typed template, attribution and key, not the ones loaded at start.
        h.exit();

        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_SETEXP", "MapTiles").value(), std::string("https://t.example/{z}/{x}/{y}.png"));
        QCOMPARE(ini.get("FRM_SETEXP", "MapTilesAttribution").value(), std::string("© U"));
        QCOMPARE(ini.get("FRM_SETEXP", "MapTilesKey").value(), std::string("K2"));
    }

    void export_window_base_map_choices_follow_the_setting() {
        // An absent key, the standard URL and an empty value all select the standard tiles. "None"
        // with a capital still selects no tiles, although the window itself stores "none".
        const std::pair<const char*, int> cases[] = {
            {"", 0}, {"MapTiles=https://tile.openstreetmap.org/{z}/{x}/{y}.png\n", 0}, {"MapTiles=\n", 0},
            {"MapTiles=None\n", 1}, {"MapTiles=tiles.example\n", 2}};
        for (const auto& [line, choice] : cases) {
            // Each case gets a fresh harness, so no choice carries over from the case before.
            MainWindowHarness h((std::string("[FRM_SETEXP]\n") + line).c_str());
            h.show();
            MapTilesBox* box = h.main->form<Tfrm_setexp>()->tiles_box;
            const QRadioButton* radios[] = {box->rad_tiles0, box->rad_tiles1, box->rad_tiles2};
            QVERIFY2(radios[choice]->isChecked(), line);
            QCOMPARE(box->lbl_tilesbad->isHidden(), choice != 2);  // "tiles.example" is no template
        }
    }

    // The journal's, the fleet's and the map's settings each have a control
    // on their tab: shown as the file has them, edited live, written at exit.
    void export_window_pages_show_and_edit_every_setting() {
        // Sets every journal, fleet, map and company key, so each control can be checked against a
        // known value.
        MainWindowHarness h("[FRM_SETEXP]\nOutputDirJournal=/data/dennik\nJournalPlaceRadius=150\n"
                            "JournalWorkHours=Mon-Thu 06:00-14:30\nJournalTimeZone=Europe/Prague\n"
                            "OutputDirFleet=/data/flotila\nFleetSpeedLimit=110\nFleetSpeedSeconds=30\n"
                            "FleetGapDays=7\nFleetPrivateLimit=500\nMapTilesFile=/data/sk.mbtiles\n"
                            "MapTilesCacheMB=200\nJournalLockDays=10\nJournalProfile=cz\n"
                            "JournalCompany=Doprava s.r.o.\nJournalCompanyId=12345678\n");
        h.show();
        auto* w = h.main->form<Tfrm_setexp>();
        QCOMPARE(w->edt_dir[5]->text(), QString("/data/dennik"));
        QCOMPARE(w->spn_radius->value(), 150);
        QCOMPARE(w->edt_workhours->text(), QString("Mon-Thu 06:00-14:30"));
        QCOMPARE(w->edt_timezone->text(), QString("Europe/Prague"));
        QCOMPARE(w->edt_dir[6]->text(), QString("/data/flotila"));
        QCOMPARE(w->spn_speedlimit->value(), 110);
        QCOMPARE(w->spn_speedsecs->value(), 30);
        QCOMPARE(w->spn_gapdays->value(), 7);
        QCOMPARE(w->spn_privatekm->value(), 500);
        QCOMPARE(w->edt_tilesfile->text(), QString("/data/sk.mbtiles"));
        QCOMPARE(w->spn_cachemb->value(), 200);
        QVERIFY(w->lbl_workhoursbad->isHidden() && w->lbl_timezonebad->isHidden());
        QCOMPARE(w->spn_lockdays->value(), 10);
        // The stored profile code "cz" is shown by its country name, and that name follows the
        // active language.
        QCOMPARE(w->cmb_profile->currentText(), QString::fromUtf8("Česko"));
        QCOMPARE(w->edt_company->text(), QString("Doprava s.r.o."));
        QCOMPARE(w->edt_companyid->text(), QString("12345678"));
        h.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(w->cmb_profile->currentText(), QString("Tschechien"));
        w->spn_lockdays->setValue(3);
        // Index 3 of the profile list is written as JournalProfile=AT.
        w->cmb_profile->setCurrentIndex(3);
        w->edt_company->setText("Fuhrpark GmbH");
        w->edt_companyid->setText("FN 123456a");

        w->spn_radius->setValue(400);
        w->spn_speedlimit->setValue(90);
        w->spn_speedsecs->setValue(45);
        w->spn_gapdays->setValue(21);
        // Zero is a valid private-distance limit and is written as "0".
        w->spn_privatekm->setValue(0);
        w->spn_cachemb->setValue(50);
        h.desktop.next_folder = "/media/usb/denniky";
        w->btn_dir[5]->click();
        h.desktop.next_folder = "/media/usb/flotila";
        w->btn_dir[6]->click();
        QCOMPARE(h.desktop.folder_prompts.back(), w->lbl_vyp6->text());
        w->edt_tilesfile->setText("/media/usb/cz.mbtiles");
        // A text the journal could not use stays as typed, and a red line says so.
        w->edt_workhours->setText("po-pia 8-16");
        QVERIFY(!w->lbl_workhoursbad->isHidden());
        w->edt_timezone->setText("Europe/Atlantis");
        QVERIFY(!w->lbl_timezonebad->isHidden());
        w->edt_timezone->setText("");  // the system's zone
        QVERIFY(w->lbl_timezonebad->isHidden());
        // Several day ranges separated by "; " are accepted, so the warning hides again.
        w->edt_workhours->setText("Mon-Fri 08:00-16:00; Sat 08:00-12:00");
        QVERIFY(w->lbl_workhoursbad->isHidden());
        const auto& s = h.main->settings().frm_setexp;
        QCOMPARE(s.JournalPlaceRadius, 400);
        QCOMPARE(s.OutputDirJournal, std::string("/media/usb/denniky"));
        QCOMPARE(s.OutputDirFleet, std::string("/media/usb/flotila"));
        // An empty time zone is stored as empty, not replaced by any particular zone name.
        QCOMPARE(s.JournalTimeZone, std::string());
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        const std::pair<const char*, const char*> written[] = {
            {"OutputDirJournal", "/media/usb/denniky"}, {"JournalPlaceRadius", "400"},
            {"JournalWorkHours", "Mon-Fri 08:00-16:00; Sat 08:00-12:00"}, {"JournalTimeZone", ""},
            {"OutputDirFleet", "/media/usb/flotila"}, {"FleetSpeedLimit", "90"}, {"FleetSpeedSeconds", "45"},
            {"FleetGapDays", "21"}, {"FleetPrivateLimit", "0"}, {"MapTilesFile", "/media/usb/cz.mbtiles"},
            {"MapTilesCacheMB", "50"}, {"JournalLockDays", "3"}, {"JournalProfile", "AT"},
            {"JournalCompany", "Fuhrpark GmbH"}, {"JournalCompanyId", "FN 123456a"}};
        // value_or makes a key missing from the file show as "(none)" in the failure, instead of
        // ending the test inside value().
        for (const auto& [key, value] : written)
            QCOMPARE(QString::fromStdString(ini.get("FRM_SETEXP", key).value_or("(none)")), QString::fromUtf8(value));
    }

    // The tabs in every language, and every section heading of the window
    // in the same look.
    void export_window_tabs_and_headings() {
        MainWindowHarness h;
        h.show();
        auto* w = h.main->form<Tfrm_setexp>();
        // The window has four tabs, and their captions are checked in each of the four languages.
        QCOMPARE(w->pgc_setexp->count(), 4);
        const std::pair<int, QStringList> tabs[] = {
            {tripdesk::app::kSlovak, {"Exporty", QString::fromUtf8("Denník jázd"), QString::fromUtf8("Vozový park"), "Mapa"}},
            {tripdesk::app::kCzech, {"Exporty", QString::fromUtf8("Deník jízd"), QString::fromUtf8("Vozový park"), "Mapa"}},
            {tripdesk::app::kEnglish, {"Exports", "Trip journal", "Fleet", "Map"}},
            {tripdesk::app::kGerman, {"Exporte", "Fahrtenbuch", "Fuhrpark", "Karte"}}};
        for (const auto& [language, texts] : tabs) {
            h.main->activate_language(language);
            QStringList shown;
            for (int i = 0; i < w->pgc_setexp->count(); ++i) shown << w->pgc_setexp->tabText(i);
            QCOMPARE(shown, texts);
        }
        // All twelve section headings across the tabs must share lbl_vyp0's non-empty style sheet,
        // so no heading can drift to a different look.
        const char* headings[] = {"lbl_vyp0", "lbl_vyp1", "lbl_vyp2", "lbl_vyp3", "lbl_vyp4", "lbl_vyp5",
                                  "lbl_vyp6", "lbl_vyp7", "lbl_pravidla", "lbl_firma", "lbl_limity", "lbl_tiles"};
        const QString look = w->findChild<QLabel*>("lbl_vyp0")->styleSheet();
        QVERIFY(!look.isEmpty());
        for (const char* name : headings) {
            auto* heading = w->findChild<QLabel*>(name);
            QVERIFY2(heading, name);
            QCOMPARE(heading->styleSheet(), look);
        }
    }

    void program_window_edits_paths_key_and_mail_live() {
        MainWindowHarness h("[FRM_SETPRG]\nGoogleEarthDir=/opt/kj/kj\nKnihaJazdDir=/opt/ge/ge\n"
                            "[EMAIL]\nHost=smtp.firma.sk\nPassword=tajne\n");
        h.show();
        auto* w = h.main->form<Tfrm_setprg>();
        QVERIFY(w);
        QCOMPARE(w->edt_dir1->text(), QString("/opt/kj/kj"));  // the logbook program's row
        QCOMPARE(w->edt_dir2->text(), QString("/opt/ge/ge"));
        QCOMPARE(w->eml_smtp->text(), QString("smtp.firma.sk"));
        QCOMPARE(w->eml_pass->echoMode(), QLineEdit::Password);
        // CheckBox1 is shown checked and cannot be changed.
        QVERIFY(w->CheckBox1->isChecked() && !w->CheckBox1->isEnabled());
        h.desktop.next_file = "/usr/bin/kniha";
        w->btn_dir1->click();
        // logbook_program_path() reads GoogleEarthDir, and picking a file for row 1 changes only
        // that key.
        QCOMPARE(h.main->settings().logbook_program_path(), std::string("/usr/bin/kniha"));
        QCOMPARE(h.main->settings().google_earth_path(), std::string("/opt/ge/ge"));
        w->eml_pass->setText("nove heslo");
        // The text of mem_maps is written as FRM_SETPRG GmapsKey.
        w->mem_maps->setPlainText("AIzaKEY");
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_SETPRG", "GoogleEarthDir").value(), std::string("/usr/bin/kniha"));
        QCOMPARE(ini.get("FRM_SETPRG", "KnihaJazdDir").value(), std::string("/opt/ge/ge"));
        QCOMPARE(ini.get("FRM_SETPRG", "GmapsKey").value(), std::string("AIzaKEY"));
        QCOMPARE(ini.get("EMAIL", "Password").value(), std::string("nove heslo"));
    }

    // A first start holds no sample account: the mail fields are empty and
    // their grey hints, in the active language, say what to fill in. A file
    // that holds values keeps them, whatever they are.
    void program_window_mail_fields_start_empty_with_hints() {
        // A fresh start: all five mail fields must be empty, each with a grey hint.
        MainWindowHarness fresh;
        fresh.show();
        auto* w = fresh.main->form<Tfrm_setprg>();
        QLineEdit* fields[] = {w->eml_smtp, w->eml_name, w->eml_addr, w->eml_from, w->eml_sign};
        for (QLineEdit* field : fields) {
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
            QVERIFY2(!field->placeholderText().isEmpty(), qPrintable(field->objectName()));
        }
        QCOMPARE(w->eml_addr->placeholderText(),
                 QString::fromUtf8("adresa príjemcu záznamov (viac adries oddeľte čiarkou)"));
        fresh.main->activate_language(tripdesk::app::kGerman);
        QCOMPARE(w->eml_smtp->placeholderText(), QString("Postausgangsserver, z. B. smtp.firma.de"));
        fresh.exit();
        const IniFile written = IniFile::load(fresh.ini_path());
        // Empty fields are still written, as keys with empty values.
        QCOMPARE(written.get("EMAIL", "Host").value(), std::string());
        QCOMPARE(written.get("EMAIL", "Address").value(), std::string());

        // Values present in the file survive loading and a write at exit unchanged.
        MainWindowHarness stored("[EMAIL]\nHost=smtp.example.com\nAddress=kniha.jazd@example.com\n"
                                 "Sender=jazdy@example.com\nSignature=Ján Vzorový\n");
        stored.show();
        auto* kept = stored.main->form<Tfrm_setprg>();
        QCOMPARE(kept->eml_smtp->text(), QString("smtp.example.com"));
        QCOMPARE(kept->eml_addr->text(), QString("kniha.jazd@example.com"));
        QCOMPARE(kept->eml_sign->text(), QString::fromUtf8("Ján Vzorový"));
        stored.exit();
        QCOMPARE(IniFile::load(stored.ini_path()).get("EMAIL", "Sender").value(), std::string("jazdy@example.com"));
    }

    // The server connection beside the SMTP fields: shown as loaded, edited
    // live, written at exit, its choices in the active language.
    void program_window_edits_the_mail_server_connection() {
        MainWindowHarness h("[EMAIL]\nHost=smtp.firma.sk\nPort=587\nSecurity=starttls\n");
        h.show();
        auto* w = h.main->form<Tfrm_setprg>();
        QVERIFY(w);
        QCOMPARE(w->eml_port->value(), 587);
        // The security choices are indexed 0 starttls, 1 tls and 2 none, and each change is stored
        // at once.
        QCOMPARE(w->cmb_secur->currentIndex(), 0);
        QVERIFY(w->eml_cafile->text().isEmpty());
        w->eml_port->setValue(465);
        w->cmb_secur->setCurrentIndex(1);
        QCOMPARE(h.main->settings().email.Port, 465);
        QCOMPARE(h.main->settings().email.Security, std::string("tls"));
        h.desktop.next_file = "/etc/ssl/firma/ca.pem";
        w->btn_cafile->click();
        QCOMPARE(w->eml_cafile->text(), QString("/etc/ssl/firma/ca.pem"));
        QCOMPARE(h.main->settings().email.CaFile, std::string("/etc/ssl/firma/ca.pem"));
        choose(*h.main, "men_setprg");
        // The language chooser's index is one less than the language constant; index 0 is Slovak
        // and index 3 is German.
        w->cmb_langs->setCurrentIndex(tripdesk::app::kGerman - 1);
        QCOMPARE(w->cmb_secur->itemText(1), QString("TLS ab Verbindungsbeginn (Port 465)"));
        w->cmb_langs->setCurrentIndex(tripdesk::app::kSlovak - 1);
        QCOMPARE(w->cmb_secur->itemText(0), QString::fromUtf8("STARTTLS, povinne (port 25, 587)"));
        h.exit();
        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("EMAIL", "Port").value(), std::string("465"));
        QCOMPARE(ini.get("EMAIL", "Security").value(), std::string("tls"));
        QCOMPARE(ini.get("EMAIL", "CaFile").value(), std::string("/etc/ssl/firma/ca.pem"));
    }

    // Security=none is a choice of its own, and while it is chosen the window
    // warns, in the active language, that the password travels unprotected.
    void program_window_warns_beside_security_none() {
        // Only Security=none is set, so the window must map that value to choice 2.
        MainWindowHarness h("[EMAIL]\nHost=smtp.firma.sk\nSecurity=none\n");
        h.show();
        auto* w = h.main->form<Tfrm_setprg>();
        QVERIFY(w);
        choose(*h.main, "men_setprg");
        w->pgc_setprg->setCurrentWidget(w->findChild<QWidget*>("tab_email"));  // where the mail server is set
        QCOMPARE(w->cmb_secur->currentIndex(), 2);
        // isVisible needs the window open, which is why the menu item and the mail tab are chosen
        // first.
        QVERIFY(w->lbl_secur_none->isVisible());
        w->cmb_langs->setCurrentIndex(tripdesk::app::kEnglish - 1);
        QCOMPARE(w->cmb_secur->itemText(2), QString("no encryption (server on a trusted network)"));
        QCOMPARE(w->lbl_secur_none->text(),
                 QString("Warning: the password and the mails travel to the server unencrypted !!!"));
        // Choosing STARTTLS hides the warning and stores "starttls", and choosing none again
        // brings the warning back.
        w->cmb_secur->setCurrentIndex(0);
        QVERIFY(!w->lbl_secur_none->isVisible());
        QCOMPARE(h.main->settings().email.Security, std::string("starttls"));
        w->cmb_secur->setCurrentIndex(2);
        QVERIFY(w->lbl_secur_none->isVisible());
        h.exit();
        QCOMPARE(IniFile::load(h.ini_path()).get("EMAIL", "Security").value(), std::string("none"));
    }

    void gpx_options_in_the_export_window() {
        MainWindowHarness h("[FRM_SETEXP]\nOutputDirGPX=/data/gpx\nEmailGPX=1\nGpxSkipPrivate=1\n");
        h.show();
        auto* w = h.main->form<Tfrm_setexp>();
        QCOMPARE(w->edt_dir[4]->text(), QString("/data/gpx"));
        // chk_mail[3] is the GPX copy-by-mail option, and chk_gpxsukr skips private trips.
        QVERIFY(w->chk_mail[3]->isChecked());
        QVERIFY(w->chk_gpxsukr->isChecked());
        QVERIFY(!w->chk_mail[1]->isChecked());  // the KML copy keeps its own option

        choose(*h.main, "men_setexp");
        // Each click clears a loaded option at once, and exit writes both as "0".
        w->chk_gpxsukr->click();
        QVERIFY(!h.main->settings().frm_setexp.GpxSkipPrivate);
        w->chk_mail[3]->click();
        QVERIFY(!h.main->settings().frm_setexp.EmailGPX);
        h.desktop.next_folder = "/media/usb/gpx";
        // The GPX folder prompt reuses lbl_vyp4's text, and the pick goes straight into
        // OutputDirGPX.
        QTest::mouseClick(w->btn_dir[4], Qt::LeftButton);
        QCOMPARE(h.desktop.folder_prompts.back(), w->lbl_vyp4->text());
        QCOMPARE(h.main->settings().frm_setexp.OutputDirGPX, std::string("/media/usb/gpx"));
        QTest::mouseClick(w->btn_zatvor, Qt::LeftButton);
        h.exit();

        const IniFile ini = IniFile::load(h.ini_path());
        QCOMPARE(ini.get("FRM_SETEXP", "OutputDirGPX").value(), std::string("/media/usb/gpx"));
        QCOMPARE(ini.get("FRM_SETEXP", "EmailGPX").value(), std::string("0"));
        QCOMPARE(ini.get("FRM_SETEXP", "GpxSkipPrivate").value(), std::string("0"));
    }

    void gpx_texts_in_every_language() {
        MainWindowHarness h;
        h.show();
        auto* prg = h.main->form<Tfrm_setprg>();
        auto* exp = h.main->form<Tfrm_setexp>();
        // The GPX output folder has a default path on a fresh start.
        QCOMPARE(exp->edt_dir[4]->text(), QString("/home/jan/_GPX_files"));
        // The expected GPX texts for each chooser index: the menu item, the folder heading, the
        // mail option and the skip option.
        const struct {
            int chooser;
            const char* menu;
            const char* caption;
            const char* copy;
            const char* skip;
        } languages[] = {
            {0, "Exportovať vybrané do GPX", "Formát GPX (mapové a GPS programy):", "kópia na email",
             "vynechať súkromné jazdy"},
            {1, "Exportovat vybrané do GPX", "Formát GPX (mapové a GPS programy):", "kopie na email",
             "vynechat soukromé jízdy"},
            {2, "Export selected to GPX", "GPX file format (map and GPS programs):", "copy by e-mail",
             "leave out private trips"},
            {3, "Ausgewählte nach GPX exportieren", "GPX-Format (Karten- und GPS-Programme):", "Kopie per E-Mail",
             "Privatfahrten weglassen"},
        };
        // From the last language back, so every text is set by a switch.
        for (int i = 3; i >= 0; --i) {
            const auto& l = languages[i];
            prg->cmb_langs->setCurrentIndex(l.chooser);
            // shown_caption is applied to the menu text before it is compared with the plain
            // expected caption.
            QCOMPARE(shown_caption(h.main->menu_item("men_expgpx")->text()), QString::fromUtf8(l.menu));
            QCOMPARE(exp->lbl_vyp4->text(), QString::fromUtf8(l.caption));
            QCOMPARE(exp->chk_mail[3]->text(), QString::fromUtf8(l.copy));
            QCOMPARE(exp->chk_gpxsukr->text(), QString::fromUtf8(l.skip));
        }
        // The loop ends in Slovak and the shortcut is still Ctrl+G.
        QCOMPARE(h.main->menu_item("men_expgpx")->shortcut(), QKeySequence("Ctrl+G"));
    }

    void language_change_relabels_all_translated_windows() {
        MainWindowHarness h;
        h.show();
        auto* prg = h.main->form<Tfrm_setprg>();
        auto* exp = h.main->form<Tfrm_setexp>();
        auto* about = h.main->form<Tfrm_about>();
        choose(*h.main, "men_setprg");
        // In Slovak the language prompt is two-language, and both language labels carry the same
        // text.
        QCOMPARE(prg->lbl_vyp00->text(), QString("Select language / vyberte jazyk:"));
        QCOMPARE(prg->lbl_vyp01->text(), prg->lbl_vyp00->text());
        QCOMPARE(prg->btn_zatvor->text(), QString("Zatvoriť okno s nastaveniami programu ..."));

        // Index 2 selects English, and the stored Language value is that same index, 2, not the
        // language constant.
        prg->cmb_langs->setCurrentIndex(2);  // English
        QCOMPARE(h.main->active_language(), tripdesk::app::kEnglish);
        QCOMPARE(h.main->settings().frm_setprg.Language, 2);
        QCOMPARE(shown_caption(h.main->findChild<QMenu*>("men_grp10")->title()), QString("Tracks"));
        QCOMPARE(h.main->str_grid->horizontalHeaderItem(1)->text(), QString("Filename:"));
        QCOMPARE(about->windowTitle(), QString("About"));
        QCOMPARE(about->btn_zatvor->text(), QString("Close"));
        QCOMPARE(exp->windowTitle(), QString("Tracklog export settings:"));
        QCOMPARE(exp->btn_ulozit->text(), QString("Reset to default settings ..."));
        QCOMPARE(exp->lbl_vyp1->text(), QString("Google Earth file format:"));
        QCOMPARE(exp->tiles_box->rad_tiles1->text(), QString("none: sketch only"));
        QCOMPARE(exp->tiles_box->lbl_tileskeypozn->text(),
                 QString("The key is written into the pages, which may be sent by e-mail."));
        QCOMPARE(prg->windowTitle(), QString("Program settings:"));
        QCOMPARE(prg->lbl_vyp00->text(), QString("Select language from list:"));
        QCOMPARE(prg->lbl_vyp01->text(), QString("Select language from list:"));
        QCOMPARE(prg->lbl_vyp01->text(), prg->lbl_vyp00->text());
        // The serial-number window is checked only when the main window has one.
        if (QWidget* readsn = h.main->form("Tfrm_readsn")) {
            QCOMPARE(readsn->windowTitle(), QString("Read serial number:"));
            QCOMPARE(readsn->findChild<QLabel*>("lbl_vyp1")->text(), QString("Serial number:"));
        }

        prg->cmb_langs->setCurrentIndex(3);  // German: every cell filled
        QCOMPARE(about->windowTitle(), QString::fromUtf8("Über das Programm"));
        QCOMPARE(exp->lbl_vyp1->text(), QString("Google-Earth-Dateiformat (KML):"));
        // The German program-settings title must read exactly as written here.
        QCOMPARE(prg->windowTitle(), QString("Programme bestellung:"));
        QCOMPARE(exp->tiles_box->rad_tiles1->text(), QString("keine: nur Streckenskizze"));
        QCOMPARE(h.main->str_grid->horizontalHeaderItem(1)->text(), QString("Datei:"));

        // Switching back to Slovak relabels windows that were already translated, including the
        // about window and the menu.
        prg->cmb_langs->setCurrentIndex(0);  // back to Slovak
        QCOMPARE(about->windowTitle(), QString("Informácie o programe"));
        QCOMPARE(exp->windowTitle(), QString("Nastavenia pre export záznamov"));
        QCOMPARE(shown_caption(h.main->menu_item("men_konec")->text()), QString("Ukončiť program"));
        if (QWidget* readsn = h.main->form("Tfrm_readsn")) {
            QCOMPARE(readsn->windowTitle(), QString("Identifikácia zariadenia"));
        }
        // Closing the program window leaves the main window enabled.
        prg->btn_zatvor->click();
        QVERIFY(h.main->isEnabled());
        h.exit();
        // The language written at exit is the chooser index 0, the last one chosen.
        QCOMPARE(IniFile::load(h.ini_path()).get("FRM_SETPRG", "Language").value(), std::string("0"));
    }
};

QTEST_MAIN(SettingsWindowsTest)
#include "settings_windows_test.moc"
