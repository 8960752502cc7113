/*
 * The frame of selection commands. run_selection_export takes -o, loads the settings, takes and
 * scans the selection, and only then calls the command's body. output_file, mail_context and
 * print_and_copy serve that body once the selection is filled.
 */
#include "cli/cli_selection_command.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cli/cli_progress.h"
#include "export/mail/mail_settings.h"

namespace tripdesk::cli {

std::string SelectionCommand::output_file(const std::string& folder, const std::string& extension) const {
    const std::string proposed_name = selection.name_with_vehicle + extension;
    // Without -o the proposed name goes into the export's folder, joined with "/".
    if (output.empty()) return folder + "/" + proposed_name;
    // A folder means that folder with the proposed name, as in the save dialogs.
    std::error_code error;
    // The error_code form does not throw; a path that cannot be examined is treated as a file name
    // and returned as given.
    if (std::filesystem::is_directory(output, error))
        return (std::filesystem::path(output) / proposed_name).string();
    return output;
}

mail::MailContext SelectionCommand::mail_context() const {
    return {selection.vehicle_label, selection.name_without_vehicle, mail::sending_time_text(std::time(nullptr))};
}

mail::MailSettings SelectionCommand::mail_settings() const {
    return mail::mail_settings(s(), app::open_secret_store(settings.ini_path));
}

int run_selection_export(const GlobalOptions& global, std::vector<std::string> args, OutputOption output,
                         const std::function<int(SelectionCommand&)>& body) {
    SelectionCommand command;
    if (output == OutputOption::taken) {
        // Looked for beforehand so that a given but empty -o can be refused; the taken value alone
        // would read as no -o.
        const bool given = std::find(args.begin(), args.end(), "-o") != args.end();
        command.output = take_option(args, "-o");
        if (given && command.output.empty()) throw UsageError{"-o needs a file or folder name"};
    }
    command.settings = load_command_settings(global);
    command.request = take_selection_args(args);
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    {
        TerminalProgress scan_progress;
        command.selection = build_selection(command.settings, command.request, scan_progress);
    }
    if (command.selection.empty()) {
        std::fprintf(stderr, "%s\n", kNoSelectedDaysText);
        return kFailed;
    }
    return body(command);
}

int print_and_copy(SelectionCommand& command, mail::ExportCopy kind, const std::string& written) {
    std::printf("%s\n", written.c_str());
    const auto outcome =
        mail::send_copy_when_enabled(kind, command.s(), app::open_secret_store(command.settings.ini_path),
                                     command.mail_context(), written, command.progress);
    // No outcome means no copy was attempted, so the written export alone counts as success.
    if (!outcome) return kOk;
    std::printf("%s\n", outcome->status.c_str());
    return outcome->ok() ? kOk : kFailed;
}

}  // namespace tripdesk::cli
