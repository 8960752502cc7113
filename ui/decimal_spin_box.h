#pragma once
// A number box for amounts and kilometres that shows its number as the
// program's grids and files do, with a decimal point in every language, and
// reads a typed decimal comma as the point. Left to the screen's locale, the
// box read "56.90" typed in a Slovak or German window as 5690, beside a grid
// that shows 56.90. The box shows no thousands, so neither character can
// mean them.
#include <QDoubleSpinBox>

namespace tripdesk::ui {

class DecimalSpinBox : public QDoubleSpinBox {
public:
    explicit DecimalSpinBox(QWidget* parent);
    QValidator::State validate(QString& input, int& pos) const override;
    double valueFromText(const QString& text) const override;
};

// A box named `name` for numbers from 0 to `maximum` with `decimals` places.
DecimalSpinBox* decimal_spin_box(const char* name, QWidget* parent, int decimals, double maximum);

}  // namespace tripdesk::ui
