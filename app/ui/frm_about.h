#pragma once
// The about window: program name, version, the change log read from
// changeslog.txt beside the executable, and the credit of the data shipped
// with the program.
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class Tfrm_main;

class Tfrm_about : public QWidget {
    Q_OBJECT

public:
    explicit Tfrm_about(Tfrm_main& main);

    void set_version(const QString& version);
    // Clears the box and loads the file's lines; a missing file leaves it empty.
    void load_change_log(const QString& path);

    QLabel* lbl_verzia = nullptr;      // the version text
    QPlainTextEdit* mem_zmeny = nullptr;  // the change log
    QLabel* lbl_zdroje = nullptr;         // the credit of the offline town names
    QPushButton* btn_zatvor = nullptr;

private:
    void btn_zatvorClick();
};
