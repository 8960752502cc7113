#pragma once
// A small shell (ui/shell.h) for testing a subsystem's windows and menu
// handlers without a main window: the test sets what the shell answers
// (settings, folders, selected days, names) and reads back what the windows
// asked of it (progress reports and the grid wanted during them, windows
// shown centred, rescans). Dialogs and boxes go to a scripted desktop.
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "common/ground_distance.h"
#include "support/recording_progress.h"
#include "support/scripted_desktop.h"
#include "ui/shell.h"

namespace tripdesk::testing {

class FakeShell final : public ui::Shell {
public:
    // folder: data, program and home folder at once, with a trailing "/".
    explicit FakeShell(const std::string& folder)
        : live_settings(app::default_settings(folder)), data(folder), program(folder), home(folder) {}

    // --- what the shell answers -----------------------------------------
    mutable app::Settings live_settings;
    app::IniFile ini;
    std::shared_ptr<app::SecretStore> secret_store;
    std::string data, program, home;
    ScriptedDesktop scripted;
    int language = app::kSlovak;
    std::string drive;  // the card folder, with a trailing "/"
    QString vehicle;
    std::vector<ui::SelectedDay> days;
    std::string name_with_vehicle, name_without_vehicle;
    QWidget main;  // the parent of message boxes
    std::map<QString, QWidget*> windows;

    // --- what the windows asked -----------------------------------------
    RecordingProgress reported;                        // every reporter's reports, in order
    std::vector<ui::GridDuringProgress> progress_grids;  // one per reporter asked for
    std::vector<QWidget*> centred;
    int rescans = 0;
    struct CardDayShown {
        std::string folder;
        CalendarDate day;
    };
    std::vector<CardDayShown> card_days_shown;
    std::vector<GroundPosition> map_centres;

    app::Settings& settings() const override { return live_settings; }
    const app::IniFile& settings_ini() const override { return ini; }
    const std::shared_ptr<app::SecretStore>& secrets() const override { return secret_store; }
    const std::string& data_folder() const override { return data; }
    const std::string& program_folder() const override { return program; }
    const std::string& user_home() const override { return home; }
    ui::Desktop& desktop() const override { return const_cast<ScriptedDesktop&>(scripted); }
    int active_language() const override { return language; }
    void activate_language(int language_number) override {
        language = language_number;
        emit language_changed(language);
    }
    const std::string& current_drive() const override { return drive; }
    QString vehicle_label() const override { return vehicle; }
    std::vector<ui::SelectedDay> selected_days() const override { return days; }
    std::string VratNazovVyb(bool with_vehicle) const override {
        if (days.empty()) return {};
        return with_vehicle ? name_with_vehicle : name_without_vehicle;
    }
    void rescan() override { ++rescans; }
    void open_card_day(const std::string& folder, const CalendarDate& day) override {
        card_days_shown.push_back({folder, day});
    }
    void centre_map(double lat, double lon) override { map_centres.push_back({lat, lon}); }
    std::unique_ptr<Progress> progress(ui::GridDuringProgress grid) override {
        progress_grids.push_back(grid);
        return std::make_unique<Forwarding>(reported);
    }
    QWidget* main_window() const override { return const_cast<QWidget*>(&main); }
    QWidget* form(const QString& class_name) const override {
        const auto it = windows.find(class_name);
        return it == windows.end() ? nullptr : it->second;
    }
    void UkazOknoCenter(QWidget* window) override {
        centred.push_back(window);
        window->show();
    }

private:
    // A reporter that keeps its reports in the shell's record.
    class Forwarding final : public Progress {
    public:
        explicit Forwarding(RecordingProgress& to) : to_(to) {}
        void title(const Text& text) override { to_.title(text); }
        void maximum(int max) override { to_.maximum(max); }
        void position(int pos) override { to_.position(pos); }
        void step() override { to_.step(); }
        void status(const Text& text) override { to_.status(text); }
        void pump() override { to_.pump(); }
        void pause(int ms) override { to_.pause(ms); }

    private:
        RecordingProgress& to_;
    };
};

}  // namespace tripdesk::testing
