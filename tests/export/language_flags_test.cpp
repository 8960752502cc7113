// The flags of the language list, read back pixel by pixel on a 90 x 60
// picture (the drawing's own grid, so every point below is exact).
#include <QtTest>

#include "app/languages.h"
#include "export/ui/language_flags.h"

using tripdesk::ui::language_flag_picture;

namespace {

// The exact RGB values the drawn flags must contain at the sampled pixels.
const QColor kWhite(255, 255, 255);
const QColor kSkBlue(11, 78, 162);
const QColor kSkRed(238, 28, 37);
const QColor kCzRed(215, 20, 26);
const QColor kCzBlue(17, 69, 126);
const QColor kUkBlue(1, 33, 105);
const QColor kUkRed(200, 16, 46);

}  // namespace

class LanguageFlagsTest : public QObject {
    Q_OBJECT

private slots:
    // Each point names a pixel on the 90 x 60 picture, the colour expected there and a description
    // that goes into the failure message.
    void every_flag_shows_its_country() {
        struct Point {
            int x, y;
            QColor colour;
            const char* what;
        };
        struct Flag {
            int language;
            std::vector<Point> points;
        };
        const Flag flags[] = {
            {tripdesk::app::kSlovak,
             {{85, 5, kWhite, "white stripe"},
              {85, 30, kSkBlue, "blue stripe"},
              {85, 55, kSkRed, "red stripe"},
              // The coat of arms on the hoist side, over the blue stripe.
              {17, 21, kSkRed, "shield's red field, left of the cross"},
              {24, 30, kWhite, "the double cross's stem"},
              {18, 29, kWhite, "the lower, longer bar"},
              {24, 42, kSkBlue, "the middle hill"},
              {8, 30, kSkBlue, "blue stripe beside the shield"}}},
            {tripdesk::app::kCzech,
             {{80, 5, kWhite, "white half"},
              {80, 55, kCzRed, "red half"},
              {10, 30, kCzBlue, "the triangle at the hoist"},
              {40, 30, kCzBlue, "the triangle's point near the middle"},
              {50, 30, QColor(), "past the triangle's point"}}},
            {tripdesk::app::kEnglish,
             {{45, 30, kUkRed, "red cross"},
              {45, 3, kUkRed, "red cross, upright arm"},
              {39, 3, kWhite, "white edge of the cross"},
              {20, 3, kUkBlue, "blue field"},
              {6, 1, kWhite, "white saltire near the corner"},
              {80, 58, kWhite, "white saltire near the far corner"}}},
            {tripdesk::app::kGerman,
             {{45, 5, QColor(0, 0, 0), "black"}, {45, 30, QColor(221, 0, 0), "red"}, {45, 55, QColor(255, 206, 0), "gold"}}},
        };
        for (const Flag& flag : flags) {
            // The picture must come back at exactly the requested size, or the pixel coordinates
            // below would not line up.
            const QImage image = language_flag_picture(flag.language, QSize(90, 60));
            QCOMPARE(image.size(), QSize(90, 60));
            for (const Point& p : flag.points) {
                const QColor got = image.pixelColor(p.x, p.y);
                const QString where = QString("language %1: %2 at (%3, %4) is %5")
                                          .arg(flag.language)
                                          .arg(p.what)
                                          .arg(p.x)
                                          .arg(p.y)
                                          .arg(got.name());
                // An invalid QColor marks a point that need not have any particular colour, only
                // not the Czech blue; this checks that the triangle ends before x = 50.
                if (p.colour.isValid()) {
                    QVERIFY2(got == p.colour, qPrintable(where));
                } else {
                    QVERIFY2(got != kCzBlue, qPrintable(where));
                }
            }
        }
    }

    // Every known language, drawn at the small 24 x 16 size, must be fully opaque in all four
    // corners, so the flag fills its box.
    void flags_fill_their_box_and_unknown_numbers_draw_nothing() {
        for (int language = 1; language <= tripdesk::app::kLanguageCount; ++language) {
            const QImage image = language_flag_picture(language, QSize(24, 16));
            for (const QPoint corner : {QPoint(0, 0), QPoint(23, 0), QPoint(0, 15), QPoint(23, 15)})
                QCOMPARE(image.pixelColor(corner).alpha(), 255);
        }
        // Number 7 draws nothing; the centre pixel stays fully transparent.
        const QImage none = language_flag_picture(7, QSize(24, 16));
        QCOMPARE(none.pixelColor(12, 8).alpha(), 0);
    }
};

QTEST_MAIN(LanguageFlagsTest)
#include "language_flags_test.moc"
