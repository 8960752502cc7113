// `tripdesk mail CARD --from D --to D`: the day files of the selection with
// their notes by e-mail, as the menu item "Poslať vybrané jazdy emailom".
// `tripdesk mail login`: cmd_mail_login.cpp.
#include <cstdio>

#include "cli/cli_selection_command.h"
#include "cli/commands.h"

namespace tripdesk::cli {

int run_mail(const GlobalOptions& global, std::vector<std::string> args) {
    if (!args.empty() && args.front() == "login") return run_mail_login(global, {args.begin() + 1, args.end()});
    return run_selection_export(global, std::move(args), OutputOption::none, [](SelectionCommand& c) {
        std::vector<mail::DayFileRow> rows;
        for (const app::GridRow& r : c.selection.rows())
            rows.push_back({r.date, r.file, r.distance, r.max_speed, r.warning});
        const mail::MailOutcome outcome = mail::send_day_files(c.mail_settings(), c.mail_context(),
                                                               c.selection.card_folder, rows, c.progress);
        std::printf("%s\n", outcome.status.c_str());
        return outcome.ok() ? kOk : kFailed;
    });
}

}  // namespace tripdesk::cli
