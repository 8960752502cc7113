#include "ui/dialog_folders.h"

#include <QDir>
#include <QFileInfo>

namespace tripdesk::ui {

QString dialog_start_folder(const std::string& last_used, const QString& fallback) {
    const QString folder = QString::fromStdString(last_used);
    // A folder that is gone (an unplugged stick, a removed image) would open
    // the dialog somewhere unrelated: the kind's own folder serves instead.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return fallback;
    return folder;
}

void remember_dialog_folder(std::string& last_used, const QString& chosen) {
    if (chosen.isEmpty()) return;
    // Cleaned first: a chosen folder given with a trailing "/" has its parent remembered too.
    last_used = QFileInfo(QDir::cleanPath(chosen)).absolutePath().toStdString();
}

}  // namespace tripdesk::ui
