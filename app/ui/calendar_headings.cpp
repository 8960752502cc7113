#include "app/ui/calendar_headings.h"

#include <QAbstractItemDelegate>
#include <QCalendarWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>

namespace tripdesk::ui {

namespace {

// The table QCalendarWidget draws its days in (row 0 the headings, column 0
// the week numbers).
QTableView* day_table(QCalendarWidget& calendar) {
    return calendar.findChild<QTableView*>("qt_calendar_calendarview");
}

// What a cell of the table adds to its text's advance (the style's margins),
// as the table's delegate measures a day cell.
int cell_margins(const QTableView& table) {
    QStyleOptionViewItem option;
    option.initFrom(&table);
    option.widget = &table;
    option.font = table.font();
    option.features = QStyleOptionViewItem::HasDisplay;
    const QModelIndex day = table.model()->index(1, 1);
    const QString text = day.data().toString();
    return table.itemDelegateForIndex(day)->sizeHint(option, day).width() -
           QFontMetrics(table.font()).horizontalAdvance(text);
}

int widest_day_name(const QCalendarWidget& calendar, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(calendar.locale().dayName(day, QLocale::ShortFormat)));
    return widest;
}

// The week numbers share the headings' text format with the day names; when
// the names are set smaller to fit, the numbers keep the view's own size.
// The week-number cells are painted here as the calendar's delegate paints
// every heading, with that size; all other cells by the calendar's delegate.
class WeekNumbersKeepSize : public QStyledItemDelegate {
public:
    WeekNumbersKeepSize(QAbstractItemDelegate& calendar_cells, QCalendarWidget& calendar, QTableView& table)
        : QStyledItemDelegate(&table), calendar_cells_(calendar_cells), calendar_(calendar), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (is_week_number(index))
            QStyledItemDelegate::paint(painter, option, index);
        else
            calendar_cells_.paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return calendar_cells_.sizeHint(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (table_.font().pointSizeF() > 0) option->font.setPointSizeF(table_.font().pointSizeF());
    }

private:
    bool is_week_number(const QModelIndex& index) const {
        return calendar_.verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers && index.column() == 0 &&
               index.row() > 0;
    }

    QAbstractItemDelegate& calendar_cells_;
    QCalendarWidget& calendar_;
    QTableView& table_;
};

// Refits the headings whenever the day table's viewport is resized.
class HeadingFitter : public QObject {
public:
    explicit HeadingFitter(QCalendarWidget& calendar) : QObject(&calendar), calendar_(calendar) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit_day_headings(calendar_);
        return QObject::eventFilter(watched, event);
    }

private:
    QCalendarWidget& calendar_;
};

}  // namespace

void keep_day_headings_whole(QCalendarWidget& calendar) {
    QTableView* table = day_table(calendar);
    if (!table) return;
    table->viewport()->installEventFilter(new HeadingFitter(calendar));
    if (QAbstractItemDelegate* cells = table->itemDelegate())
        table->setItemDelegate(new WeekNumbersKeepSize(*cells, calendar, *table));
    fit_day_headings(calendar);
}

void fit_day_headings(QCalendarWidget& calendar) {
    QTableView* table = day_table(calendar);
    if (!table || table->viewport()->width() <= 0) return;
    const int margins = cell_margins(*table);
    const QFont base = table->font();
    QHeaderView* columns = table->horizontalHeader();
    int first_day_column = 0;
    if (calendar.verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers) {
        first_day_column = 1;
        const int week_column = QFontMetrics(base).horizontalAdvance(QStringLiteral("53")) + margins;
        columns->setMinimumSectionSize(std::min(columns->minimumSectionSize(), week_column));
        columns->setSectionResizeMode(0, QHeaderView::Fixed);
        columns->resizeSection(0, week_column);
    }
    const int day_column = (table->viewport()->width() - (first_day_column ? columns->sectionSize(0) : 0)) / 7;

    // The view's own font where the names fit; else the largest smaller
    // size at which the widest one does, down to a still readable floor.
    QTextCharFormat headings = calendar.headerTextFormat();
    QFont font = base;
    const qreal floor = base.pointSizeF() * 0.7;  // a font sized in pixels (-1) is left as it is
    while (floor > 0 && widest_day_name(calendar, font) + margins > day_column && font.pointSizeF() - 0.5 >= floor)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font.pointSizeF() == base.pointSizeF())
        headings.clearProperty(QTextFormat::FontPointSize);
    else
        headings.setFontPointSize(font.pointSizeF());
    calendar.setHeaderTextFormat(headings);
}

}  // namespace tripdesk::ui
