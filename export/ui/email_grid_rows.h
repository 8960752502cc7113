#pragma once
// What the mail and stop-list handlers take from the shell: the selected
// days of the trip grid, the message context, the mail settings.
#include <vector>

#include "export/mail/email_delivery.h"
#include "export/stops/stop_list.h"

namespace tripdesk::ui {

class Shell;

// The selected rows that list a day file, top to bottom, with their texts.
std::vector<mail::DayFileRow> selected_day_file_rows(const Shell& shell);

std::vector<stops::StopListRow> selected_stop_list_rows(const Shell& shell);

// The message context of the window: vehicle label, the selection name
// without the vehicle, and now as the sending time.
mail::MailContext mail_context(const Shell& shell);

// The [EMAIL] settings with the secret store of the window's settings file.
mail::MailSettings window_mail_settings(const Shell& shell);

}  // namespace tripdesk::ui
