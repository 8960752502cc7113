// The main window's card state as other windows see it: the image, the
// vehicle and the selected rows.
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>

#include "app/ui/card_view.h"
#include "app/ui/frm_main.h"

// Gives "NONE" when no image is open. Otherwise it trims trailing '/' or '\' and returns what
// follows the last separator of either kind, so "/home/u/cards/IMG1/" gives "IMG1".
QString Tfrm_main::image_name() const {
    if (image_folder_.empty()) return "NONE";
    QString folder = QString::fromStdString(image_folder_);
    while (folder.size() > 1 && (folder.endsWith('/') || folder.endsWith('\\'))) folder.chop(1);
    const int cut = std::max(folder.lastIndexOf('/'), folder.lastIndexOf('\\'));
    return folder.mid(cut + 1);
}

QString Tfrm_main::vehicle_label() const { return vyp_inf[0]->text(); }

// The folder is made absolute and always ends in '/'. The drive list is then refilled, its last
// entry (the image) selected, and the grid rescanned from it.
void Tfrm_main::open_card_image(const std::string& folder) {
    std::string absolute = QFileInfo(QString::fromStdString(folder)).absoluteFilePath().toStdString();
    if (absolute.empty() || absolute.back() != '/') absolute.push_back('/');
    image_folder_ = absolute;
    tripdesk::ui::fill_drive_list(*this, lst_drvzozn);
    // The image entry is the last one; scanning it scans the image folder.
    if (lst_drvzozn->count() > 0) lst_drvzozn->setCurrentRow(lst_drvzozn->count() - 1);
    rescan();
}

void Tfrm_main::rescan() { tripdesk::ui::lst_drvzoznClick(*this); }

// Selection ranges are walked in the order Qt reports them, so the result is sorted by row
// afterwards. Callers such as the note window take the front entry as the first selected row.
std::vector<Tfrm_main::SelectedRow> Tfrm_main::selected_rows() const {
    std::vector<SelectedRow> rows;
    for (const QTableWidgetSelectionRange& range : str_grid->selectedRanges()) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            const QTableWidgetItem* item = str_grid->item(row, 1);
            // A row counts only if column 1 holds a non-empty file name; other rows are skipped.
            if (!item || item->text().isEmpty()) continue;
            rows.push_back(SelectedRow{row, item->text().toStdString()});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const SelectedRow& a, const SelectedRow& b) { return a.row < b.row; });
    return rows;
}

// An empty string means nothing usable is selected. Otherwise the name comes from the grid's rows,
// its selection and the vehicle label.
std::string Tfrm_main::VratNazovVyb(bool with_vehicle) const {
    if (selected_rows().empty()) return {};
    return tripdesk::app::VratNazovVyb(tripdesk::ui::grid_rows(*this), tripdesk::ui::grid_selection(*this),
                                       vehicle_label().toStdString(), with_vehicle);
}
