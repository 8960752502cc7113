#pragma once
// "Vozový park": every card image of the data folder (and the card shown in
// the main window) over a period, as the fleet overview gives it: a table of
// the vehicles by month with a chart of their business, private and commute
// kilometres, a table of the drivers by month and one of the exceptions. A
// double click on an exception shows that vehicle's card on that day in the
// main window; choosing one centres the main window's map on its place. The
// overview is saved as PDF, CSV or XLSX into OutputDirFleet. Reading the day
// files (and refreshing the database's index of them) runs on the shell's
// job runner with the main window's progress panel.
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "fleet/fleet_cards.h"
#include "fleet/fleet_report.h"

class FleetChart;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tripdesk::ui {
class Shell;
}

class Tfrm_vozpark : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_vozpark(tripdesk::ui::Shell& shell);

    // Reads the overview of the period the window starts with (the months of
    // the main window's selection, else the month before today's); false,
    // after saying why, when there is nothing to show.
    bool load();

    void btn_obdobieClick();  // the overview of dte_od to dte_do
    void btn_pdfClick();
    void btn_csvClick();
    void btn_xlsxClick();
    void btn_zatvorClick();
    // The exception of a row of str_vynimky: chosen centres the map, a double
    // click shows its card day.
    void str_vynimkyChosen(int row);
    void str_vynimkyDblClick(int row);
    // Captions, headings and every shown text in the language (1-4).
    void lng_Reload(int language_number);

    const tripdesk::fleet::FleetReport& report() const { return report_; }

    QLabel* lbl_obdobie = nullptr;
    QDateEdit* dte_od = nullptr;
    QDateEdit* dte_do = nullptr;
    QPushButton* btn_obdobie = nullptr;
    QTabWidget* tab_karty = nullptr;
    QTableWidget* str_vozidla = nullptr;
    FleetChart* grf_km = nullptr;
    QTableWidget* str_vodici = nullptr;
    QTableWidget* str_vynimky = nullptr;
    QLabel* lbl_poznamka = nullptr;  // an index that could not be saved
    QPushButton* btn_pdf = nullptr;
    QPushButton* btn_csv = nullptr;
    QPushButton* btn_xlsx = nullptr;
    QLabel* lbl_stav = nullptr;  // the file saved last
    QPushButton* btn_zatvor = nullptr;

protected:
    // A table resized (the window, or its tab shown) fits its columns again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool read_report();
    void fill_tables();
    // The period controls show the period of the overview shown.
    void show_period();
    void fit_columns(QTableWidget* grid, const std::vector<int>& content_widths) const;
    void save(const char* extension, const char* filter_id,
              void (*write)(const Tfrm_vozpark&, const std::string&));
    QString text(const char* id) const;

    tripdesk::ui::Shell& shell_;
    std::vector<tripdesk::fleet::FleetCard> cards_;
    tripdesk::fleet::FleetReport report_;
    bool shown_ = false;  // a report was read
    // Each table's columns as wide as their contents (str_vozidla, str_vodici,
    // str_vynimky), measured once a fill: a year's exceptions are many rows.
    std::array<std::vector<int>, 3> content_widths_;
};

namespace tripdesk::ui {
// Jazdy -> "Vozový park ...": the window over the data folder's card images.
void men_vozparkClick(tripdesk::ui::Shell& shell);
}  // namespace tripdesk::ui
