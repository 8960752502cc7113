/*
 * Adapts the main window to the Shell interface: each override forwards to the Tfrm_main reference
 * given at construction. The shell holds that reference and nothing else, so the main window must
 * outlive it.
 */
#pragma once
// The main window as the shell of the secondary windows and menu handlers
// (ui/shell.h): a QObject the main window owns, answering from it.
#include "ui/shell.h"

class Tfrm_main;

class MainShell final : public tripdesk::ui::Shell {
    Q_OBJECT

public:
    // Only the reference is kept, and nothing is read from the window here.
    explicit MainShell(Tfrm_main& main) : main_(main) {}

    tripdesk::app::Settings& settings() const override;
    const tripdesk::app::IniFile& settings_ini() const override;
    const std::shared_ptr<tripdesk::app::SecretStore>& secrets() const override;
    const std::string& data_folder() const override;
    const std::string& program_folder() const override;
    const std::string& user_home() const override;
    tripdesk::ui::Desktop& desktop() const override;
    int active_language() const override;
    void activate_language(int language_number) override;
    const std::string& current_drive() const override;
    QString vehicle_label() const override;
    std::vector<tripdesk::ui::SelectedDay> selected_days() const override;
    std::string VratNazovVyb(bool with_vehicle) const override;
    void rescan() override;
    void open_card_day(const std::string& folder, const tripdesk::CalendarDate& day) override;
    void centre_map(double lat, double lon) override;
    // Each call makes a new reporter that the caller owns. The grid argument decides whether the
    // grid is hidden while progress shows.
    std::unique_ptr<tripdesk::Progress> progress(tripdesk::ui::GridDuringProgress grid) override;
    QWidget* main_window() const override;
    QWidget* form(const QString& class_name) const override;
    void UkazOknoCenter(QWidget* window) override;

private:
    // Not owned: every query answers from this window's current state.
    Tfrm_main& main_;
};
