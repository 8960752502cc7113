#pragma once
// The month calendar's day headings whole in every language: the week-number
// column takes only what its two digits need, and where a day's short name is
// still wider than its column (English "Wed" in a narrow panel) the headings
// are drawn in a font just small enough for the widest one. Measured again
// whenever the calendar's table changes size and after a locale change.
class QCalendarWidget;

namespace tripdesk::ui {

// Installs the fit on `calendar` (kept up to date on resizes from then on).
void keep_day_headings_whole(QCalendarWidget& calendar);

// Measures the headings again now (after setLocale, whose names differ).
void fit_day_headings(QCalendarWidget& calendar);

}  // namespace tripdesk::ui
