// The progress panel over the grid and status panel 2 as a Progress reporter.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>

#include "ui/desktop.h"
#include "app/ui/frm_main.h"

// Both status labels get the title. The panel is centred over the grid's current geometry: for a
// grid at left 0 and 800 wide and a panel 200 wide, x = 0 + 400 - 100 = 300. The bar restarts at
// 1, and its maximum is left to maximum(). processEvents lets the panel paint before the caller's
// work blocks the loop, and the 200 ms pause keeps the title readable.
void Tfrm_main::UkazLoadNadpis(const QString& title) {
    lbl_stav0->setText(title);
    lbl_stav1->setText(title);
    const QRect grid = str_grid->geometry();
    pnl_loads->move(grid.left() + grid.width() / 2 - pnl_loads->width() / 2,
                    grid.top() + grid.height() / 2 - pnl_loads->height() / 2);
    pnl_loads->show();
    pnl_loads->raise();
    prg_stav->setMinimum(1);
    prg_stav->setValue(1);
    QApplication::processEvents();
    pause_for_readability(200);
}

void Tfrm_main::hide_progress_panel() { pnl_loads->hide(); }

void Tfrm_main::pause_for_readability(int ms) { desktop_.pause(ms); }

// Undoes title(): the panel always goes, and the grid reappears only in the hidden mode, where
// title() hid it.
MainProgress::~MainProgress() {
    main_.hide_progress_panel();
    if (grid_ == tripdesk::ui::GridDuringProgress::hidden) main_.str_grid->show();
}

// The panel and the status line show the logic's texts in the screen's
// language.
void MainProgress::title(const tripdesk::Text& text) {
    if (grid_ == tripdesk::ui::GridDuringProgress::hidden) main_.str_grid->hide();
    main_.UkazLoadNadpis(main_.program_text(text));
}

void MainProgress::maximum(int max) { main_.prg_stav->setMaximum(max); }

void MainProgress::position(int pos) { main_.prg_stav->setValue(pos); }

// Clamps at the maximum: with a maximum of 10 and a value of 10, another step leaves the value at
// 10.
void MainProgress::step() {
    QProgressBar* bar = main_.prg_stav;
    bar->setValue(std::min(bar->maximum(), bar->value() + 1));
}

void MainProgress::status(const tripdesk::Text& text) {
    Tfrm_main& main = main_;
    // The lambda captures the window by reference and the text by copy. The screen-language text
    // is looked up only when the lambda is called, not here.
    main_.show_status([&main, text] { return main.program_text(text); });
}

void MainProgress::pump() { QApplication::processEvents(); }

void MainProgress::pause(int ms) { main_.pause_for_readability(ms); }
