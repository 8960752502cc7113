#pragma once
// Each kind of file dialog (card images, firmware images, certificates, tile
// packs, the journal's and the fleet's outputs) opens where the user last
// chose a file of that kind; the settings keep that folder between starts
// ([DIALOGS]).
#include <QString>

#include <string>

namespace tripdesk::ui {

// The folder last used for the kind while it still exists, else `fallback`.
QString dialog_start_folder(const std::string& last_used, const QString& fallback);

// Remembers the folder that holds the chosen file or folder.
void remember_dialog_folder(std::string& last_used, const QString& chosen);

}  // namespace tripdesk::ui
