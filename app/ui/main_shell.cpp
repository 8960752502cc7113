/*
 * MainShell serves the Shell interface by forwarding each call to the Tfrm_main it was built with,
 * and it keeps no state of its own. A few calls do some translating first. The selected rows are
 * paired with the grid's row data. A calendar date becomes a QDate for the card view. Map centring
 * does nothing until the map pane exists. A progress reporter is bound to the main window, and
 * that reporter hides the progress panel when it is destroyed.
 */
#include "app/ui/main_shell.h"

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"
#include "app/ui/map_pane_dock.h"
#include "map/ui/map_pane.h"

using tripdesk::ui::SelectedDay;

tripdesk::app::Settings& MainShell::settings() const { return main_.settings(); }
const tripdesk::app::IniFile& MainShell::settings_ini() const { return main_.settings_ini(); }
const std::shared_ptr<tripdesk::app::SecretStore>& MainShell::secrets() const { return main_.secrets(); }
const std::string& MainShell::data_folder() const { return main_.data_folder(); }
const std::string& MainShell::program_folder() const { return main_.program_folder(); }
const std::string& MainShell::user_home() const { return main_.user_home(); }
tripdesk::ui::Desktop& MainShell::desktop() const { return main_.desktop(); }
int MainShell::active_language() const { return main_.active_language(); }
void MainShell::activate_language(int language_number) { main_.activate_language(language_number); }
const std::string& MainShell::current_drive() const { return main_.current_drive(); }
QString MainShell::vehicle_label() const { return main_.vehicle_label(); }

// The grid's rows as the scan listed them, taken from the grid once.
std::vector<SelectedDay> MainShell::selected_days() const {
    // The rows are read from the grid once, and each selected row number indexes them directly.
    // Every selected row therefore must be below rows.size().
    const std::vector<tripdesk::app::GridRow> rows = tripdesk::ui::grid_rows(main_);
    std::vector<SelectedDay> days;
    for (const Tfrm_main::SelectedRow& selected : main_.selected_rows())
        days.push_back({selected.row, rows[static_cast<size_t>(selected.row)]});
    return days;
}

std::string MainShell::VratNazovVyb(bool with_vehicle) const { return main_.VratNazovVyb(with_vehicle); }
void MainShell::rescan() { main_.rescan(); }

void MainShell::open_card_day(const std::string& folder, const tripdesk::CalendarDate& day) {
    // The date's year, month and day are narrowed to the ints QDate takes; month and day pass
    // through unsigned on the way.
    tripdesk::ui::open_card_at_day(
        main_, folder,
        QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
              static_cast<int>(static_cast<unsigned>(day.day()))));
}

void MainShell::centre_map(double lat, double lon) {
    // map_pane is null before attach_map_pane, so calls made before the pane is attached are
    // ignored.
    if (MapPane* pane = tripdesk::ui::map_pane(main_)) pane->centre_on(lat, lon);
}

std::unique_ptr<tripdesk::Progress> MainShell::progress(tripdesk::ui::GridDuringProgress grid) {
    // The caller owns the reporter. Destroying it hides the progress panel and, in the hidden
    // mode, shows the grid again, so its lifetime bounds the progress display.
    return std::make_unique<MainProgress>(main_, grid);
}

QWidget* MainShell::main_window() const { return &main_; }
QWidget* MainShell::form(const QString& class_name) const { return main_.form(class_name); }
void MainShell::UkazOknoCenter(QWidget* window) { main_.UkazOknoCenter(window); }
