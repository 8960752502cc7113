#pragma once
// "Denník jázd": the trips of the main window's selection, one row each,
// with their sequence numbers, places, driver, purpose, business partner and
// odometer; cells that the journal's profile requires but the trip lacks are
// marked. The purpose, the partner, the kind of trip (the box flips private
// and business, its list gives the commute too) and the drivers' names are
// edited in the grid, an odometer reading below it; every edit goes into the
// journal's ledger at once. A correction (a change of a given value, or any
// edit after the lock days) needs the reason typed in edt_dovod and is
// refused without one; so are merging the selected trip with the next of
// its day and splitting it at a record. Values the rules suggest for a trip the user has not
// answered for are shown in grey italics with the rule as their tooltip
// until the user confirms them (btn_navrhy) or types over them. The ledger's seal is
// checked on request. A second
// tab edits the vehicle's and the company's data and lists, adds and
// corrects the period's purchases; a third, "Miesta", keeps the user's journal places.
// Choosing a trip centres the main window's map on its departure. The
// journal is saved as PDF (with a map of each day when chk_mapy is ticked),
// CSV or XLSX into OutputDirJournal.
#include "journal/journal.h"
#include "journal/journal_cells.h"
#include "journal/journal_setup.h"
#include "journal/trip_suggestion.h"
#include "journal/journal_verify.h"
#include "journal/trip_regrouping.h"
#include "journal/ui/dennik_texts.h"
#include "store/store.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class CategoryDelegate;
class QTabWidget;
class VehicleTab;
class QDateEdit;
class QLineEdit;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class JournalPlacesTab;

namespace tripdesk::ui {
class Shell;
}

class Tfrm_dennik : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_dennik(tripdesk::ui::Shell& shell);
    ~Tfrm_dennik() override;

    // Reads the journal of the main window's selected days (the window's
    // own period starts as that selection); false, after saying why, when
    // there is nothing to show. When the stored entries cannot be read (the
    // database locked by another program, unreadable) the window shows why
    // and no journal, and offers to try again.
    bool load();

    void str_gridCellChanged(int row, int column);
    void str_gridChosen(int row);  // centres the main window's map on the trip's departure
    void btn_tachClick();
    void btn_pdfClick();
    void btn_csvClick();
    void btn_xlsxClick();
    void btn_overClick();  // checks the ledger's seal for the period's day files
    void btn_udajeClick();  // stores the vehicle's and the company's data
    void btn_nakupClick();  // adds the purchase of the form
    // Replaces the purchase chosen in the list with the form's values: a
    // correction with the reason typed in edt_dovod.
    void btn_opravit_nakupClick();
    // Enters the suggested values of the selected trips (without a
    // selection, of every trip shown) in the ledger, in one transaction.
    void btn_navrhyClick();
    void btn_zlucitClick();    // merges the selected trip with the next trip of its day file
    void btn_rozdelitClick();  // splits the selected trip at the record of spn_zaznam
    void btn_zatvorClick();
    void btn_obdobieClick();  // the journal of the period dte_od to dte_do
    void btn_znovaClick();    // opens the database again after it could not be read
    void btn_potvrdClick();   // acknowledges the database's recoveries
    // Captions, headings and every shown text in the language (1-4).
    void lng_Reload(int language_number);

    const tripdesk::journal::Journal& journal() const { return journal_; }

    QLabel* lbl_nadpis = nullptr;    // vehicle and period
    QLabel* lbl_obdobie = nullptr;
    QDateEdit* dte_od = nullptr;  // the window's own period, across years if need be
    QDateEdit* dte_do = nullptr;
    QPushButton* btn_obdobie = nullptr;
    QTabWidget* tab_dennik = nullptr;  // the trips; the vehicle and its purchases; the journal places
    VehicleTab* tab_vozidlo = nullptr;
    JournalPlacesTab* tab_miesta = nullptr;
    QLabel* lbl_ziadne = nullptr;    // the selected days hold no trip
    QTableWidget* str_grid = nullptr;
    QLabel* lbl_spolu = nullptr;     // totals
    QLabel* lbl_navrhy = nullptr;    // how many trips show suggested values, or why none could be made
    QPushButton* btn_navrhy = nullptr;
    QLabel* lbl_miesta = nullptr;    // places shown as coordinates, and why
    QLabel* lbl_databaza = nullptr;  // what opening the database found
    QPushButton* btn_znova = nullptr;   // shown while the stored entries cannot be read
    QPushButton* btn_potvrd = nullptr;  // shown while a recovery is not acknowledged
    QLabel* lbl_tach = nullptr;
    QDateEdit* dte_tach = nullptr;       // the odometer reading's date
    QDoubleSpinBox* edt_tach = nullptr;  // its kilometres
    QPushButton* btn_tach = nullptr;
    QPushButton* btn_pdf = nullptr;
    QCheckBox* chk_mapy = nullptr;  // the PDF with a map of each day
    QPushButton* btn_csv = nullptr;
    QPushButton* btn_xlsx = nullptr;
    QLabel* lbl_dovod = nullptr;
    QLineEdit* edt_dovod = nullptr;  // the reason of the corrections made next, on any tab
    QPushButton* btn_over = nullptr;
    QLabel* lbl_pecat = nullptr;  // what the last check of the seal found
    QPushButton* btn_zlucit = nullptr;
    QLabel* lbl_zaznam = nullptr;
    QSpinBox* spn_zaznam = nullptr;  // the counted record of the selected trip's day file the split starts at
    QLabel* lbl_zaznam_cas = nullptr;  // that record and the local time the new trip would depart at
    QPushButton* btn_rozdelit = nullptr;
    QPushButton* btn_zatvor = nullptr;
    QLabel* lbl_stav = nullptr;  // the file saved last

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class StoreOpening { kept, anew };
    bool read_journal(StoreOpening opening = StoreOpening::kept);
    void fill_grid();
    void fill_row(int row, const tripdesk::ui::DennikTexts& texts);
    void fit_columns();
    void fit_column(int column);
    void fit_width();
    void show_totals_and_notices();
    void read_suggestions();
    void show_suggestions();
    // The database for a change: open, its entries read and changes saved; else null.
    tripdesk::store::Database* changeable_database();
    // Writes the file on the shell's job runner; `write` returns the notes of
    // what could not be done fully (tiles the maps could not get).
    void save(const std::string& extension, const std::string& filter,
              std::vector<tripdesk::Text> (*write)(const Tfrm_dennik&, const std::string&, tripdesk::Progress&));
    // Runs an edit of the ledger; false, after saying why, when it was refused.
    bool edit(const std::function<void()>& change);
    tripdesk::journal::EditRules edit_rules() const;
    std::string reason() const;
    tripdesk::store::EditNote edit_note() const;
    void show_seal();
    // The merge and split of the selected trip: enabled with a trip, the
    // split's records those of the trip after its first.
    void show_regrouping();
    // The record spn_zaznam holds with the departure a split there gives;
    // the split is enabled only at a record it accepts.
    void show_split_choice(const tripdesk::ui::DennikTexts& texts);
    // Asks `question` (filled with the trip and the reason) and runs
    // `change` on the selected trip's day file with the reason typed; the
    // journal is read again. `done` (filled with the trip) goes to lbl_stav.
    void regroup(const std::string& question, const std::vector<std::string>& values,
                 const std::function<void(const tripdesk::journal::RegroupDay&, const std::string&)>& change,
                 const std::string& done);
    void fill_vehicle_tab();
    // The purchase the vehicle tab's form holds; the chosen purchase into the form.
    tripdesk::store::Purchase form_purchase() const;
    void purchase_chosen(int row);
    // Reads the period's purchases again after a change, with the ledger's new head.
    void purchases_changed();

    tripdesk::ui::Shell& shell_;
    std::unique_ptr<tripdesk::store::Store> store_;  // open while the window shows a journal
    tripdesk::journal::JournalSelection selection_;
    tripdesk::journal::Journal journal_;
    // Why the stored entries cannot be read (in the screen's language when
    // shown); empty while they can.
    tripdesk::store::StoreCondition unread_;
    // What the rules suggest for a trip the user has not answered for, less
    // the values the user has typed over since: a partner or purpose
    // emptied here is the user's, and so is the category once `category`
    // is false.
    struct ShownSuggestion {
        tripdesk::journal::TripSuggestion suggestion;
        bool category = true;
    };
    std::vector<std::optional<ShownSuggestion>> suggestions_;  // by trip row
    ShownSuggestion* suggestion_of(int row);  // none when the row shows no suggested value
    std::optional<tripdesk::Text> suggestions_failed_;           // why the rules could not run
    CategoryDelegate* category_delegate_ = nullptr;  // the kind column's list of categories
    std::optional<tripdesk::journal::JournalSeal> seal_;  // the last check, for this period
    // The records the selected trip can be split at, read from its day file
    // when the trip is chosen; `split_choices_of_` names the trip (its day
    // file and first record), none until read or after the journal changed.
    std::vector<tripdesk::journal::SplitChoice> split_choices_;
    std::optional<std::pair<tripdesk::CalendarDate, int>> split_choices_of_;
    std::function<QString()> split_choices_failed_;  // why they could not be read, in the screen's language
    std::string file_name_;  // the proposed file name without its extension
    bool filling_ = false;   // the grid is being filled: no cell change is an edit
    // The user cancelled the last reading: the window shows no journal until
    // one is read whole.
    bool read_cancelled_ = false;
    // A whole journal is shown: its entries could be read and its reading ran to the end.
    bool journal_shown() const;
};

namespace tripdesk::ui {
// The menu item: the journal of the selection in its window.
void men_dennikClick(tripdesk::ui::Shell& shell);
}  // namespace tripdesk::ui
