#include "export/ui/language_flags.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/languages.h"

namespace tripdesk::ui {

namespace {

// Every flag is drawn on a 90 x 60 canvas that the painter scales to the box.
constexpr double kW = 90.0;
constexpr double kH = 60.0;

// Fields are filled without smoothing, so the flag's edges stay opaque.
void field(QPainter& p, const QRectF& area, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(area, colour);
    p.restore();
}

void stripes(QPainter& p, std::initializer_list<QColor> colours) {
    const double band = kH / static_cast<double>(colours.size());
    double top = 0.0;
    for (const QColor& c : colours) {
        field(p, QRectF(0.0, top, kW, band), c);
        top += band;
    }
}

// White, blue and red with the coat of arms on the hoist side: a red shield
// edged in white, a white double cross standing on three blue hills.
void slovakia(QPainter& p) {
    const QColor white(255, 255, 255);
    const QColor blue(11, 78, 162);
    const QColor red(238, 28, 37);
    stripes(p, {white, blue, red});

    // The shield spans the blue stripe into the white and the red ones.
    const double h = kH * 0.52;
    const double w = h * 0.8;
    const double left = kW * 0.27 - w / 2.0;
    const double top = (kH - h) / 2.0;
    const double cx = left + w / 2.0;
    const double bottom = top + h;
    QPainterPath shield;
    shield.moveTo(left, top);
    shield.lineTo(left + w, top);
    shield.lineTo(left + w, top + h * 0.5);
    shield.cubicTo(left + w, top + h * 0.8, cx + w * 0.25, bottom - h * 0.05, cx, bottom);
    shield.cubicTo(cx - w * 0.25, bottom - h * 0.05, left, top + h * 0.8, left, top + h * 0.5);
    shield.closeSubpath();
    p.fillPath(shield, red);

    // The three hills, the middle one the highest.
    p.save();
    p.setClipPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawEllipse(QPointF(cx, top + h * 0.90), w * 0.24, h * 0.17);
    p.drawEllipse(QPointF(cx - w * 0.32, top + h * 0.97), w * 0.24, h * 0.15);
    p.drawEllipse(QPointF(cx + w * 0.32, top + h * 0.97), w * 0.24, h * 0.15);
    p.restore();

    // The double cross: the upper bar shorter than the lower one.
    const double stem = w * 0.11;
    const double bar = h * 0.075;
    p.fillRect(QRectF(cx - stem / 2.0, top + h * 0.12, stem, h * 0.64), white);
    p.fillRect(QRectF(cx - w * 0.20, top + h * 0.26, w * 0.40, bar), white);
    p.fillRect(QRectF(cx - w * 0.29, top + h * 0.45, w * 0.58, bar), white);

    p.setPen(QPen(white, kH * 0.025));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shield);
}

// White over red with a blue triangle from the hoist to the middle.
void czechia(QPainter& p) {
    stripes(p, {QColor(255, 255, 255), QColor(215, 20, 26)});
    QPainterPath wedge;
    wedge.moveTo(0.0, 0.0);
    wedge.lineTo(kW / 2.0, kH / 2.0);
    wedge.lineTo(0.0, kH);
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(17, 69, 126));
}

// The union flag, laid out on its own 60 x 30 grid: white saltire with the
// red one offset (counterchanged), white cross fimbriating the red cross.
void united_kingdom(QPainter& p) {
    p.save();
    p.scale(kW / 60.0, kH / 30.0);
    const QColor blue(1, 33, 105);
    const QColor red(200, 16, 46);
    field(p, QRectF(0, 0, 60, 30), blue);
    QPainterPath saltire;
    saltire.moveTo(0, 0);
    saltire.lineTo(60, 30);
    saltire.moveTo(60, 0);
    saltire.lineTo(0, 30);
    p.strokePath(saltire, QPen(Qt::white, 6));
    // The red saltire lies on the side of each arm that turns clockwise.
    QPainterPath counterchange;
    counterchange.addPolygon(QPolygonF({{30, 15}, {60, 15}, {60, 30}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {30, 30}, {0, 30}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {0, 15}, {0, 0}}));
    counterchange.addPolygon(QPolygonF({{30, 15}, {30, 0}, {60, 0}}));
    p.save();
    p.setClipPath(counterchange);
    p.strokePath(saltire, QPen(red, 4));
    p.restore();
    p.fillRect(QRectF(25, 0, 10, 30), Qt::white);
    p.fillRect(QRectF(0, 10, 60, 10), Qt::white);
    p.fillRect(QRectF(27, 0, 6, 30), red);
    p.fillRect(QRectF(0, 12, 60, 6), red);
    p.restore();
}

void germany(QPainter& p) { stripes(p, {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}); }

}  // namespace

QImage language_flag_picture(int language_number, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / kW, size.height() / kH);
    switch (language_number) {
        case app::kSlovak: slovakia(p); break;
        case app::kCzech: czechia(p); break;
        case app::kEnglish: united_kingdom(p); break;
        case app::kGerman: germany(p); break;
        default: break;
    }
    return image;
}

QIcon language_flag(int language_number) {
    QIcon icon;
    for (const QSize size : {QSize(24, 16), QSize(36, 24), QSize(48, 32)})
        icon.addPixmap(QPixmap::fromImage(language_flag_picture(language_number, size)));
    return icon;
}

}  // namespace tripdesk::ui
