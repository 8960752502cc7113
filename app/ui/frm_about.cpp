/*
 * Builds the about window as a top-level window with a grid: a large bold program name across both
 * columns, a caption and version row, a read-only change-log box, a word-wrapped rich-text credit
 * label whose links open externally, and a close button at the bottom right. After construction,
 * set_version and load_change_log fill the version label and the change-log box. The close button
 * only closes the window. apply_first_captions then sets the texts for the window class
 * "Tfrm_about".
 */
#include "app/ui/frm_about.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/ui/frm_main.h"
#include "ui/captions.h"

// The window has no parent and carries the Qt::Window flag, so it stands on its own rather than
// inside the main window.
Tfrm_about::Tfrm_about(Tfrm_main&) : QWidget(nullptr, Qt::Window) {
    setObjectName("Tfrm_about");
    resize(460, 360);
    auto* grid = new QGridLayout(this);
    auto* name = new QLabel("MARVEK7 tripdesk", this);
    name->setObjectName("lbl_nazov");
    QFont big = name->font();
    // The name is six points larger than the label's default font.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    auto* caption = new QLabel(this);
    caption->setObjectName("lbl_verziacap");
    lbl_verzia = new QLabel(this);
    lbl_verzia->setObjectName("lbl_verzia");
    mem_zmeny = new QPlainTextEdit(this);
    mem_zmeny->setObjectName("mem_zmeny");
    mem_zmeny->setReadOnly(true);
    // The offline town names are GeoNames' data, whose licence asks for this credit.
    lbl_zdroje = new QLabel(this);
    lbl_zdroje->setObjectName("lbl_zdroje");
    lbl_zdroje->setWordWrap(true);
    // Rich text plus external links lets a link in the credit open in the system browser instead
    // of being handled by the label.
    lbl_zdroje->setOpenExternalLinks(true);
    lbl_zdroje->setTextFormat(Qt::RichText);
    btn_zatvor = new QPushButton(this);
    btn_zatvor->setObjectName("btn_zatvor");
    grid->addWidget(name, 0, 0, 1, 2);
    grid->addWidget(caption, 1, 0);
    grid->addWidget(lbl_verzia, 1, 1);
    grid->addWidget(mem_zmeny, 2, 0, 1, 2);
    grid->addWidget(lbl_zdroje, 3, 0, 1, 2);
    grid->addWidget(btn_zatvor, 4, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    connect(btn_zatvor, &QPushButton::clicked, this, &Tfrm_about::btn_zatvorClick);
    tripdesk::ui::apply_first_captions(this, "Tfrm_about");
}

void Tfrm_about::set_version(const QString& version) { lbl_verzia->setText(version); }

void Tfrm_about::load_change_log(const QString& path) {
    mem_zmeny->clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    // The whole file is read at once and decoded as UTF-8; the box was cleared before the open, so
    // a failed open leaves it empty rather than showing an older log.
    mem_zmeny->setPlainText(QString::fromUtf8(file.readAll()));
}

// Closing hides the window; the main window takes itself back on the hide.
void Tfrm_about::btn_zatvorClick() { close(); }
