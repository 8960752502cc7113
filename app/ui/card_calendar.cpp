// The calendar and the grid kept in step: a click in another year (or in
// another month when only the month is shown) scans again, then the rows of
// the calendar's range are selected; rows the user selects in the grid
// become the calendar's range.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QTableWidget>

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"
#include "app/ui/speed_chart_follow.h"

namespace tripdesk::ui {

namespace {

// The card view's own state, kept as a child of the main window.
class CardState : public QObject {
public:
    explicit CardState(Tfrm_main& main) : QObject(&main) { setObjectName("card_view_state"); }
    QDate remembered;             // the calendar's date at the last click (or at start)
    bool calendar_leads = false;  // the grid's selection is being set from the calendar
};

CardState* find_state(Tfrm_main& main) {
    return dynamic_cast<CardState*>(main.findChild<QObject*>("card_view_state", Qt::FindDirectChildrenOnly));
}

// "15/03/09" as a date of 2009.
QDate row_date(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, 0);
    if (!item) return {};
    const QString text = item->text();
    return QDate(2000 + text.mid(6, 2).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
}

// The last row dated on or before the day; the first row when none is.
int last_row_on_or_before(const QTableWidget* grid, const QDate& day) {
    int found = 0;
    for (int r = 0; r < grid->rowCount(); ++r) {
        const QDate d = row_date(grid, r);
        if (d.isValid() && d <= day) found = r;
    }
    return found;
}

// The days of the rows the user selected become the calendar's range, so
// the calendar shows what the grid lists (and the next scan keeps them).
void mark_selected_days(Tfrm_main& main, CardState& state) {
    if (state.calendar_leads || main.str_grid->isHidden() || main.selected_rows().empty()) return;
    const app::RowSelection selection = grid_selection(main);
    const QDate first = row_date(main.str_grid, selection.top);
    const QDate last = row_date(main.str_grid, selection.bottom);
    if (!first.isValid()) return;
    main.set_calendar_range(first, last.isValid() ? last : first);
    state.remembered = first;
}

CardState& card_state(Tfrm_main& main) {
    if (CardState* state = find_state(main)) return *state;
    auto* state = new CardState(main);
    state->remembered = main.calendar_first();
    // The calendar's date at start is the one after the settings were read.
    QObject::connect(&main.shell(), &tripdesk::ui::Shell::settings_loaded, state,
                     [&main, state] { state->remembered = main.calendar_first(); });
    // A selection moved with the keyboard updates the selected distance and
    // the chart too, and the calendar marks its days.
    QObject::connect(main.str_grid, &QTableWidget::itemSelectionChanged, state, [&main, state] {
        UkazPrejdVybrane(main);
        mark_selected_days(main, *state);
    });
    follow_selection_with_speed_chart(main);
    return *state;
}

}  // namespace

void select_calendar_rows(Tfrm_main& main) {
    QTableWidget* grid = main.str_grid;
    if (grid->rowCount() < 2) return;
    CardState& state = card_state(main);
    state.calendar_leads = true;
    select_rows(main, last_row_on_or_before(grid, main.calendar_first()),
                last_row_on_or_before(grid, main.calendar_last()));
    state.calendar_leads = false;
    str_gridClick(main);
}

void cal_monthClick(Tfrm_main& main) {
    CardState& state = card_state(main);
    const QDate now = main.calendar_first();
    const QDate before = state.remembered;
    const bool rescan = !before.isValid() || now.year() != before.year() ||
                        (main.chk_aktmes->isChecked() && now.month() != before.month());
    state.remembered = now;
    if (rescan) main.rescan();
    select_calendar_rows(main);
}

void start_card_view(Tfrm_main& main) {
    card_state(main);
}

void remember_calendar_date(Tfrm_main& main) { card_state(main).remembered = main.calendar_first(); }

void open_card_at_day(Tfrm_main& main, const std::string& folder, const QDate& day) {
    main.set_calendar_range(day, day);
    if (folder != main.current_drive()) {
        // The image is scanned for the day's year; the click below then only selects.
        remember_calendar_date(main);
        main.open_card_image(folder);
    }
    cal_monthClick(main);
}

}  // namespace tripdesk::ui
