// The windows' amount and kilometre boxes read a typed decimal point and a
// decimal comma alike whatever the screen's language (set on the window
// after the box was made, as a change of language does), and show the
// number with a point, as the grids beside them do.
#include <QLocale>
#include <QWidget>
#include <QtTest>

#include "ui/decimal_spin_box.h"

class DecimalSpinBoxTest : public QObject {
    Q_OBJECT

private slots:
    void readsAPointAndACommaInEveryLanguage_data() {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        const QLocale slovak(QLocale::Slovak, QLocale::Slovakia), german(QLocale::German, QLocale::Germany);
        const QLocale czech(QLocale::Czech, QLocale::Czechia), english(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("Slovak, point") << slovak << 2 << QString() << "56.90" << 56.9 << "56.90";
        QTest::newRow("Slovak, comma") << slovak << 2 << QString() << "56,90" << 56.9 << "56.90";
        // A point is the thousands in German: Qt alone read this as 5690.
        QTest::newRow("German, point") << german << 2 << QString() << "56.90" << 56.9 << "56.90";
        QTest::newRow("German, comma") << german << 2 << QString() << "40,5" << 40.5 << "40.50";
        QTest::newRow("English, comma") << english << 2 << QString() << "1234,5" << 1234.5 << "1234.50";
        QTest::newRow("Czech, a third decimal refused") << czech << 2 << QString() << "0,125" << 0.12 << "0.12";
        QTest::newRow("Slovak odometer") << slovak << 1 << " km" << "12345,6" << 12345.6 << "12345.6 km";
    }

    void readsAPointAndACommaInEveryLanguage() {
        QFETCH(QLocale, language);
        QFETCH(int, decimals);
        QFETCH(QString, suffix);
        QFETCH(QString, typed);
        QFETCH(double, value);
        QFETCH(QString, shown);
        QWidget window;
        tripdesk::ui::DecimalSpinBox* box = tripdesk::ui::decimal_spin_box("edt_amount", &window, decimals, 9999999.99);
        box->setSuffix(suffix);
        window.setLocale(language);
        window.show();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);  // shown again as the box writes it
        QCOMPARE(box->value(), value);
        QCOMPARE(box->text(), shown);
        QCOMPARE(box->objectName(), QString("edt_amount"));
    }
};

QTEST_MAIN(DecimalSpinBoxTest)
#include "decimal_spin_box_test.moc"
