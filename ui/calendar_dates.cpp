/*
 * Converts dates between Qt's QDate and CalendarDate, builds the date edits the windows use, and
 * finds the period a selection of grid rows spans from the day-file names of its first and last
 * rows.
 */
#include "ui/calendar_dates.h"

#include "track/day_file_names.h"

namespace tripdesk::ui {

QDate qdate(const CalendarDate& d) {
    // std::chrono::month and day convert only explicitly to unsigned, so each goes through
    // unsigned before int.
    return QDate(static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                 static_cast<int>(static_cast<unsigned>(d.day())));
}

CalendarDate calendar_date(const QDate& d) {
    return CalendarDate{std::chrono::year(d.year()), std::chrono::month(static_cast<unsigned>(d.month())),
                        std::chrono::day(static_cast<unsigned>(d.day()))};
}

QDateEdit* date_edit(const char* name, QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat("dd/MM/yyyy");
    edit->setCalendarPopup(true);
    return edit;
}

namespace {

std::optional<CalendarDate> day_file_date(const std::string& file_name) {
    const auto name = track::parse_day_file_name(file_name);
    if (!name) return std::nullopt;
    return track::date_of(*name);
}

}  // namespace

// Only the front and back rows are read, so the rows must come in grid order. Rows in between are
// never checked against the day-file name format.
std::optional<SelectedPeriod> selected_period(const std::vector<SelectedDay>& rows) {
    if (rows.empty()) return std::nullopt;
    const auto first = day_file_date(rows.front().day.file);
    const auto last = day_file_date(rows.back().day.file);
    // If either end's file name does not parse as a day file, no period is returned at all, rather
    // than a half-known one.
    if (!first || !last) return std::nullopt;
    return SelectedPeriod{*first, *last};
}

}  // namespace tripdesk::ui
