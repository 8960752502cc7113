// `tripdesk mail login`: signs in to the mail account with the OAuth 2.0
// device authorisation grant, as the button "Prihlásiť ..." of the program
// settings window does: prints where to confirm, waits, stores the refresh
// token. No token is ever printed.
#include <chrono>
#include <cstdio>
#include <thread>

#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "cli/interrupt.h"
#include "export/mail/mail_settings.h"
#include "export/mail/mail_sign_in.h"

namespace tripdesk::cli {

int run_mail_login(const GlobalOptions& global, std::vector<std::string> args) {
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
    const CommandSettings cs = load_command_settings(global);
    const auto secrets = app::open_secret_store(cs.ini_path);
    InterruptibleProgress progress;
    const auto show = [](const mail::DeviceAuthorization& a) {
        std::printf("Otvorte v prehliadači adresu %s a zadajte kód %s\n", a.verification_uri.c_str(),
                    a.user_code.c_str());
        std::printf("Čakám na potvrdenie prihlásenia ...\n");
        std::fflush(stdout);
    };
    // The service sets the pace; Ctrl+C ends the waiting.
    const auto wait = [](std::chrono::seconds interval) {
        std::this_thread::sleep_for(interval);
        return true;
    };
    try {
        mail::sign_in(mail::oauth_config(cs.settings), *secrets, show, wait, progress);
    } catch (const mail::OAuthError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kFailed;
    }
    if (secrets->kind() == app::SecretStoreKind::desktop) {
        std::printf("Prihlásenie bolo úspešné, obnovovací token je uložený v úložisku hesiel pracovného prostredia.\n");
    } else {
        std::printf("Prihlásenie bolo úspešné, obnovovací token je uložený v súbore nastavení %s.\n", cs.ini_path.c_str());
    }
    return kOk;
}

}  // namespace tripdesk::cli
