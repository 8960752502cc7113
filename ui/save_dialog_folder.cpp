#include "ui/save_dialog_folder.h"

#include "common/file_system.h"

namespace tripdesk::ui {

QString save_dialog_folder(const std::string& folder) {
    try_create_folders(folder);  // the dialog opens all the same; the export reports the reason
    return QString::fromStdString(folder);
}

}  // namespace tripdesk::ui
