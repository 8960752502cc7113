#pragma once
// The journal window's second tab: the vehicle's data (VIN, make, model)
// and the company's (name, ID number) that every output prints in its
// header, and the purchases made to run the vehicle in the window's period
// with a form that adds one or, filled from the chosen purchase, corrects
// it. The window fills it and handles its buttons.
#include <QWidget>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class VehicleTab : public QWidget {
    Q_OBJECT

public:
    explicit VehicleTab(QWidget* parent);

    QLabel* lbl_vin = nullptr;
    QLineEdit* edt_vin = nullptr;
    QLabel* lbl_znacka = nullptr;
    QLineEdit* edt_znacka = nullptr;  // make
    QLabel* lbl_model = nullptr;
    QLineEdit* edt_model = nullptr;
    QLabel* lbl_firma = nullptr;
    QLineEdit* edt_firma = nullptr;  // JournalCompany
    QLabel* lbl_ico = nullptr;
    QLineEdit* edt_ico = nullptr;  // JournalCompanyId
    QPushButton* btn_udaje = nullptr;

    QTableWidget* str_nakupy = nullptr;  // date, kind, quantity, unit, net, VAT, text, corrections
    QDateEdit* dte_nakup = nullptr;
    QComboBox* cmb_nakup = nullptr;  // fuel, electricity, service, other
    QDoubleSpinBox* edt_mnozstvo = nullptr;
    QComboBox* cmb_jednotka = nullptr;  // l, kWh, ks
    QLabel* lbl_bez_dph = nullptr;
    QDoubleSpinBox* edt_bez_dph = nullptr;
    QLabel* lbl_dph = nullptr;
    QDoubleSpinBox* edt_dph = nullptr;
    QLabel* lbl_popis = nullptr;
    QLineEdit* edt_popis = nullptr;
    QPushButton* btn_nakup = nullptr;
    QPushButton* btn_opravit_nakup = nullptr;  // corrects the purchase chosen in str_nakupy
};
