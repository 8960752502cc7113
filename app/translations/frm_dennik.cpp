// The trip journal (Tfrm_dennik). The Slovak cells of the texts the journal's
// files and the command line also use are the journal's own constants, so
// the window and the files never differ in Slovak.
#include "app/translations/tables.h"
#include "journal/journal_cells.h"
#include "journal/journal_notices.h"
#include "journal/journal_purchases.h"
#include "journal/journal_verify.h"
#include "journal/ledger_notices.h"
#include "journal/trip_regrouping.h"
#include "store/purchase_check.h"

namespace tripdesk::app::translations {

namespace {

using journal::kSlovakColumnTitles;

// Rows are of three kinds: control captions (":hint" rows are tooltips, ":headings" rows are
// "|"-separated grid columns), texts the window's code shows under their own ids, and text_row
// rows. The numbered %1, %2 and %3 placeholders, and the "%s" of text_row rows, must appear in
// every language cell in the same number and order, since the texts are filled by position. The
// grid columns take their Slovak cells from journal::kSlovakColumnTitles 0-10 and
// journal::kPurchaseHeadings 1-8. Renaming a Slovak heading there therefore changes this window
// too. The Czech, English and German cells must be edited here.
constexpr CaptionRow kRows[] = {
    {"Tfrm_dennik", {"Denník jázd", "Deník jízd", "Trip journal", "Fahrtenbuch"}},
    {"lbl_tach", {"Stav tachometra na začiatku dňa:", "Stav tachometru na začátku dne:",
                  "Odometer at the start of the day:", "Kilometerstand am Tagesbeginn:"}},
    {"btn_tach", {"Zapísať stav tachometra", "Zapsat stav tachometru", "Enter the odometer reading",
                  "Kilometerstand eintragen"}},
    {"lbl_obdobie", {"Obdobie:", "Období:", "Period:", "Zeitraum:"}},
    {"btn_obdobie", {"Zobraziť", "Zobrazit", "Show", "Anzeigen"}},
    {"btn_obdobie:hint", {"Denník jázd od prvého do druhého dátumu, aj cez Nový rok",
                          "Deník jízd od prvního do druhého data, i přes Nový rok",
                          "The trip journal from the first date to the second, across New Year too",
                          "Das Fahrtenbuch vom ersten bis zum zweiten Datum, auch über Neujahr"}},
    {"btn_znova", {"Skúsiť znova", "Zkusit znovu", "Try again", "Erneut versuchen"}},
    {"btn_potvrd", {"Potvrdiť obnovenie", "Potvrdit obnovení", "Acknowledge the recovery",
                    "Wiederherstellung bestätigen"}},
    {"btn_pdf", {"Uložiť PDF ...", "Uložit PDF ...", "Save PDF ...", "PDF speichern ..."}},
    {"chk_mapy", {"s mapami dní", "s mapami dnů", "with day maps", "mit Tageskarten"}},
    {"chk_mapy:hint", {"Za riadkami denníka mapa jázd každého dňa obdobia",
                       "Za řádky deníku mapa jízd každého dne období",
                       "After the journal's rows a map of each day's trips in the period",
                       "Nach den Zeilen des Fahrtenbuchs eine Karte der Fahrten jedes Tages im Zeitraum"}},
    {"btn_csv", {"Uložiť CSV ...", "Uložit CSV ...", "Save CSV ...", "CSV speichern ..."}},
    {"btn_xlsx", {"Uložiť XLSX ...", "Uložit XLSX ...", "Save XLSX ...", "XLSX speichern ..."}},
    {"lbl_dovod", {"Dôvod opravy:", "Důvod opravy:", "Reason for a correction:", "Grund der Korrektur:"}},
    {"edt_dovod:hint",
     {"Zmena už zadaného údaju alebo úprava po uzávierke je oprava: zapíše sa s týmto dôvodom a bez neho sa neuloží",
      "Změna již zadaného údaje nebo úprava po uzávěrce je oprava: zapíše se s tímto důvodem a bez něj se neuloží",
      "Changing a value already given, or any edit after the lock, is a correction: it is recorded with this reason "
      "and refused without one",
      "Die Änderung eines bereits eingetragenen Werts oder eine Änderung nach dem Abschluss ist eine Korrektur: sie "
      "wird mit diesem Grund gespeichert und ohne ihn abgelehnt"}},
    {"btn_over", {"Overiť históriu", "Ověřit historii", "Verify the history", "Verlauf prüfen"}},
    {"btn_over:hint",
     {"Prepočíta reťazec odtlačkov histórie denníka a odtlačky denných súborov obdobia",
      "Přepočítá řetězec otisků historie deníku a otisky denních souborů období",
      "Recomputes the journal history's chain of hashes and the hashes of the period's day files",
      "Berechnet die Hash-Kette des Fahrtenbuchverlaufs und die Hashes der Tagesdateien des Zeitraums neu"}},
    // Merging and splitting the selected trip: corrections with the reason typed in edt_dovod.
    {"btn_zlucit", {"Zlúčiť s nasledujúcou", "Sloučit s následující", "Merge with the next", "Mit der nächsten zusammenlegen"}},
    {"btn_zlucit:hint",
     {"Vybranú jazdu a nasledujúcu jazdu toho istého dňa zapíše ako jednu (oprava s dôvodom z poľa „Dôvod opravy“)",
      "Vybranou jízdu a následující jízdu téhož dne zapíše jako jednu (oprava s důvodem z pole „Důvod opravy“)",
      "Records the selected trip and the next trip of the same day as one (a correction with the reason from the field "
      "\"Reason for a correction\")",
      "Trägt die gewählte Fahrt und die nächste Fahrt desselben Tages als eine ein (eine Korrektur mit dem Grund aus dem "
      "Feld „Grund der Korrektur“)"}},
    {"lbl_zaznam", {"Rozdeliť od záznamu č.:", "Rozdělit od záznamu č.:", "Split from record no.:", "Teilen ab Datensatz Nr.:"}},
    {"lbl_zaznam_cas:hint",
     {"Zvolený záznam a miestny čas odchodu novej jazdy (prvá platná poloha od tohto záznamu)",
      "Zvolený záznam a místní čas odjezdu nové jízdy (první platná poloha od tohoto záznamu)",
      "The chosen record and the local departure time of the new trip (the first valid position from that record on)",
      "Der gewählte Datensatz und die Ortszeit der Abfahrt der neuen Fahrt (die erste gültige Position ab diesem "
      "Datensatz)"}},
    // %1: the record, %2: the new trip's departure (local time, with the date when it is another day's).
    {"txt_split_at", {"záznam %1 – %2", "záznam %1 – %2", "record %1 – %2", "Datensatz %1 – %2"}},
    // %1: the record.
    {"txt_split_no_time", {"záznam %1 – bez platnej polohy do konca jazdy", "záznam %1 – bez platné polohy do konce jízdy",
                           "record %1 – no valid position up to the trip's end",
                           "Datensatz %1 – keine gültige Position bis zum Ende der Fahrt"}},
    {"txt_split_not_here", {"záznam %1 sa nepočíta (nad 250 km/h): tu jazdu rozdeliť nemožno",
                            "záznam %1 se nepočítá (nad 250 km/h): zde jízdu rozdělit nelze",
                            "record %1 is not counted (over 250 km/h): the trip cannot be split here",
                            "Datensatz %1 zählt nicht (über 250 km/h): hier kann die Fahrt nicht geteilt werden"}},
    {"txt_split_none", {"jazda nemá po prvom zázname ďalší: nie je ju kde rozdeliť",
                        "jízda nemá po prvním záznamu další: není ji kde rozdělit",
                        "the trip has no record after its first: there is nowhere to split it",
                        "die Fahrt hat nach ihrem ersten Datensatz keinen weiteren: sie kann nirgends geteilt werden"}},
    {"btn_rozdelit", {"Rozdeliť jazdu", "Rozdělit jízdu", "Split the trip", "Fahrt teilen"}},
    {"btn_rozdelit:hint",
     {"Od zvoleného záznamu dňa bude časť vybranej jazdy novou jazdou (oprava s dôvodom z poľa „Dôvod opravy“)",
      "Od zvoleného záznamu dne bude část vybrané jízdy novou jízdou (oprava s důvodem z pole „Důvod opravy“)",
      "From the chosen record of the day on, the selected trip's rest becomes a trip of its own (a correction with the "
      "reason from the field \"Reason for a correction\")",
      "Ab dem gewählten Datensatz des Tages wird der Rest der gewählten Fahrt eine eigene Fahrt (eine Korrektur mit dem "
      "Grund aus dem Feld „Grund der Korrektur“)"}},
    // %1: the trip (its date, departure and places), %2: the reason.
    {"msg_merge", {"Zlúčiť jazdu %1 s nasledujúcou jazdou jej dňa?\nDôvod: %2",
                   "Sloučit jízdu %1 s následující jízdou jejího dne?\nDůvod: %2",
                   "Merge the trip %1 with the next trip of its day?\nReason: %2",
                   "Die Fahrt %1 mit der nächsten Fahrt ihres Tages zusammenlegen?\nGrund: %2"}},
    // %1: the trip, %2: the record, %3: the reason.
    {"msg_split", {"Rozdeliť jazdu %1 od záznamu č. %2?\nDôvod: %3", "Rozdělit jízdu %1 od záznamu č. %2?\nDůvod: %3",
                   "Split the trip %1 from record no. %2 on?\nReason: %3",
                   "Die Fahrt %1 ab Datensatz Nr. %2 teilen?\nGrund: %3"}},
    {"msg_regroup_reason",
     {"Zlúčenie alebo rozdelenie jázd je oprava: zapíšte jej dôvod do poľa „Dôvod opravy“.",
      "Sloučení nebo rozdělení jízd je oprava: zapište její důvod do pole „Důvod opravy“.",
      "Merging or splitting trips is a correction: type its reason in the field \"Reason for a correction\".",
      "Zusammenlegen oder Teilen von Fahrten ist eine Korrektur: tragen Sie ihren Grund im Feld „Grund der Korrektur“ "
      "ein."}},
    // %1: the trip.
    {"txt_merged", {"Jazdy zlúčené: %1", "Jízdy sloučeny: %1", "Trips merged: %1", "Fahrten zusammengelegt: %1"}},
    {"txt_split", {"Jazda rozdelená: %1", "Jízda rozdělena: %1", "Trip split: %1", "Fahrt geteilt: %1"}},
    // Values the rules suggest and the user has not confirmed yet.
    {"btn_navrhy", {"Potvrdiť návrhy", "Potvrdit návrhy", "Confirm suggestions", "Vorschläge bestätigen"}},
    {"btn_navrhy:hint",
     {"Návrhy vybraných jázd (bez výberu všetkých zobrazených) sa zapíšu do histórie denníka ako vaše údaje s dôvodom "
      "„potvrdený návrh, pravidlo N“; hodnotu, ktorú chcete inak, najprv zmeňte v tabuľke",
      "Návrhy vybraných jízd (bez výběru všech zobrazených) se zapíší do historie deníku jako vaše údaje s důvodem "
      "„potvrdený návrh, pravidlo N“; hodnotu, kterou chcete jinak, nejprve změňte v tabulce",
      "The suggestions of the selected trips (without a selection, of every trip shown) go into the journal history "
      "as your values with the reason \"potvrdený návrh, pravidlo N\"; change a value you want otherwise in the table "
      "first",
      "Die Vorschläge der gewählten Fahrten (ohne Auswahl aller angezeigten) kommen als Ihre Werte mit dem Grund "
      "„potvrdený návrh, pravidlo N“ in den Fahrtenbuchverlauf; einen Wert, den Sie anders wollen, ändern Sie zuerst "
      "in der Tabelle"}},
    // %1: trips, %2: entries of the journal history.
    {"txt_confirmed", {"Potvrdené návrhy – jazdy: %1, záznamy histórie: %2",
                       "Potvrzené návrhy – jízdy: %1, záznamy historie: %2",
                       "Suggestions confirmed – trips: %1, history entries: %2",
                       "Vorschläge bestätigt – Fahrten: %1, Verlaufseinträge: %2"}},
    // %1: how many trips show suggested values.
    {"txt_pending", {"Jazdy s nepotvrdenými návrhmi (sivou kurzívou): %1",
                     "Jízdy s nepotvrzenými návrhy (šedou kurzívou): %1",
                     "Trips with unconfirmed suggestions (grey italics): %1",
                     "Fahrten mit unbestätigten Vorschlägen (graue Kursivschrift): %1"}},
    // The tooltip of a suggested value. %1: the rule's number, %2: what it says.
    {"txt_suggested",
     {"Návrh podľa pravidla %1: %2. Potvrďte ho tlačidlom „Potvrdiť návrhy“ alebo zadajte vlastnú hodnotu.",
      "Návrh podle pravidla %1: %2. Potvrďte jej tlačítkem „Potvrdit návrhy“ nebo zadejte vlastní hodnotu.",
      "Suggested by rule %1: %2. Confirm it with \"Confirm suggestions\" or enter your own value.",
      "Vorschlag nach Regel %1: %2. Bestätigen Sie ihn mit „Vorschläge bestätigen“ oder geben Sie einen eigenen Wert "
      "ein."}},
    {"txt_rule_1", {"súkromný spínač zariadenia bol zapnutý", "soukromý spínač zařízení byl zapnutý",
                    "the tracker's private switch was on", "der Privatschalter des Geräts war eingeschaltet"}},
    {"txt_rule_2", {"jazda medzi domovom a prácou", "jízda mezi domovem a prací", "a trip between home and work",
                    "eine Fahrt zwischen Zuhause und Arbeit"}},
    {"txt_rule_3", {"jazda končí na mieste s predvolenými údajmi", "jízda končí na místě s předvolenými údaji",
                    "the trip ends at a place with defaults", "die Fahrt endet an einem Ort mit Vorgaben"}},
    {"txt_rule_4", {"odchod mimo pracovného času (JournalWorkHours)", "odjezd mimo pracovní dobu (JournalWorkHours)",
                    "departure outside the working hours (JournalWorkHours)",
                    "Abfahrt außerhalb der Arbeitszeit (JournalWorkHours)"}},
    {"txt_rule_5", {"žiadne iné pravidlo neplatí: služobná jazda", "žádné jiné pravidlo neplatí: služební jízda",
                    "no other rule applies: a business trip", "keine andere Regel trifft zu: eine Dienstfahrt"}},
    {"btn_zatvor", {"Zatvoriť", "Zavřít", "Close", "Schließen"}},
    {"btn_tach:hint", {"Stav tachometra vozidla na začiatku zvoleného dňa; počítajú sa od neho všetky neskoršie jazdy",
                       "Stav tachometru vozidla na začátku zvoleného dne; počítají se od něj všechny pozdější jízdy",
                       "The vehicle's odometer at the start of the chosen day; every later trip counts on from it",
                       "Kilometerstand des Fahrzeugs am Beginn des gewählten Tages; alle späteren Fahrten zählen ab ihm"}},
    {"str_grid:hint", {"Účel jazdy, obchodný partner, meno vodiča a druh jazdy sa dajú upraviť priamo v tabuľke",
                       "Účel jízdy, obchodní partner, jméno řidiče a druh jízdy se dají upravit přímo v tabulce",
                       "Purpose, business partner, driver's name and kind of trip can be edited in the table",
                       "Zweck, Geschäftspartner, Fahrername und Fahrtart lassen sich direkt in der Tabelle ändern"}},
    // The grid's columns in the window's order.
    {"col_date", {kSlovakColumnTitles[0], "Datum", "Date", "Datum"}},
    {"col_start", {kSlovakColumnTitles[1], "Odjezd", "Departure", "Abfahrt"}},
    {"col_end", {kSlovakColumnTitles[2], "Příjezd", "Arrival", "Ankunft"}},
    {"col_from", {kSlovakColumnTitles[3], "Odkud", "From", "Von"}},
    {"col_to", {kSlovakColumnTitles[4], "Kam", "To", "Nach"}},
    {"col_purpose", {kSlovakColumnTitles[5], "Účel jízdy", "Purpose", "Zweck der Fahrt"}},
    {"col_km", {kSlovakColumnTitles[6], "km", "km", "km"}},
    {"col_odometer_start", {kSlovakColumnTitles[7], "Tachometr začátek", "Odometer start", "Kilometerstand Beginn"}},
    {"col_odometer_end", {kSlovakColumnTitles[8], "Tachometr konec", "Odometer end", "Kilometerstand Ende"}},
    {"col_driver", {kSlovakColumnTitles[9], "Řidič", "Driver", "Fahrer"}},
    {"col_kind", {kSlovakColumnTitles[10], "Soukromá/služební", "Private/business", "Privat/dienstlich"}},
    {"col_partner", {"Obchodný partner", "Obchodní partner", "Business partner", "Geschäftspartner"}},
    {"col_seq", {"Č.", "Č.", "No.", "Nr."}},
    // What the journal's profile requires but trips lack: "chýba: účel 3, vodič 1".
    {"txt_missing", {"chýba", "chybí", "missing", "fehlt"}},
    {"txt_missing_purpose", {"účel", "účel", "purpose", "Zweck"}},
    {"txt_missing_partner", {"partner", "partner", "partner", "Partner"}},
    {"txt_missing_driver", {"vodič", "řidič", "driver", "Fahrer"}},
    {"txt_missing_odometer", {"stav počítadla", "stav tachometru", "odometer", "Kilometerstand"}},
    {"txt_missing_confirmation", {"potvrdenie návrhu", "potvrzení návrhu", "confirmation of suggestion", "Bestätigung des Vorschlags"}},
    {"txt_missing_mark", {"Chýba údaj, ktorý vyžaduje profil denníka (JournalProfile)",
                          "Chybí údaj, který vyžaduje profil deníku (JournalProfile)",
                          "A value the journal's profile (JournalProfile) requires is missing",
                          "Es fehlt ein Wert, den das Profil des Fahrtenbuchs (JournalProfile) verlangt"}},
    // %1 to %4: all, business, private km, the business share.
    {"txt_totals", {journal::kSlovakTotals, "Celkem: %1 km, služební: %2 km, soukromé: %3 km, podíl služebních: %4 %",
                    "Total: %1 km, business: %2 km, private: %3 km, business share: %4 %",
                    "Gesamt: %1 km, dienstlich: %2 km, privat: %3 km, Anteil dienstlich: %4 %"}},
    {"txt_private", {journal::kSlovakPrivateTrip, "soukromá", "private", "privat"}},
    {"txt_business", {journal::kSlovakBusinessTrip, "služební", "business", "dienstlich"}},
    {"txt_corrected", {journal::kSlovakCorrected, "opraveno", "corrected", "korrigiert"}},
    {"txt_commute", {journal::kSlovakCommuteTrip, "cesta do práce", "commute", "Arbeitsweg"}},
    // %1: how many places, %2: why the first one has no name.
    {"txt_coordinates_only", {journal::kSlovakCoordinatesOnly, "Místa jen se souřadnicemi: %1 (%2).",
                              "Places with coordinates only: %1 (%2).", "Orte nur mit Koordinaten: %1 (%2)."}},
    {"txt_why_offline", {journal::kSlovakWhyOffline, "adresy se nezjišťovaly", "addresses were not looked up",
                         "Adressen wurden nicht abgefragt"}},
    {"txt_why_no_key", {journal::kSlovakWhyNoKey, "není zadán klíč služby", "no service key is set",
                        "kein Dienstschlüssel eingetragen"}},
    // %1: the service's problem.
    {"txt_why_lookup_failed", {journal::kSlovakWhyLookupFailed, "služba nevrátila adresu: %1",
                               "the service gave no address: %1", "der Dienst lieferte keine Adresse: %1"}},
    {"txt_why_bad_position", {journal::kSlovakWhyBadPosition, "zaznamenaná poloha není na Zemi",
                              "the recorded position is not on Earth",
                              "die aufgezeichnete Position liegt nicht auf der Erde"}},
    // %1: the key text of a driver without a name.
    {"txt_unnamed_driver", {journal::kSlovakUnnamedDriver, "řidič %1", "driver %1", "Fahrer %1"}},
    // %1: how many keys have no name; added to the totals.
    {"txt_unnamed_drivers", {journal::kSlovakUnnamedDrivers, "nepojmenovaní řidiči: %1", "unnamed drivers: %1",
                             "unbenannte Fahrer: %1"}},
    // %1: the odometer reading, %2: the value before it.
    {"txt_odometer_set", {journal::kSlovakOdometerSet, "stav tachometru nastaven na %1 (bylo %2)",
                          "odometer set to %1 (was %2)", "Kilometerstand gesetzt auf %1 (vorher %2)"}},
    {"txt_no_trips", {"Vybrané dni neobsahujú žiadnu jazdu.", "Vybrané dny neobsahují žádnou jízdu.",
                      "The selected days hold no trip.", "Die gewählten Tage enthalten keine Fahrt."}},
    {"msg_no_selection", {"Žiadne vybrané jazdy !!!", "Žádné vybrané jízdy !!!", "No tracks selected !!!",
                          "Keine Fahrten ausgewählt !!!"}},
    {"dlg_pdf", {"Dokument PDF (*.pdf)", "Dokument PDF (*.pdf)", "PDF document (*.pdf)", "PDF-Dokument (*.pdf)"}},
    {"dlg_csv", {"Textové hodnoty s oddeľovačom (*.csv)", "Textové hodnoty s oddělovačem (*.csv)",
                 "Character separated values (*.csv)", "Werte mit Trennzeichen (*.csv)"}},
    {"dlg_xlsx", {"Zošit Excel (*.xlsx)", "Sešit Excel (*.xlsx)", "Excel workbook (*.xlsx)",
                  "Excel-Arbeitsmappe (*.xlsx)"}},
    {"msg_reason_missing",
     {"Toto je oprava (zmena už zadaného údaju alebo úprava po uzávierke): zapíšte jej dôvod do poľa „Dôvod opravy“.",
      "Toto je oprava (změna již zadaného údaje nebo úprava po uzávěrce): zapište její důvod do pole „Důvod opravy“.",
      "This is a correction (a change of a value already given, or an edit after the lock): type its reason in the "
      "field \"Reason for a correction\".",
      "Dies ist eine Korrektur (Änderung eines eingetragenen Werts oder nach dem Abschluss): tragen Sie ihren Grund im "
      "Feld „Grund der Korrektur“ ein."}},
    // The check of the ledger's seal: %s the entries and the head hash, or
    // the entry (and the day file) at fault.
    text_row(journal::kSealIntactText, "Historie deníku je neporušená: %s záznamů, otisk %s",
             "The journal history is intact: %s entries, hash %s",
             "Der Fahrtenbuchverlauf ist unversehrt: %s Einträge, Hash %s"),
    text_row(journal::kSealEntryChangedText, "Historie deníku je porušená: záznam %s neodpovídá svému otisku (byl změněn)",
             "The journal history is broken: entry %s does not match its hash (it was changed)",
             "Der Fahrtenbuchverlauf ist verletzt: Eintrag %s passt nicht zu seinem Hash (er wurde geändert)"),
    text_row(journal::kSealLinkBrokenText,
             "Historie deníku je porušená: záznam %s nenavazuje na předchozí (ten byl změněn nebo odstraněn)",
             "The journal history is broken: entry %s does not follow the one before it (that one was changed or removed)",
             "Der Fahrtenbuchverlauf ist verletzt: Eintrag %s schließt nicht an den vorigen an (der wurde geändert oder "
             "entfernt)"),
    text_row(journal::kSealEntryMissingText, "Historie deníku je porušená: záznam %s chybí",
             "The journal history is broken: entry %s is missing",
             "Der Fahrtenbuchverlauf ist verletzt: Eintrag %s fehlt"),
    text_row(journal::kSealDayFileChangedText,
             "Historie deníku je porušená: denní soubor %s se změnil po zápisu jeho jízd (záznam %s)",
             "The journal history is broken: day file %s changed after its trips were recorded (entry %s)",
             "Der Fahrtenbuchverlauf ist verletzt: Tagesdatei %s wurde nach dem Eintragen ihrer Fahrten geändert "
             "(Eintrag %s)"),
    text_row(journal::kSealDayFileMissingText,
             "Historie deníku je porušená: denní soubor %s chybí nebo je kratší než při zápisu jeho jízd (záznam %s)",
             "The journal history is broken: day file %s is missing or shorter than when its trips were recorded "
             "(entry %s)",
             "Der Fahrtenbuchverlauf ist verletzt: Tagesdatei %s fehlt oder ist kürzer als beim Eintragen ihrer Fahrten "
             "(Eintrag %s)"),
    // The ledger's notices: the database's message; the trips numbered late.
    text_row(journal::kLedgerNotSavedText, "Nové jízdy se nezapsaly do historie deníku a nemají pořadová čísla: %s",
             "New trips were not entered in the journal history and have no sequence numbers: %s",
             "Neue Fahrten wurden nicht in den Fahrtenbuchverlauf eingetragen und haben keine laufenden Nummern: %s"),
    text_row(journal::kNumberedLateText,
             "Pořadová čísla přidělená až po jízdách pozdějších dnů (jejich denní soubor přibyl později): %s",
             "Sequence numbers given after trips of later days (their day file came later): %s",
             "Laufende Nummern erst nach Fahrten späterer Tage vergeben (ihre Tagesdatei kam später hinzu): %s"),
    text_row(journal::kNumberedTripText, "č. %s (%s)", "no. %s (%s)", "Nr. %s (%s)"),
    text_row(journal::kListPairText, "%s, %s", "%s, %s", "%s, %s"),
    text_row(journal::kRegroupNoDayFileText, "Na kartě není soubor dne %s", "The card has no day file of %s",
             "Auf der Karte fehlt die Tagesdatei vom %s"),
    text_row(journal::kRegroupNoTripText, "Dne %s nezačíná žádná jízda záznamem č. %s !!!",
             "No trip starts on %s at record no. %s !!!", "Am %s beginnt keine Fahrt mit Datensatz Nr. %s !!!"),
    text_row(journal::kRegroupLastTripText, "Jízda od záznamu č. %s je poslední jízda dne %s: není s čím ji sloučit",
             "The trip from record no. %s is the last trip of %s: there is nothing to merge it with",
             "Die Fahrt ab Datensatz Nr. %s ist die letzte Fahrt vom %s: es gibt nichts, womit sie zusammengelegt werden kann"),
    text_row(journal::kRegroupPrivateDiffersText,
             "Jízdy od záznamů č. %s a %s se liší soukromým přepínačem zařízení: sloučit je nelze",
             "The trips from records no. %s and %s differ in the tracker's private switch: they cannot be merged",
             "Die Fahrten ab Datensatz Nr. %s und %s unterscheiden sich im Privatschalter des Geräts: sie können nicht "
             "zusammengelegt werden"),
    text_row(journal::kRegroupOutsideText, "Záznam č. %s není uvnitř jízdy od záznamu č. %s (její záznamy jsou č. %s až %s)",
             "Record no. %s is not inside the trip from record no. %s (its records are no. %s to %s)",
             "Datensatz Nr. %s liegt nicht in der Fahrt ab Datensatz Nr. %s (ihre Datensätze sind Nr. %s bis %s)"),
    text_row(journal::kRegroupReasonMissingText, "Sloučení nebo rozdělení jízd potřebuje důvod",
             "Merging or splitting trips needs a reason", "Zusammenlegen oder Teilen von Fahrten braucht einen Grund"),
    // The second tab: the vehicle's and the company's data, the purchases.
    {"tab_jazdy", {"Jazdy", "Jízdy", "Trips", "Fahrten"}},
    {"tab_vozidlo", {"Vozidlo a nákupy", "Údaje vozidla a nákupy", "Vehicle and purchases", "Fahrzeug und Einkäufe"}},
    {"lbl_vin", {"VIN:", "VIN:", "VIN:", "FIN:"}},
    {"lbl_znacka", {"Značka:", "Značka:", "Make:", "Marke:"}},
    {"lbl_model", {"Model:", "Model:", "Model:", "Modell:"}},
    {"lbl_firma", {"Firma:", "Firma:", "Company:", "Firma:"}},
    {"lbl_ico", {"IČO:", "IČO:", "Company ID:", "Firmennummer:"}},
    {"btn_udaje", {"Uložiť údaje", "Uložit údaje", "Save the data", "Daten speichern"}},
    {"btn_udaje:hint",
     {"Údaje vozidla sa zapíšu do histórie denníka (zmena zadaného údaju je oprava s dôvodom), údaje firmy do "
      "nastavení; tlačia sa v hlavičke každého výstupu",
      "Údaje vozidla se zapíší do historie deníku (změna zadaného údaje je oprava s důvodem), údaje firmy do "
      "nastavení; tisknou se v záhlaví každého výstupu",
      "The vehicle's data go into the journal history (changing a given value is a correction with a reason), the "
      "company's into the settings; every output prints them in its header",
      "Die Fahrzeugdaten kommen in den Fahrtenbuchverlauf (die Änderung eines Werts ist eine Korrektur mit Grund), "
      "die Firmendaten in die Einstellungen; jede Ausgabe druckt sie im Kopf"}},
    {"lbl_bez_dph", {"Bez DPH:", "Bez DPH:", "Net:", "Netto:"}},
    {"lbl_dph", {"DPH:", "DPH:", "VAT:", "MwSt.:"}},
    {"lbl_popis", {"Popis:", "Popis:", "Text:", "Text:"}},
    {"btn_nakup", {"Pridať nákup", "Přidat nákup", "Add the purchase", "Einkauf hinzufügen"}},
    {"btn_nakup:hint",
     {"Nákup s dátumom, druhom, množstvom a jednotkou, cenou bez DPH a DPH sa zapíše do histórie denníka",
      "Nákup s datem, druhem, množstvím a jednotkou, cenou bez DPH a DPH se zapíše do historie deníku",
      "The purchase with its date, kind, quantity and unit, net price and VAT goes into the journal history",
      "Der Einkauf mit Datum, Art, Menge und Einheit, Nettopreis und MwSt. kommt in den Fahrtenbuchverlauf"}},
    {"txt_fuel", {"palivo", "palivo", "fuel", "Kraftstoff"}},
    {"txt_electricity", {"elektrina", "elektřina", "electricity", "Strom"}},
    {"txt_service", {"servis", "servis", "service", "Service"}},
    {"txt_other", {"iné", "jiné", "other", "Sonstiges"}},
    {"col_p_date", {journal::kPurchaseHeadings[1], "Datum", "Date", "Datum"}},
    {"col_p_kind", {journal::kPurchaseHeadings[2], "Druh", "Kind", "Art"}},
    {"col_p_quantity", {journal::kPurchaseHeadings[3], "Množství", "Quantity", "Menge"}},
    {"col_p_unit", {journal::kPurchaseHeadings[4], "Jednotka", "Unit", "Einheit"}},
    {"col_p_net", {journal::kPurchaseHeadings[5], "Cena bez DPH", "Net price", "Nettopreis"}},
    {"col_p_vat", {journal::kPurchaseHeadings[6], "DPH", "VAT", "MwSt."}},
    {"col_p_text", {journal::kPurchaseHeadings[7], "Popis", "Text", "Text"}},
    {"col_p_corrections", {journal::kPurchaseHeadings[8], "Opravy", "Corrections", "Korrekturen"}},
    {"btn_opravit_nakup", {"Opraviť vybraný nákup", "Opravit vybraný nákup", "Correct the selected purchase",
                           "Gewählten Einkauf korrigieren"}},
    {"btn_opravit_nakup:hint",
     {"Vybraný nákup nahradí údajmi formulára; zapíše sa ako oprava s dôvodom z poľa „Dôvod opravy“",
      "Vybraný nákup nahradí údaji formuláře; zapíše se jako oprava s důvodem z pole „Důvod opravy“",
      "Replaces the selected purchase with the form's values, recorded as a correction with the reason from the field "
      "\"Reason for a correction\"",
      "Ersetzt den gewählten Einkauf durch die Werte des Formulars, eingetragen als Korrektur mit dem Grund aus dem "
      "Feld „Grund der Korrektur“"}},
    // A purchase refused: the value given.
    text_row(store::kPurchaseQuantityText, "Množství nákupu musí být číslo větší než 0, zadáno je %s",
             "The quantity of a purchase must be a number above 0; %s was given",
             "Die Menge eines Einkaufs muss eine Zahl über 0 sein, eingegeben ist %s"),
    text_row(store::kPurchaseNetText, "Cena nákupu bez DPH musí být číslo větší než 0, zadána je %s",
             "The net price of a purchase must be a number above 0; %s was given",
             "Der Nettopreis eines Einkaufs muss eine Zahl über 0 sein, eingegeben ist %s"),
    text_row(store::kPurchaseVatText, "DPH nákupu musí být číslo 0 nebo větší, zadána je %s",
             "The VAT of a purchase must be a number of 0 or more; %s was given",
             "Die MwSt. eines Einkaufs muss eine Zahl von 0 oder mehr sein, eingegeben ist %s"),
    // %1: the file written.
    {"lbl_stav_saved", {"Uložené: %1", "Uloženo: %1", "Saved: %1", "Gespeichert: %1"}},
    // A job of the window cancelled: the journal is not shown, or no file was written.
    {"lbl_stav_read_cancelled", {"Denník sa nenačítal: prerušené používateľom.", "Deník se nenačetl: přerušeno uživatelem.",
                                 "The journal was not read: cancelled by the user.",
                                 "Das Fahrtenbuch wurde nicht gelesen: vom Benutzer abgebrochen."}},
    {"lbl_stav_save_cancelled", {"Neuložené: prerušené používateľom.", "Neuloženo: přerušeno uživatelem.",
                                 "Not saved: cancelled by the user.", "Nicht gespeichert: vom Benutzer abgebrochen."}},
    // The third tab: the journal places.
    {"tab_miesta", {"Miesta", "Místa", "Places", "Orte"}},
    {"tbl_miesta:headings", {"Názov|Druh miesta|Poloha|Polomer (m)|Druh jazdy|Obchodný partner|Účel jazdy",
                             "Název|Druh místa|Poloha|Poloměr (m)|Druh jízdy|Obchodní partner|Účel jízdy",
                             "Name|Kind of place|Position|Radius (m)|Kind of trip|Business partner|Purpose",
                             "Name|Art des Ortes|Position|Radius (m)|Art der Fahrt|Geschäftspartner|Zweck der Fahrt"}},
    {"lbl_caste", {"Častá miesta bez názvu (aspoň 3 začiatky alebo konce jázd obdobia):",
                   "Častá místa bez názvu (aspoň 3 začátky nebo konce jízd období):",
                   "Frequent places without a name (at least 3 trip starts or ends in the period):",
                   "Häufige Orte ohne Namen (mindestens 3 Fahrtbeginne oder -enden im Zeitraum):"}},
    {"tbl_caste:headings", {"Poloha|Návštevy|Navrhovaný názov", "Poloha|Návštěvy|Navrhovaný název",
                            "Position|Visits|Proposed name", "Position|Besuche|Vorgeschlagener Name"}},
    {"lbl_nazov", {"Názov nového miesta:", "Název nového místa:", "Name of the new place:", "Name des neuen Ortes:"}},
    {"lbl_nazov:hint", {"Prázdny: názov podľa jazdy alebo častého miesta", "Prázdný: název podle jízdy nebo častého místa",
                        "Empty: the name the trip or the frequent place gives",
                        "Leer: der Name aus der Fahrt oder dem häufigen Ort"}},
    {"lbl_druh", {"Druh miesta:", "Druh místa:", "Kind of place:", "Art des Ortes:"}},
    {"lbl_polomer", {"Polomer (m):", "Poloměr (m):", "Radius (m):", "Radius (m):"}},
    {"lbl_kategoria", {"Jazda sem je:", "Jízda sem je:", "A trip here is:", "Eine Fahrt hierher ist:"}},
    {"lbl_partner", {"Obchodný partner:", "Obchodní partner:", "Business partner:", "Geschäftspartner:"}},
    {"lbl_ucel", {"Účel jazdy:", "Účel jízdy:", "Purpose:", "Zweck der Fahrt:"}},
    {"btn_zaciatok", {"Pridať začiatok vybranej jazdy", "Přidat začátek vybrané jízdy",
                      "Add the selected trip's start", "Beginn der gewählten Fahrt hinzufügen"}},
    {"btn_koniec", {"Pridať koniec vybranej jazdy", "Přidat konec vybrané jízdy", "Add the selected trip's end",
                    "Ende der gewählten Fahrt hinzufügen"}},
    {"btn_caste", {"Pridať vybrané časté miesto", "Přidat vybrané časté místo", "Add the selected frequent place",
                   "Gewählten häufigen Ort hinzufügen"}},
    {"btn_odstranit", {"Odstrániť vybrané miesto", "Odstranit vybrané místo", "Remove the selected place",
                       "Gewählten Ort entfernen"}},
    {"txt_kind_other", {"iné", "jiné", "other", "sonstiger"}},
    {"txt_kind_home", {"domov", "domov", "home", "Zuhause"}},
    {"txt_kind_work", {"práca", "práce", "work", "Arbeit"}},
    {"txt_no_defaults", {"bez predvolieb", "bez předvoleb", "no defaults", "keine Vorgaben"}},
    // %s: the trip's date and departure, where from, where to.
    {"txt_selected_trip", {"Vybraná jazda: %s, %s - %s", "Vybraná jízda: %s, %s - %s", "Selected trip: %s, %s - %s",
                           "Gewählte Fahrt: %s, %s - %s"}},
    {"txt_no_selected_trip", {"Vybraná jazda: žiadna (vyberte ju v záložke Jazdy)",
                              "Vybraná jízda: žádná (vyberte ji v záložce Jízdy)",
                              "Selected trip: none (select one on the tab Trips)",
                              "Gewählte Fahrt: keine (wählen Sie eine auf dem Reiter Fahrten)"}},
    {"msg_place_name", {"Zadajte názov miesta.", "Zadejte název místa.", "Enter the place's name.",
                        "Geben Sie den Namen des Ortes ein."}},
    // %s: the name.
    {"msg_place_exists", {"Miesto \"%s\" už existuje.", "Místo \"%s\" už existuje.", "The place \"%s\" exists already.",
                          "Der Ort \"%s\" existiert bereits."}},
};

}  // namespace

// The span's length comes from kRows itself, so adding or removing a row needs no other change in
// this file. kRows has static storage, so the span never dangles.
std::span<const CaptionRow> frm_dennik() { return kRows; }

}  // namespace tripdesk::app::translations
