/*
 * Creates the vehicle tab's widgets, each with an object name, and lays them out in three bands: a
 * grid of vehicle and company fields, the purchases table, which takes the spare height, and a
 * one-row form for a purchase. Nothing here connects a signal or sets a caption. The fields start
 * empty and the correction button starts disabled.
 */
#include "journal/ui/vehicle_tab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include "ui/decimal_spin_box.h"
#include "ui/named_widget.h"

namespace {

using tripdesk::ui::named;

// The quantity and both money fields are built through this one call with the same settings, so
// all three behave alike.
QDoubleSpinBox* amount(const char* name, QWidget* parent) {
    return tripdesk::ui::decimal_spin_box(name, parent, 2, 9999999.99);
}

}  // namespace

VehicleTab::VehicleTab(QWidget* parent) : QWidget(parent) {
    setObjectName("tab_vozidlo");
    lbl_vin = named<QLabel>("lbl_vin", this);
    edt_vin = named<QLineEdit>("edt_vin", this);
    lbl_znacka = named<QLabel>("lbl_znacka", this);
    edt_znacka = named<QLineEdit>("edt_znacka", this);
    lbl_model = named<QLabel>("lbl_model", this);
    edt_model = named<QLineEdit>("edt_model", this);
    lbl_firma = named<QLabel>("lbl_firma", this);
    edt_firma = named<QLineEdit>("edt_firma", this);
    lbl_ico = named<QLabel>("lbl_ico", this);
    edt_ico = named<QLineEdit>("edt_ico", this);
    btn_udaje = named<QPushButton>("btn_udaje", this);

    // There are eight columns, one per purchase field listed at the declaration. The table is
    // read-only and a click selects one whole row, so a choice names at most one purchase for the
    // correction button.
    str_nakupy = named<QTableWidget>("str_nakupy", this);
    str_nakupy->setColumnCount(8);
    str_nakupy->verticalHeader()->hide();
    str_nakupy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    str_nakupy->setSelectionBehavior(QAbstractItemView::SelectRows);
    str_nakupy->setSelectionMode(QAbstractItemView::SingleSelection);
    str_nakupy->horizontalHeader()->setStretchLastSection(true);
    dte_nakup = named<QDateEdit>("dte_nakup", this);
    // The date shows day first with a four-digit year, and the popup lets it be picked from a
    // calendar.
    dte_nakup->setDisplayFormat("dd/MM/yyyy");
    dte_nakup->setCalendarPopup(true);
    cmb_nakup = named<QComboBox>("cmb_nakup", this);
    // Each kind whole in every language, however crowded the form's row.
    cmb_nakup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Minimum horizontally: the box may grow, but it never shrinks below the width its longest
    // entry asks for.
    cmb_nakup->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    edt_mnozstvo = amount("edt_mnozstvo", this);
    cmb_jednotka = named<QComboBox>("cmb_jednotka", this);
    cmb_jednotka->addItems({"l", "kWh", "ks"});  // units, the same in every language
    lbl_bez_dph = named<QLabel>("lbl_bez_dph", this);
    edt_bez_dph = amount("edt_bez_dph", this);
    lbl_dph = named<QLabel>("lbl_dph", this);
    edt_dph = amount("edt_dph", this);
    lbl_popis = named<QLabel>("lbl_popis", this);
    edt_popis = named<QLineEdit>("edt_popis", this);
    btn_nakup = named<QPushButton>("btn_nakup", this);
    btn_opravit_nakup = named<QPushButton>("btn_opravit_nakup", this);
    btn_opravit_nakup->setEnabled(false);  // until a purchase is chosen

    // Row 0 holds the vehicle fields and row 1 the company. The company name spans columns 1 to 3,
    // and the data button sits alone in column 6.
    auto* data = new QGridLayout;
    data->addWidget(lbl_vin, 0, 0);
    data->addWidget(edt_vin, 0, 1);
    data->addWidget(lbl_znacka, 0, 2);
    data->addWidget(edt_znacka, 0, 3);
    data->addWidget(lbl_model, 0, 4);
    data->addWidget(edt_model, 0, 5);
    data->addWidget(lbl_firma, 1, 0);
    data->addWidget(edt_firma, 1, 1, 1, 3);
    data->addWidget(lbl_ico, 1, 4);
    data->addWidget(edt_ico, 1, 5);
    data->addWidget(btn_udaje, 1, 6);
    auto* form = new QHBoxLayout;
    form->addWidget(dte_nakup);
    form->addWidget(cmb_nakup);
    form->addWidget(edt_mnozstvo);
    form->addWidget(cmb_jednotka);
    form->addWidget(lbl_bez_dph);
    form->addWidget(edt_bez_dph);
    form->addWidget(lbl_dph);
    form->addWidget(edt_dph);
    form->addWidget(lbl_popis);
    // Stretch factor 1 gives the description whatever width the other form fields leave.
    form->addWidget(edt_popis, 1);
    form->addWidget(btn_nakup);
    form->addWidget(btn_opravit_nakup);
    // Passing `this` installs the vertical layout on the tab, and addLayout hands the nested grid
    // and row to it.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(data);
    // Only the table stretches, so the data grid and the form keep their natural height and extra
    // space goes to the purchase list.
    layout->addWidget(str_nakupy, 1);
    layout->addLayout(form);
}
