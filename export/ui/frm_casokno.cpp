/*
 * Builds and drives the time-window dialog, whose two buttons each close it and start the HTML map
 * export. make_casokno_window keeps windows_ updated on each settings load, FormShow copies it
 * into the list when the counts differ, and choosing a row splits it into the start and end
 * fields, which the user may edit before confirming.
 */
#include "export/ui/frm_casokno.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "export/ui/html_export_window.h"
#include "track/time_windows.h"
#include "ui/captions.h"
#include "ui/shell.h"

Tfrm_casokno::Tfrm_casokno(tripdesk::ui::Shell& shell)
    : QWidget(nullptr, Qt::Window), shell_(shell) {
    setObjectName("Tfrm_casokno");
    resize(300, 280);
    auto* grid = new QGridLayout(this);
    lst_okna = new QListWidget(this);
    lst_okna->setObjectName("lst_okna");
    txt_okn1 = new QLineEdit(this);
    txt_okn1->setObjectName("txt_okn1");
    // Eight characters hold one time in the HH:MM:SS form the window strings use.
    txt_okn1->setMaxLength(8);
    txt_okn2 = new QLineEdit(this);
    txt_okn2->setObjectName("txt_okn2");
    txt_okn2->setMaxLength(8);
    auto* dash = new QLabel("-", this);
    dash->setAlignment(Qt::AlignCenter);
    btn_okno = new QPushButton(this);
    btn_okno->setObjectName("btn_okno");
    btn_cely = new QPushButton(this);
    btn_cely->setObjectName("btn_cely");
    grid->addWidget(lst_okna, 0, 0, 1, 3);
    grid->addWidget(txt_okn1, 1, 0);
    grid->addWidget(dash, 1, 1);
    grid->addWidget(txt_okn2, 1, 2);
    grid->addWidget(btn_okno, 2, 0, 1, 3);
    grid->addWidget(btn_cely, 3, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    connect(lst_okna, &QListWidget::itemClicked, this, &Tfrm_casokno::lst_oknaClick);
    // Both signals lead to lst_oknaClick, so a click on the current row and a keyboard move each
    // refill the fields.
    connect(lst_okna, &QListWidget::currentRowChanged, this, &Tfrm_casokno::lst_oknaClick);
    connect(btn_okno, &QPushButton::clicked, this, &Tfrm_casokno::btn_oknoClick);
    connect(btn_cely, &QPushButton::clicked, this, &Tfrm_casokno::btn_celyClick);
    tripdesk::ui::apply_first_captions(this, "Tfrm_casokno");
}

void Tfrm_casokno::set_time_windows(std::vector<std::string> windows) { windows_ = std::move(windows); }

void Tfrm_casokno::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show the program asks for runs FormShow; a spontaneous one from the window system,
    // such as restoring from minimized, keeps the fields as edited.
    if (!event->spontaneous()) FormShow();
}

// A list that already holds every window keeps its entries and selection
// from the last opening.
void Tfrm_casokno::FormShow() {
    if (lst_okna->count() != static_cast<int>(windows_.size())) {
        // The blocker keeps clear and setCurrentRow from firing currentRowChanged, so the fields
        // are filled once, by the call below.
        const QSignalBlocker quiet(lst_okna);
        lst_okna->clear();
        for (const std::string& w : windows_) lst_okna->addItem(QString::fromStdString(w));
        if (lst_okna->count() > 0) lst_okna->setCurrentRow(0);
    }
    // Runs even when the list was kept, so fields edited at the last opening show the selected
    // window again.
    lst_oknaClick();
}

void Tfrm_casokno::lst_oknaClick() {
    const QListWidgetItem* item = lst_okna->currentItem();
    if (!item) return;
    const std::string window = item->text().toStdString();
    txt_okn1->setText(QString::fromStdString(tripdesk::track::time_window_start(window)));
    txt_okn2->setText(QString::fromStdString(tripdesk::track::time_window_end(window)));
}

void Tfrm_casokno::btn_oknoClick() {
    const tripdesk::html::TimeWindow window{txt_okn1->text().toStdString(), txt_okn2->text().toStdString()};
    close();
    tripdesk::ui::GenerujHTML(shell_, window);
}

void Tfrm_casokno::btn_celyClick() {
    // The fields show the whole-day text, yet the export receives a default TimeWindow, not these
    // texts.
    txt_okn1->setText(QString::fromUtf8(tripdesk::html::kWholeDayWindow));
    txt_okn2->setText(QString::fromUtf8(tripdesk::html::kWholeDayWindow));
    close();
    tripdesk::ui::GenerujHTML(shell_, tripdesk::html::TimeWindow{});
}

namespace {

std::vector<std::string> time_windows_from(const tripdesk::app::IniFile& ini) {
    tripdesk::track::SectionEntries entries;
    for (const auto& [key, value] : ini.entries("CAS_OKNO")) entries.push_back({key, value});
    return tripdesk::track::read_time_windows(entries);
}

}  // namespace

namespace tripdesk::ui {

// The time windows are read with the settings file at the main window's
// first show, after the windows were created.
QWidget* make_casokno_window(Shell& shell) {
    auto* window = new Tfrm_casokno(shell);
    // With the dialog as context object the connection ends when the dialog is destroyed; a later
    // load only updates windows_, which reaches the list at the next opening when the number of
    // windows changed.
    QObject::connect(&shell, &Shell::settings_loaded, window,
                     [window, &shell] { window->set_time_windows(time_windows_from(shell.settings_ini())); });
    return window;
}

}  // namespace tripdesk::ui
