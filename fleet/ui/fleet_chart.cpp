/*
 * Draws the fleet chart itself with QPainter. set_vehicles flattens each vehicle's months into
 * bars in vehicle order. lay_out computes the scale and each bar's part rectangles for the present
 * size, and resizeEvent repeats it. paintEvent only draws the scale, the precomputed rectangles,
 * the labels and the legend, so the layout must be redone whenever the bars or the size change.
 * set_legend changes only words, so it just repaints.
 */
#include "fleet/ui/fleet_chart.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLeft = 56;     // room for the scale's numbers
constexpr int kTop = 28;      // room for the legend
constexpr int kBottom = 36;   // room for the months and the vehicles
constexpr int kRight = 12;
constexpr double kGroupGap = 0.6;  // between vehicles, in bar widths

// The smallest of 1, 2 or 5 times a power of ten that splits `max` into at most five steps.
double round_step(double max) {
    // For a highest bar of 730 km: rough 146, power 100, and the first multiple at least 146 is 2
    // × 100 = 200. Since the step is at least max / 5, the scale needs at most five steps.
    const double rough = max / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= rough) return m * power;
    return 10.0 * power;
}

}  // namespace

FleetChart::FleetChart(QWidget* parent) : QWidget(parent) {
    setObjectName("grf_km");
    setMinimumHeight(160);
}

// Each part has a fixed colour, and kPartCount, which is no part, falls back to gray.
QColor FleetChart::colour(Part part) {
    switch (part) {
        case business: return QColor(46, 109, 180);
        case private_: return QColor(217, 83, 79);
        case commute: return QColor(240, 173, 78);
        case kPartCount: break;
    }
    return Qt::gray;
}

void FleetChart::set_vehicles(const std::vector<tripdesk::fleet::VehicleFigures>& vehicles) {
    bars_.clear();
    for (const auto& v : vehicles)
        for (const auto& m : v.months)
            bars_.push_back({QString::fromStdString(v.label), QString::fromStdString(m.month),
                             {m.business_km, m.private_km, m.commute_km}, {}});
    lay_out();
    update();
}

void FleetChart::set_legend(const std::array<QString, kPartCount>& words) {
    legend_ = words;
    update();
}

QRectF FleetChart::plot_area() const {
    // Each side is kept at least 1 px, so layout and painting never divide by a zero height or
    // width.
    return QRectF(kLeft, kTop, std::max(1, width() - kLeft - kRight), std::max(1, height() - kTop - kBottom));
}

void FleetChart::resizeEvent(QResizeEvent*) { lay_out(); }

void FleetChart::lay_out() {
    double highest = 0.0;
    for (const Bar& b : bars_) highest = std::max(highest, b.km[business] + b.km[private_] + b.km[commute]);
    // With no kilometres at all, the step and the maximum both become 1, so later divisions by
    // scale_max_ stay defined.
    scale_step_ = highest > 0.0 ? round_step(highest) : 1.0;
    // The top is a whole number of steps and at least one step: 730 km with a 200 step gives
    // ceil(3.65) = 4 steps, so the top is 800.
    scale_max_ = std::max(1.0, std::ceil(highest / scale_step_)) * scale_step_;

    // Bars of a vehicle stand side by side; a gap parts the vehicles.
    int groups = 0;
    for (size_t i = 0; i < bars_.size(); ++i)
        if (i == 0 || bars_[i].vehicle != bars_[i - 1].vehicle) ++groups;
    const QRectF area = plot_area();
    // Each bar takes one slot and each gap between vehicles takes 0.6 of a slot. Two vehicles of
    // three months each make 6.6 slots, so a plot 660 px wide gives 100 px slots.
    const double places = static_cast<double>(bars_.size()) + kGroupGap * std::max(0, groups - 1);
    const double slot = places > 0 ? area.width() / places : area.width();
    double x = area.left();
    for (size_t i = 0; i < bars_.size(); ++i) {
        if (i > 0 && bars_[i].vehicle != bars_[i - 1].vehicle) x += kGroupGap * slot;
        bars_[i].centre_x = x + 0.5 * slot;
        double y = area.bottom();
        for (int p = 0; p < kPartCount; ++p) {
            const double h = bars_[i].km[static_cast<size_t>(p)] / scale_max_ * area.height();
            // A bar fills the middle 80% of its slot, and each part sits on top of the one below
            // it. A 0 km part gets an empty rectangle, which painting skips.
            bars_[i].rects[static_cast<size_t>(p)] = h > 0.0 ? QRectF(x + 0.1 * slot, y - h, 0.8 * slot, h) : QRectF();
            y -= h;
        }
        x += slot;
    }
}

void FleetChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRectF area = plot_area();
    const QFontMetrics fm = fontMetrics();

    // The scale: a line and a number each step.
    for (double km = 0.0; km <= scale_max_ + scale_step_ / 2; km += scale_step_) {
        const double y = area.bottom() - km / scale_max_ * area.height();
        p.setPen(QColor(220, 220, 220));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(palette().text().color());
        p.drawText(QRectF(0, y - fm.height() / 2.0, kLeft - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(km, 'f', 0));
    }

    for (const Bar& b : bars_)
        for (int part = 0; part < kPartCount; ++part)
            if (const QRectF& r = b.rects[static_cast<size_t>(part)]; !r.isEmpty())
                p.fillRect(r, colour(static_cast<Part>(part)));

    // Under each bar its month; under each group's first bar its vehicle.
    p.setPen(palette().text().color());
    for (size_t i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        // Only the month number after "YYYY-" is shown under each bar.
        p.drawText(QRectF(b.centre_x - 30, area.bottom() + 2, 60, fm.height()), Qt::AlignHCenter, b.month.mid(5));
        if (i == 0 || bars_[i - 1].vehicle != b.vehicle)
            p.drawText(QPointF(std::max(0.0, b.centre_x - 20), area.bottom() + 2 + 2 * fm.height()), b.vehicle);
    }

    // The legend, top right.
    double x = area.right();
    // Words are placed from the right edge leftwards, last part first, so the legend reads
    // business, private, commute from left to right. Each entry takes its word's width plus 28 px
    // for the 12 px box and spacing.
    for (int part = kPartCount - 1; part >= 0; --part) {
        const QString& word = legend_[static_cast<size_t>(part)];
        x -= fm.horizontalAdvance(word) + 28;
        p.fillRect(QRectF(x, 8, 12, 12), colour(static_cast<Part>(part)));
        p.drawText(QPointF(x + 16, 8 + fm.ascent()), word);
    }
}
