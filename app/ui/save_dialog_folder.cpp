#include "app/ui/save_dialog_folder.h"

#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::ui {

QString save_dialog_folder(const std::string& folder) {
    try {
        create_folders(folder);
    } catch (const IoError&) {
        // The dialog still opens; the export reports the reason.
    }
    return QString::fromStdString(folder);
}

}  // namespace tripdesk::ui
