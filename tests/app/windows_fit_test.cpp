// The main window at a first start and every secondary window on a 1366x768
// screen, in every language: as the program opens it, it lies wholly on the
// screen, a secondary window centred over the main window (moved in only
// where it would reach past an edge), and no grid's last column takes the
// room the others leave.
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

void add_language_rows() {
    QTest::addColumn<int>("language");
    QTest::newRow("Slovak") << tripdesk::app::kSlovak;
    QTest::newRow("Czech") << tripdesk::app::kCzech;
    QTest::newRow("English") << tripdesk::app::kEnglish;
    QTest::newRow("German") << tripdesk::app::kGerman;
}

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

    void main_window_fits_at_first_start_data() { add_language_rows(); }

    // No place stored yet: the design size, wholly on the screen with its
    // frame, and never squeezed below what its layout needs in the language
    // the settings start it in.
    void main_window_fits_at_first_start() {
        QFETCH(int, language);
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        const std::string ini = "[FRM_SETPRG]\nLanguage=" + std::to_string(language - 1) + "\n";
        MainWindowHarness h(ini.c_str());
        h.show();
        QCOMPARE(h.main->active_language(), language);
        const QRect frame = h.main->frameGeometry();
        QVERIFY2(room.contains(frame), qPrintable(rect_text(frame)));
        const QSize needed = h.main->minimumSizeHint();
        QVERIFY2(h.main->width() >= needed.width() && h.main->height() >= needed.height(),
                 qPrintable(QString("%1x%2 where %3x%4 are needed")
                                .arg(h.main->width()).arg(h.main->height()).arg(needed.width()).arg(needed.height())));
    }

    // A stored place is the user's: kept even where it reaches past the
    // screen, as long as the title bar can be reached.
    void main_window_keeps_its_stored_place() {
        MainWindowHarness h("[FRM_MAIN]\nFormLeft=80\nFormTop=60\nFormWidth=1040\nFormHeight=720\n");
        h.show();
        QCOMPARE(h.main->frameGeometry().topLeft(), QPoint(80, 60));
        QCOMPARE(h.main->size(), QSize(1040, 720));
    }

    void every_window_fits_and_opens_centred_data() { add_language_rows(); }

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
