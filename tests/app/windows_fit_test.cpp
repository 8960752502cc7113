// Every secondary window on a 1366x768 screen, in every language: as the
// program opens it, it lies wholly on the screen, centred over the main
// window (moved in only where it would reach past an edge), and no grid's
// last column takes the room the others leave.
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QtTest>

#include <fstream>

#include "app/ui/window_table.h"
#include "support/main_window_harness.h"
#include "support/temp_folder.h"

using tripdesk::testing::MainWindowHarness;

namespace {

constexpr QSize kScreen(1366, 768);

QString rect_text(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Centred over the owner along one axis, or moved to touch an edge of the room.
bool centred_or_at_an_edge(int start, int length, int owner_start, int owner_length, int room_length) {
    const int offset = (start + length / 2) - (owner_start + owner_length / 2);
    return std::abs(offset) <= 2 || start == 0 || start + length == room_length;
}

}  // namespace

class WindowsFitTest : public QObject {
    Q_OBJECT

private slots:
    void the_screen_is_the_small_one() { QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), kScreen); }

    void every_window_fits_and_opens_centred_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Slovak") << tripdesk::app::kSlovak;
        QTest::newRow("Czech") << tripdesk::app::kCzech;
        QTest::newRow("English") << tripdesk::app::kEnglish;
        QTest::newRow("German") << tripdesk::app::kGerman;
    }

    void every_window_fits_and_opens_centred() {
        QFETCH(int, language);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        MainWindowHarness h;
        h.show();
        h.main->activate_language(language);
        QApplication::processEvents();
        QStringList failures;
        const QRect main = h.main->frameGeometry();
        for (const auto& entry : tripdesk::ui::secondary_window_table()) {
            QWidget* window = h.main->form(entry.name);
            h.main->UkazOknoCenter(window);
            QApplication::processEvents();
            const QRect frame = window->frameGeometry();
            const QString name = QString::fromLatin1(entry.name);
            if (!room.contains(frame)) {
                failures << name + " " + rect_text(frame) + " is not wholly on the screen (needs at least " +
                                QString("%1x%2)").arg(window->minimumSizeHint().width()).arg(window->minimumSizeHint().height());
            }
            if (!centred_or_at_an_edge(frame.x(), frame.width(), main.x(), main.width(), room.width()) ||
                !centred_or_at_an_edge(frame.y(), frame.height(), main.y(), main.height(), room.height()))
                failures << name + " " + rect_text(frame) + " is not centred over the main window " + rect_text(main);
            // Columns as wide as their contents: no grid gives its last
            // column the room the others leave, so that it outgrows them all.
            for (auto* grid : window->findChildren<QTableView*>()) {
                const int last = grid->horizontalHeader()->count() - 1;
                if (!grid->isVisible() || last < 0) continue;
                const int needed = std::max(grid->horizontalHeader()->sectionSizeHint(last),
                                            static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(last));
                int widest_other = 0;
                for (int c = 0; c < last; ++c) widest_other = std::max(widest_other, grid->columnWidth(c));
                if (grid->columnWidth(last) > needed + 2 && grid->columnWidth(last) > widest_other)
                    failures << QString("%1: grid %2's last column is %3 px wide, needs %4 px")
                                    .arg(name, grid->objectName())
                                    .arg(grid->columnWidth(last))
                                    .arg(needed);
            }
            window->close();
            QApplication::processEvents();
        }
        QVERIFY2(failures.isEmpty(), qPrintable("\n" + failures.join("\n")));
    }
};

// The offscreen platform with one 1366x768 screen and window frames.
int main(int argc, char** argv) {
    const tripdesk::testing::TempFolder folder;
    const std::string config = folder.file("screen.json");
    std::ofstream(config) << R"({"windowFrameMargins": true, "screens": [{"name": "laptop", "x": 0, "y": 0,
        "width": 1366, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(config));
    QApplication app(argc, argv);
    WindowsFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windows_fit_test.moc"
