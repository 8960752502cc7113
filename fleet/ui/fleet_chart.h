#pragma once
// The fleet window's chart: for each vehicle a group of stacked bars, one a
// month, of its business, private and commute kilometres, on a kilometre
// scale, with a legend. Drawn by the widget itself (a few bars need no chart
// library).
#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

#include "fleet/fleet_report.h"

class FleetChart : public QWidget {
    Q_OBJECT

public:
    // The kinds of kilometres, bottom to top.
    enum Part { business, private_, commute, kPartCount };

    struct Bar {
        QString vehicle;
        QString month;  // "YYYY-MM"
        std::array<double, kPartCount> km{};
        std::array<QRectF, kPartCount> rects;  // where each part is drawn (empty for 0 km)
        double centre_x = 0.0;                 // the bar's middle, where its month is written
    };

    explicit FleetChart(QWidget* parent = nullptr);

    void set_vehicles(const std::vector<tripdesk::fleet::VehicleFigures>& vehicles);
    // The legend's words, in the window's language.
    void set_legend(const std::array<QString, kPartCount>& words);

    // The bars as laid out at the widget's present size.
    const std::vector<Bar>& bars() const { return bars_; }
    static QColor colour(Part part);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void lay_out();
    QRectF plot_area() const;

    std::vector<Bar> bars_;
    std::array<QString, kPartCount> legend_;
    double scale_max_ = 1.0;  // km at the top of the scale
    double scale_step_ = 1.0;
};
