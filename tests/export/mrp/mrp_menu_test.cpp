// The F4 menu item of the main window runs the MRP export.
#include "export/mrp/mrp_export.h"  // before Qt: the day-file reader has a variable named "slots"

#include <QTableWidget>
#include <QtTest>

#include "support/main_window_harness.h"

class MrpMenuTest : public QObject {
    Q_OBJECT

private slots:
    void nothingSelectedShowsTheInformationBox() {
        tripdesk::testing::MainWindowHarness harness;
        harness.show();
        tripdesk::testing::choose(*harness.main, "men_exmrp");
        QCOMPARE(harness.desktop.texts(QMessageBox::Information).value(0), QString::fromUtf8(tripdesk::mrp::kNoSelectedTrips));
        QVERIFY(harness.main->str_grid->isVisible());
    }
};

QTEST_MAIN(MrpMenuTest)
#include "mrp_menu_test.moc"
