/*
 * Tests the program's language tables. It covers how the setting index maps to a language number,
 * the per-language string arrays from lng_ReloadStrings and the per-window caption tables from
 * window_tables. Texts are looked up by window and control, or by a TextId constant built into a
 * Text with its parts. A missing cell, an unknown language or a window without the row falls back
 * to the Slovak text. Whole-table walks check that windows and controls appear once, every cell is
 * filled, and each translation keeps the %1..%9 and %s parts of its Slovak text.
 */
#include "app/languages.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/card_scan.h"
#include "export/gpx/gpx_export.h"
#include "export/mail/email_delivery.h"
#include "export/stops/stop_list.h"
#include "support/recording_progress.h"
#include "support/same_texts.h"
#include "track/day_file_walk.h"

using namespace tripdesk::app;

namespace {

TEST(Languages, SettingIndexGivesLanguageNumber) {
    // Indexes 0..3 give Slovak, Czech, English and German, and 4 or -1 fall back to Slovak. A
    // row's cells and kLanguageNames are indexed by language number minus one, so index 1 of
    // kLanguageNames is Czech.
    const std::pair<int, int> cases[] = {{0, kSlovak}, {1, kCzech}, {2, kEnglish}, {3, kGerman}, {4, kSlovak},
                                         {-1, kSlovak}};
    for (const auto& [setting, number] : cases) EXPECT_EQ(language_number_from_setting(setting), number);
    EXPECT_STREQ(kLanguageNames[1], "Čeština");
    EXPECT_STREQ(kLanguageNames[2], "English [international]");
}

TEST(Languages, GridHeadingsPerLanguage) {
    // tab00..tab05 index the six grid column headings in the array that lng_ReloadStrings returns
    // for a language.
    const auto headings = [](int language) {
        const LanguageStrings s = lng_ReloadStrings(language);
        return std::vector<std::string>{s[tab00], s[tab01], s[tab02], s[tab03], s[tab04], s[tab05]};
    };
    EXPECT_EQ(headings(kSlovak),
              (std::vector<std::string>{"Dátum:", "Súbor:", "Vozidlo:", "Prejdené:", "Max rých.:", "Poznámka:"}));
    EXPECT_EQ(headings(kEnglish),
              (std::vector<std::string>{"Date:", "Filename:", "Vehicle:", "Length:", "Max speed:", "Note:"}));
    EXPECT_EQ(headings(kCzech),
              (std::vector<std::string>{"Datum:", "Soubor:", "Vozidlo:", "Ujeto:", "Max rych.:", "Poznámka:"}));
    EXPECT_EQ(headings(kGerman),
              (std::vector<std::string>{"Datum:", "Datei:", "Fahrzeug:", "Strecke:", "Max. Geschw.:", "Notiz:"}));
}

// Each window that opens a serial port has the text in its own table.
TEST(Languages, RefusedPortNamesTheGroupAndTheSystemsReasonInEveryLanguage) {
    // Each of the three windows that open a serial port has its own row. The Slovak text is
    // checked exactly; the others are checked only for the reason in parentheses, the group name
    // and differing from Slovak.
    for (const char* window : {"Tfrm_readsn", "Tfrm_swup", "Tfrm_dlr4470"}) {
        SCOPED_TRACE(window);
        EXPECT_EQ(port_access_refused_text(window, kSlovak, "Permission denied"),
                  "prístup k portu bol odmietnutý (Permission denied): používateľ musí byť členom skupiny dialout "
                  "(po pridaní do skupiny sa odhláste a znova prihláste)");
        for (int language : {kCzech, kEnglish, kGerman}) {
            const std::string text = port_access_refused_text(window, language, "Permission denied");
            EXPECT_NE(text.find("(Permission denied)"), std::string::npos) << text;
            EXPECT_NE(text.find(" dialout "), std::string::npos) << text;
            EXPECT_NE(text, port_access_refused_text(window, kSlovak, "Permission denied"));
        }
        // Language 9 is out of range and gets the Slovak text. The reason is inserted as it is, so
        // %s and %n in it come out unchanged.
        EXPECT_EQ(port_access_refused_text(window, 9, "x"), port_access_refused_text(window, kSlovak, "x"));
        // A reason is data, never a format.
        EXPECT_NE(port_access_refused_text(window, kEnglish, "%s %n").find("(%s %n)"), std::string::npos);
    }
}

TEST(Languages, StringSlotsKeepTheirExactTexts) {
    const LanguageStrings en = lng_ReloadStrings(kEnglish);
    EXPECT_EQ(en[vyp01], "- virtual drive: ");
    // The scan's file line (its constant's row) keeps the English text's missing leading space.
    EXPECT_EQ(text_in("Tfrm_main", tripdesk::Text(kScanFileText, "x"), kEnglish), "- analysing tracklog record: \"x\" ...");
    const LanguageStrings cz = lng_ReloadStrings(kCzech);
    EXPECT_EQ(cz[vyp03], "Počet záznamů :");
    EXPECT_EQ(cz[bar00], " - vložte paměťovou kartu do čtečky a zvolte písmeno jednotky ...");
    const LanguageStrings sk = lng_ReloadStrings(kSlovak);
    EXPECT_EQ(sk[bar00], " - vložte pamäťovú kartu do čítačky a zvoľte písmeno jednotky ...");
    EXPECT_EQ(sk[vyp05], "- sieťový disk:");
    EXPECT_EQ(lng_ReloadStrings(kGerman)[vyp00], "- Wechseldatenträger:");
    // An out-of-range language such as 9 gives the Slovak array.
    EXPECT_EQ(lng_ReloadStrings(9)[vyp00], "- vymeniteľný disk:");
}

TEST(Languages, OneTablePerWindowEachRowOnce) {
    std::set<std::string> windows;
    // Besides uniqueness, caption_table must return the very same row storage as window_tables,
    // not a copy, and an unknown window gets an empty table.
    for (const WindowTable& table : window_tables()) {
        EXPECT_TRUE(windows.insert(table.window_class).second) << table.window_class << " has two tables";
        ASSERT_FALSE(table.rows.empty()) << table.window_class;
        EXPECT_EQ(caption_table(table.window_class).data(), table.rows.data());
        std::set<std::string> controls;
        for (const auto& row : table.rows) {
            EXPECT_TRUE(controls.insert(row.control).second)
                << table.window_class << " lists " << row.control << " twice";
        }
    }
    EXPECT_TRUE(caption_table("Tfrm_none").empty());
}

// Every cell of every window's table is filled, and a text equal to the
// Slovak one is a missing translation unless the pair reads the same in
// both languages.
TEST(Languages, EveryTextInEveryLanguage) {
    for (const WindowTable& table : window_tables()) {
        for (const CaptionRow& row : table.rows) {
            const char* slovak = row.text[kSlovak - 1];
            // A missing Slovak cell stops the row's checks, since every fallback relies on it.
            ASSERT_TRUE(slovak && *slovak) << table.window_class << " " << row.control << ": no Slovak text";
            for (int language = kCzech; language <= kGerman; ++language) {
                const char* text = row.text[language - 1];
                EXPECT_TRUE(text && *text) << table.window_class << " " << row.control << ": no text in "
                                           << kLanguageNames[language - 1];
                // A null cell has already been reported above, and skipping it keeps string_view
                // away from a null pointer.
                if (!text) continue;
                // A text equal to the Slovak one passes only when same_in_both_languages accepts
                // it for that language.
                EXPECT_TRUE(std::string_view(text) != slovak ||
                            tripdesk::testing::same_in_both_languages(language, text))
                    << table.window_class << " " << row.control << " in " << kLanguageNames[language - 1]
                    << " is the Slovak text \"" << text << "\"";
            }
        }
    }
}

// The windows show a text the logic built by its constant's row, each part
// that is itself a constant's text likewise and plain data as it is.
TEST(Languages, TextsByTheirConstantInTheWindowsLanguage) {
    using tripdesk::Text;
    // The window whose table is searched, the Text the logic built, the language number and the
    // exact string the window must show.
    struct Case {
        const char* window;
        Text text;
        int language;
        std::string shown;
    };
    // Parts that are Text constants are translated as well. Text::plain parts and string arguments
    // are inserted unchanged, even when they read like a program text.
    const Case cases[] = {
        {"Tfrm_main", Text(tripdesk::gpx::kGpxExportDoneText), kGerman, " - Export nach GPX abgeschlossen ..."},
        {"Tfrm_main", Text(tripdesk::track::kProcessingFileText, "/media/karta/150309.GPS"), kEnglish,
         " - processing file: \"/media/karta/150309.GPS\" ..."},
        {"Tfrm_main", Text(tripdesk::stops::kGeocodingText, "15.03.2009", "12"), kCzech,
         " - reverzní geocoding Google Maps: 15.03.2009 zastávka č.: 12 ..."},
        {"Tfrm_main", Text(tripdesk::mail::kRecordsSentText, "3", "1"), kEnglish,
         " - the e-mail with 3 GPS files (1 skipped) was sent successfully ..."},
        {"Tfrm_main", Text(tripdesk::mail::kSendFailedText, tripdesk::mail::kMissingAttachmentText), kGerman,
         " - Fehler beim Senden der E-Mail: Fehler beim Anhängen der Datei!"},
        // The system's message is data: the same in every language, even
        // where it reads as a text of the program.
        {"Tfrm_main", Text(tripdesk::mail::kSendFailedText, Text::plain("Couldn't connect to server")), kCzech,
         " - chyba při odesílání e-mailu: Couldn't connect to server"},
        {"Tfrm_main", Text(tripdesk::mail::kSendFailedText, Text::plain("Chyba pri vkladaní prílohy!")), kEnglish,
         " - error sending the e-mail: Chyba pri vkladaní prílohy!"},
        {"Tfrm_main", Text(tripdesk::stops::kStopListDoneFailedText,
                           Text(tripdesk::stops::kFailedLookupsText, "2", "9", "HTTP 503")),
         kGerman,
         " - Export der Stoppliste abgeschlossen: Die Adresse von 2 der 9 Haltepunkte wurde nicht gefunden "
         "(erster Grund: HTTP 503) ..."},
        {"Tfrm_main", Text(tripdesk::gpx::kGpxExportDoneText), kSlovak, " - exportovanie záznamov do GPX dokončené ..."},
        {"Tfrm_main", Text(tripdesk::gpx::kGpxExportDoneText), 9, " - exportovanie záznamov do GPX dokončené ..."},
        // A window whose table has no row for the constant shows the Slovak.
        {"Tfrm_swup", Text(tripdesk::gpx::kGpxExportDoneText), kGerman, " - exportovanie záznamov do GPX dokončené ..."},
    };
    for (const Case& c : cases) {
        // c.text.slovak() labels a failing case with its Slovak rendering.
        EXPECT_EQ(text_in(c.window, c.text, c.language), c.shown) << c.window << " \"" << c.text.slovak() << "\"";
    }
}

// A row made of a constant carries that constant's id and Slovak template,
// and each constant has one row per table.
TEST(Languages, ConstantRowsCarryTheirConstant) {
    // Counts rows bound to a constant, so the test fails when none are.
    size_t constant_rows = 0;
    for (const WindowTable& table : window_tables()) {
        std::set<const tripdesk::TextId*> constants;
        for (const CaptionRow& row : table.rows) {
            if (!row.constant) continue;
            ++constant_rows;
            // The control name of such a row is the constant's id, and its Slovak cell is the
            // constant's template.
            EXPECT_STREQ(row.control, row.constant->id) << table.window_class;
            EXPECT_STREQ(row.text[kSlovak - 1], row.constant->slovak) << table.window_class << " " << row.control;
            EXPECT_TRUE(constants.insert(row.constant).second) << table.window_class << " " << row.control;
        }
    }
    EXPECT_GT(constant_rows, 0u);
    // has_table_row accepts this Text, whose constant and nested constant both have rows.
    EXPECT_TRUE(has_table_row(tripdesk::Text(tripdesk::mail::kSendFailedText, tripdesk::mail::kNoSenderText)));
}

// A progress text without a row would show in Slovak in every language: the
// tests' progress reporter refuses it, in the text itself or in a part.
TEST(LanguagesDeathTest, RecordingProgressRefusesATextWithoutRow) {
    // A constant that no window table lists.
    static constexpr tripdesk::TextId kNoRow{"bar_no_row", " - bez riadku: %s"};
    tripdesk::testing::RecordingProgress progress;
    progress.status(tripdesk::Text(tripdesk::mail::kSendFailedText, "x"));
    // A Text with a row is recorded with its Slovak template and the argument inserted.
    EXPECT_EQ(progress.last_status(), " - chyba pri odosielaní emailu: x");
    // The death message names the id of the constant without a row, both when it is the text
    // itself and when it is a nested part, and for title() as for status().
    EXPECT_DEATH(progress.status(tripdesk::Text(kNoRow, "x")), "bar_no_row");
    EXPECT_DEATH(progress.title(tripdesk::Text(tripdesk::mail::kSendFailedText, tripdesk::Text(kNoRow, "x"))),
                 "bar_no_row");
    EXPECT_FALSE(has_table_row(tripdesk::Text(kNoRow)));
}

// Every translation keeps the numbered parts (%1 ... %9) of its Slovak text.
TEST(Languages, EveryCellKeepsTheNumberedParts) {
    // Collects the digit after each '%' into a multiset, so repeats count: "%1 z %2, %1" gives
    // {1,1,2}. The at + 1 < size bound ignores a '%' in last place, and other characters after '%'
    // are not counted.
    const auto numbered = [](std::string_view text) {
        std::multiset<char> parts;
        for (size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
             at = text.find('%', at + 1)) {
            if (text[at + 1] >= '1' && text[at + 1] <= '9') parts.insert(text[at + 1]);
        }
        return parts;
    };
    for (const WindowTable& table : window_tables()) {
        for (const CaptionRow& row : table.rows) {
            for (int language = kCzech; language <= kGerman; ++language) {
                const char* text = row.text[language - 1];
                // A pair with a null cell is skipped here because the fill test reports it.
                if (!text || !row.text[kSlovak - 1]) continue;
                EXPECT_EQ(numbered(text), numbered(row.text[kSlovak - 1]))
                    << table.window_class << " " << row.control << " in " << kLanguageNames[language - 1];
            }
        }
    }
}

// Every translation has as many varying parts as its Slovak text.
TEST(Languages, EveryCellKeepsTheVaryingParts) {
    const auto count = [](std::string_view text) {
        size_t n = 0;
        // Counts the %s occurrences, stepping two past each match so they never overlap; "a %s b
        // %s" gives 2.
        for (size_t at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", at + 2)) ++n;
        return n;
    };
    for (const WindowTable& table : window_tables()) {
        for (const CaptionRow& row : table.rows) {
            for (int language = kCzech; language <= kGerman; ++language) {
                const char* text = row.text[language - 1];
                if (!text || !row.text[kSlovak - 1]) continue;
                EXPECT_EQ(count(text), count(row.text[kSlovak - 1]))
                    << table.window_class << " " << row.control << " in " << kLanguageNames[language - 1];
            }
        }
    }
}

TEST(Languages, MissingCellFallsBackToSlovak) {
    // The cells are in Slovak, Czech, English, German order. The null English cell and the
    // out-of-range language 7 both yield the Slovak text.
    const CaptionRow row{"lbl_x", {"Súbor", "Soubor", nullptr, ""}};
    EXPECT_EQ(translated_text(row, kEnglish), "Súbor");
    EXPECT_EQ(translated_text(row, kCzech), "Soubor");
    EXPECT_EQ(translated_text(row, 7), "Súbor");
    EXPECT_EQ(window_text("Tfrm_main", "men_konec", kGerman), "Programm beenden");
    // An unknown control gives nullopt rather than a fallback string.
    EXPECT_EQ(window_text("Tfrm_main", "no_such_text", kGerman), std::nullopt);
}

TEST(Languages, CaptionCells) {
    // Returns the row by reference, and the throw turns a missing row into a test failure.
    const auto find = [](const char* window, std::string_view control) -> const CaptionRow& {
        for (const auto& row : caption_table(window)) {
            if (row.control == control) return row;
        }
        throw std::runtime_error("no row");
    };
    EXPECT_EQ(caption_text(find("Tfrm_main", "men_zmaz"), kEnglish), "Delete selected files");
    EXPECT_EQ(caption_text(find("Tfrm_main", "men_konec"), kGerman), "Programm beenden");
    EXPECT_EQ(caption_text(find("Tfrm_main", "lbl_pocjaz"), kCzech), "Počet záznamů : 0 (vybraných : 0)");
    EXPECT_EQ(caption_text(find("Tfrm_about", "Tfrm_about"), kEnglish), "About");
    EXPECT_EQ(caption_text(find("Tfrm_setexp", "lbl_vyp1"), kGerman), "Google-Earth-Dateiformat (KML):");
    EXPECT_EQ(caption_text(find("Tfrm_setprg", "btn_zatvor"), kSlovak), "Zatvoriť okno s nastaveniami programu ...");
    EXPECT_EQ(caption_text(find("Tfrm_readsn", "lbl_vyp1"), kEnglish), "Serial number:");
    // Language 0 is below the numbered range, and caption_text gives nullopt for it instead of a
    // fallback text.
    EXPECT_EQ(caption_text(find("Tfrm_main", "men_oprg"), 0), std::nullopt);
}

}  // namespace
