#pragma once
// Dates between the windows' date controls and the logic's calendar dates,
// the date controls themselves, and the days a selection of the trip grid
// spans.
#include "common/iso_date.h"
#include "ui/shell.h"

#include <QDate>
#include <QDateEdit>

#include <optional>
#include <vector>

namespace tripdesk::ui {

QDate qdate(const CalendarDate& d);
CalendarDate calendar_date(const QDate& d);

// A day as the journal and the fleet windows ask for it (a period's ends,
// an odometer reading's date): dd/MM/yyyy with the calendar dropping down.
QDateEdit* date_edit(const char* name, QWidget* parent);

struct SelectedPeriod {
    CalendarDate first;
    CalendarDate last;
};

// The days of the first and the last selected row, read from their day
// files' names (the grid's rows carry no dates); nullopt when nothing is
// selected or a name is no day file's.
std::optional<SelectedPeriod> selected_period(const std::vector<SelectedDay>& rows);

}  // namespace tripdesk::ui
