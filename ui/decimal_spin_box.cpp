#include "ui/decimal_spin_box.h"

namespace tripdesk::ui {

namespace {

QString with_point(QString text) { return text.replace(QLatin1Char(','), QLatin1Char('.')); }

}  // namespace

DecimalSpinBox::DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // Set on the box itself, so that a change of the screen's language (which sets the windows') passes it by.
    QLocale point = QLocale::c();
    point.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(point);
}

QValidator::State DecimalSpinBox::validate(QString& input, int& pos) const {
    input = with_point(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DecimalSpinBox::valueFromText(const QString& text) const { return QDoubleSpinBox::valueFromText(with_point(text)); }

DecimalSpinBox* decimal_spin_box(const char* name, QWidget* parent, int decimals, double maximum) {
    auto* box = new DecimalSpinBox(parent);
    box->setObjectName(name);
    box->setDecimals(decimals);
    box->setRange(0.0, maximum);
    return box;
}

}  // namespace tripdesk::ui
