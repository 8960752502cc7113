#pragma once
// The journal window's tab "Miesta": the user's journal places (name, kind,
// position, radius, defaults), a place added from the selected trip's start
// or end with one click or from the frequent places no journal place covers
// yet, and a place removed. The form above the buttons gives the new
// place's name (empty: the trip end's own text), kind and defaults. Every
// change goes into the database at once, and the journal window reads its
// journal again: names and suggestions follow the places.
#include "journal/journal.h"
#include "journal/offered_places.h"
#include "store/database.h"
#include "store/journal_places.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tripdesk::ui {
class Shell;
}

class JournalPlacesTab : public QWidget {
    Q_OBJECT

public:
    // What the tab needs of the journal window.
    struct Window {
        // The database while its entries can be read and changes are saved; else null.
        std::function<tripdesk::store::Database*()> database;
        // The trip selected in the journal's grid; none without one.
        std::function<const tripdesk::journal::JournalTrip*()> selected_trip;
        // After a change: the window reads its journal again.
        std::function<void()> places_changed;
    };

    JournalPlacesTab(tripdesk::ui::Shell& shell, Window window, QWidget* parent);

    // Shows the database's places and the journal's frequent unnamed places.
    void show_journal(const tripdesk::journal::Journal& journal);
    // The selected trip's description, after the grid's selection moved.
    void show_selected_trip();
    // Combo box entries and texts in the language (1-4); captions come from the window's table.
    void lng_Reload(int language_number);

    void btn_zaciatokClick();  // the selected trip's start as a place
    void btn_koniecClick();    // its end
    void btn_casteClick();     // the selected frequent place
    void btn_odstranitClick();

    const std::vector<tripdesk::store::JournalPlace>& places() const { return places_; }
    const std::vector<tripdesk::journal::OfferedPlace>& offered() const { return offered_; }

    QTableWidget* tbl_miesta = nullptr;  // the journal places
    QLabel* lbl_caste = nullptr;
    QTableWidget* tbl_caste = nullptr;   // the frequent places offered
    QLabel* lbl_jazda = nullptr;         // the selected trip
    QLabel* lbl_nazov = nullptr;
    QLineEdit* edt_nazov = nullptr;
    QLabel* lbl_druh = nullptr;
    QComboBox* cmb_druh = nullptr;       // home, work, other
    QLabel* lbl_polomer = nullptr;
    QSpinBox* spn_polomer = nullptr;     // metres
    QLabel* lbl_kategoria = nullptr;
    QComboBox* cmb_kategoria = nullptr;  // none, business, private, commute
    QLabel* lbl_partner = nullptr;
    QLineEdit* edt_partner = nullptr;
    QLabel* lbl_ucel = nullptr;
    QLineEdit* edt_ucel = nullptr;
    QPushButton* btn_zaciatok = nullptr;
    QPushButton* btn_koniec = nullptr;
    QPushButton* btn_caste = nullptr;
    QPushButton* btn_odstranit = nullptr;

private:
    // A place at `at` from the form; `text` names it when the form's name is empty.
    void add_place(const tripdesk::GroundPosition& at, const std::string& text);
    void fill_places();
    void fill_offered();
    void warn(const QString& text);

    tripdesk::ui::Shell& shell_;
    Window window_;
    std::vector<tripdesk::store::JournalPlace> places_;
    std::vector<tripdesk::journal::OfferedPlace> offered_;
};
