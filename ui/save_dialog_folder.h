#pragma once
// Where an export's save dialog opens.
#include <QString>

#include <string>

namespace tripdesk::ui {

// The export's output folder, created with its missing parents first (on a
// first run there is none yet). A folder that cannot be created is offered
// all the same: writing there then says why it failed.
QString save_dialog_folder(const std::string& folder);

}  // namespace tripdesk::ui
