#pragma once
// The main window: menu, left panel (calendar, drive list, volume labels),
// right panel (trip grid, progress panel, totals, count line, speed-chart
// strip), status bar, and the program's shell duties: creating every
// secondary window, reading the settings at the first show, writing them at
// exit, languages, and showing secondary windows centred over it.
//
// Secondary windows and the subsystems' menu handlers reach the main window
// only through its shell (shell(), ui/shell.h, implemented by
// app/ui/main_shell.h), which also carries the signals settings_loaded,
// settings_saving and language_changed. The main window's own files
// (app/ui/) use this class directly:
//   - settings(), settings_ini(), secrets(), the folders;
//   - current_drive(), vehicle_label(), selected_rows(), VratNazovVyb();
//   - MainProgress: the progress panel and status panel 2 as a tripdesk::Progress;
//   - form<Tfrm_x>() / form("Tfrm_x"): the other windows; UkazOknoCenter();
//   - rescan(): scan the current drive again (after deleting or a note save).
//
// The main menu's items and their handlers are listed in
// app/ui/main_menu_table.cpp, the secondary windows created at start in
// app/ui/window_table.cpp. The card on screen (drive list, scan, grid,
// calendar) lives in its own files (app/ui/card_view.h); the main window
// calls it directly.
//
// Dialogs, message boxes, other programs, the clock and the volumes are
// reached through desktop(), given at construction (ui/desktop.h).
#include <QDate>
#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/languages.h"
#include "common/progress.h"
#include "settings/secret_store.h"
#include "settings/settings.h"
#include "ui/shell.h"

class MainShell;

class QAction;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

// Where the main window finds its files.
struct MainWindowFolders {
    // Data folder (settings file, card images), with a trailing "/".
    std::string data_folder;
    // Folder of the executable, with a trailing "/"; the program's own files
    // (changeslog.txt, converter, _firmware) are found from it (common/installed_files.h).
    std::string program_folder;
    // The settings file; empty: MARVEK7_tripdesk.ini in the data folder.
    std::string settings_path;
    // The user's home folder, for the default output folders.
    std::string user_home;
};

class Tfrm_main : public QMainWindow {
    Q_OBJECT

public:
    Tfrm_main(MainWindowFolders folders, tripdesk::ui::Desktop& desktop, QWidget* parent = nullptr);
    ~Tfrm_main() override;

    // Creates the secondary windows of app/ui/window_table.cpp in their
    // order, hidden.
    void create_secondary_windows();

    tripdesk::ui::Desktop& desktop() const { return desktop_; }
    // What the secondary windows and menu handlers reach of this window; it
    // emits the signals settings_loaded, settings_saving and language_changed.
    tripdesk::ui::Shell& shell() const;

    // The first show reads the settings before the window appears.
    void setVisible(bool visible) override;

    // --- settings -------------------------------------------------------
    tripdesk::app::Settings& settings() { return settings_; }
    const tripdesk::app::Settings& settings() const { return settings_; }
    // The settings file as read at start (catalogue sections).
    const tripdesk::app::IniFile& settings_ini() const { return settings_ini_; }
    const std::string& settings_path() const { return settings_path_; }
    // The secret store of the settings file (the desktop's, else the file),
    // chosen when the settings are read; it keeps the SMTP password between
    // runs and the mail sign-in's refresh token.
    const std::shared_ptr<tripdesk::app::SecretStore>& secrets() const { return secrets_; }
    const std::string& data_folder() const { return folders_.data_folder; }
    const std::string& program_folder() const { return folders_.program_folder; }
    const std::string& user_home() const { return folders_.user_home; }

    // --- language -------------------------------------------------------
    int active_language() const { return language_; }
    // The string slots of the active language (filled by lng_ReloadStrings).
    const tripdesk::app::LanguageStrings& strings() const { return strings_; }
    QString string(tripdesk::app::StringSlot slot) const;
    // The text `id` of a window's table (app/languages.h) in the active
    // language: message boxes, questions, status texts of that window.
    QString text(const char* window_class, const char* id) const;
    // A text the logic built (a progress title, a status text, a message),
    // in the active language as the main window's table has it.
    QString program_text(const tripdesk::Text& text) const;
    // Makes a language number (1-4) active: re-labels every window, reloads the string slots, lays out the grid columns, refills
    // the drive list, emits language_changed.
    void activate_language(int language_number);
    void lng_ReloadStrings();

    // --- the card -------------------------------------------------------
    // The scanned folder with a trailing "/"; empty before a scan or after a
    // failed one.
    const std::string& current_drive() const { return current_drive_; }
    void set_current_drive(const std::string& folder) { current_drive_ = folder; }
    // The open card image's folder (empty when none) and its name ("NONE").
    const std::string& image_folder() const { return image_folder_; }
    void set_image_folder(const std::string& folder) { image_folder_ = folder; }
    QString image_name() const;
    // The vehicle: the volume label text (vyp_inf00).
    QString vehicle_label() const;
    // Opens a folder as the card image and scans it.
    void open_card_image(const std::string& folder);
    // The folder to open as the card image once the window is first shown
    // (the command line's CARD_FOLDER); without one the card open at the
    // last exit is opened again.
    void open_at_start(const std::string& folder) { card_at_start_ = folder; }
    // Scans the current drive again.
    void rescan();

    struct SelectedRow {
        int row;                // absolute data-row index, 0 = first day
        std::string file_name;  // grid column 1, such as "150309.GPS"
    };
    // The selected rows from top to bottom that list a day file.
    std::vector<SelectedRow> selected_rows() const;
    // The name of the selection: "od 01-03-09 do 15-03-09" / "15-03-09", or
    // with the vehicle "BA-123AB_(01-03-09_15-03-09)" / "BA-123AB_(15-03-09)".
    // Empty when no row is selected.
    std::string VratNazovVyb(bool with_vehicle) const;

    // --- windows --------------------------------------------------------
    QWidget* form(const QString& class_name) const;
    template <class W>
    W* form() const {
        for (QWidget* w : secondary_windows_) {
            if (auto* typed = dynamic_cast<W*>(w)) return typed;
        }
        return nullptr;
    }
    // Disables the main window and shows the window centred over it, without
    // waiting; the main window is enabled again when the window closes.
    void UkazOknoCenter(QWidget* window);

    // --- status bar and progress panel ----------------------------------
    // Status panel 2: a text as it stands (data, a system message), or one
    // built by `text` again after each language change.
    void set_status(const QString& text);
    void show_status(std::function<QString()> text);
    QString status_text(int panel) const;
    // Shows the progress panel with a title, centred over the grid
    // (UkazLoadNadpis); MainProgress does this for you.
    void UkazLoadNadpis(const QString& title);
    void hide_progress_panel();
    void pause_for_readability(int ms);

    // Grid columns and headings for the current width and language.
    void DesignCols();
    // The version text "01.07.84" shown in the title and the about window.
    static QString version_text();

    // Controls, for the card behaviour and tests.
    QCalendarWidget* cal_month = nullptr;
    QCheckBox* chk_aktmes = nullptr;
    QToolButton* img_drvico = nullptr;
    QListWidget* lst_drvzozn = nullptr;
    QListWidget* lst_temp = nullptr;  // hidden: the clock's copy of the drive list
    std::array<QLabel*, 5> vyp_inf{};   // volume values vyp_inf00..04
    QLabel* img_grda = nullptr;
    QLabel* lbl_nadpis = nullptr;
    QTableWidget* str_grid = nullptr;
    QFrame* pnl_loads = nullptr;
    QLabel* lbl_stav0 = nullptr;
    QLabel* lbl_stav1 = nullptr;
    QProgressBar* prg_stav = nullptr;
    QPushButton* btn_prerus = nullptr;  // cancels the running job
    QLabel* lbl_prejd0 = nullptr;  // total distance
    QLabel* lbl_prejd1 = nullptr;  // selected distance
    QLabel* lbl_prejd2 = nullptr;  // private distance
    QLabel* lbl_pocjaz = nullptr;
    QFrame* shp_ram04 = nullptr;
    QFrame* shp_ram03 = nullptr;
    QLabel* img_tgrf = nullptr;  // speed-chart strip
    QTimer* tmr_hodiny = nullptr;
    QAction* menu_item(const QString& name) const;
    // The calendar's selected range (CalenSelDate .. CalenEndDate).
    QDate calendar_first() const;
    QDate calendar_last() const;
    void set_calendar_range(const QDate& first, const QDate& last);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_menu();
    void build_left_panel(QWidget* panel);
    void build_right_panel(QWidget* panel);
    void FormShow();
    void first_show();
    void read_settings_into_windows();
    void paint_gradient();
    void lay_out_bottom_strip();
    void tmr_hodinyTimer();
    void show_clock();
    void on_calendar_clicked(const QDate& date);
    void highlight_calendar_range();
    void destroy_secondary_windows();
    // While a job runs: the Cancel button on the progress panel, and nothing
    // else that starts work (menus and their keys, drive list, calendar, grid).
    void on_job_running(bool running);

    MainWindowFolders folders_;
    tripdesk::ui::Desktop& desktop_;
    std::unique_ptr<MainShell> shell_;
    std::string settings_path_;
    tripdesk::app::Settings settings_;
    tripdesk::app::IniFile settings_ini_;
    std::shared_ptr<tripdesk::app::SecretStore> secrets_;
    bool secrets_read_ = false;  // the SMTP password was looked up in the store at the first show
    int language_ = tripdesk::app::kSlovak;
    tripdesk::app::LanguageStrings strings_;
    std::string current_drive_;
    std::string image_folder_;
    std::string card_at_start_;
    std::vector<QWidget*> secondary_windows_;  // in creation order
    std::map<QString, QAction*> menu_items_;
    std::array<QLabel*, 3> status_panels_{};
    std::function<QString()> status_builder_;  // builds status panel 2's text in the active language
    QWidget* right_panel_ = nullptr;
    QWidget* left_panel_ = nullptr;
    QWidget* bottom_strip_ = nullptr;
    QWidget* totals_panel_ = nullptr;
    QDate range_first_;
    QDate range_last_;
    bool shown_once_ = false;
    bool closing_ = false;
    bool close_after_job_ = false;         // the user closed the window while a job ran
    bool escape_forwarded_ = false;        // a secondary window is offered Escape before it closes
    std::map<QAction*, bool> enabled_before_job_;
};

// The progress panel and status panel 2 of the main window as a Progress
// reporter. The panel shows from title() until the reporter is destroyed;
// with GridDuringProgress::hidden the trip grid is hidden for that time.
class MainProgress final : public tripdesk::Progress {
public:
    explicit MainProgress(Tfrm_main& main,
                          tripdesk::ui::GridDuringProgress grid = tripdesk::ui::GridDuringProgress::shown)
        : main_(main), grid_(grid) {}
    ~MainProgress() override;
    void title(const tripdesk::Text& text) override;
    void maximum(int max) override;
    void position(int pos) override;
    void step() override;
    void status(const tripdesk::Text& text) override;
    void pump() override;
    void pause(int ms) override;

private:
    Tfrm_main& main_;
    tripdesk::ui::GridDuringProgress grid_;
};
