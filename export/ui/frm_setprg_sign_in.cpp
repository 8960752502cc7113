// The sign-in part of the program settings window: method and service, the
// presets of the services' SMTP servers, and the device sign-in itself.
// The logic headers come before Qt's: Qt defines `slots` as a macro.
#include "export/mail/mail_settings.h"
#include "export/mail/mail_sign_in.h"
#include "export/ui/frm_setprg.h"
#include "export/ui/mail_sign_in_texts.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <chrono>

#include "ui/desktop.h"
#include "ui/job_runner.h"
#include "ui/shell.h"
#include "common/io_error.h"

namespace {

using tripdesk::mail::AuthMethod;
using tripdesk::mail::OAuthProvider;

// The waits between polls run in slices, so a cancel takes effect at once.
constexpr int kWaitSliceMs = 100;

AuthMethod chosen_method(const QComboBox* combo) { return static_cast<AuthMethod>(combo->currentIndex()); }
OAuthProvider chosen_provider(const QComboBox* combo) { return static_cast<OAuthProvider>(combo->currentIndex()); }

}  // namespace

void Tfrm_setprg::cmb_authChange() {
    shell_.settings().email.Auth = tripdesk::mail::auth_method_name(chosen_method(cmb_auth));
    if (chosen_method(cmb_auth) == AuthMethod::oauth2) apply_smtp_preset();
    UkazPrihlasenie();
}

void Tfrm_setprg::cmb_oauthChange() {
    shell_.settings().email.OAuthProvider = tripdesk::mail::oauth_provider_name(chosen_provider(cmb_oauth));
    apply_smtp_preset();
    UkazPrihlasenie();
}

void Tfrm_setprg::apply_smtp_preset() {
    const auto preset = tripdesk::mail::smtp_preset(chosen_provider(cmb_oauth));
    if (!preset) return;
    eml_smtp->setText(QString::fromUtf8(preset->host));
    eml_port->setValue(preset->port);
    cmb_secur->setCurrentIndex(static_cast<int>(tripdesk::mail::SmtpSecurity::starttls));  // the presets' port 587
}

void Tfrm_setprg::UkazPrihlasenie() {
    const int language = shell_.active_language();
    const bool oauth = chosen_method(cmb_auth) == AuthMethod::oauth2;
    const OAuthProvider provider = chosen_provider(cmb_oauth);
    eml_pass->setEnabled(!oauth);
    grp_oauth->setEnabled(oauth);
    eml_tenant->setEnabled(provider == OAuthProvider::microsoft);
    for (QLineEdit* custom_only : {eml_devurl, eml_tokurl, eml_scope})
        custom_only->setEnabled(provider == OAuthProvider::custom);
    cmb_auth->setEnabled(!signing_in_);
    cmb_oauth->setEnabled(!signing_in_);
    btn_prihlas->setEnabled(!signing_in_);
    btn_zrusprihl->setEnabled(signing_in_);

    cmb_auth->setItemText(0, tripdesk::ui::sign_in_text("auth_password", language));
    cmb_auth->setItemText(1, tripdesk::ui::sign_in_text("auth_oauth2", language));
    cmb_oauth->setItemText(2, tripdesk::ui::sign_in_text("provider_custom", language));
    keep_entries_whole();
    const bool desktop = shell_.secrets()->kind() == tripdesk::app::SecretStoreKind::desktop;
    lbl_tajne->setText(tripdesk::ui::sign_in_text(desktop ? "secrets_desktop" : "secrets_file", language));
}

void Tfrm_setprg::btn_prihlasClick() {
    if (signing_in_) return;
    signing_in_ = true;
    cancel_sign_in_ = false;
    lbl_prihl->clear();
    UkazPrihlasenie();
    const int language = shell_.active_language();
    // The requests to the service run off the window thread; what the user
    // sees (the code, the waits between polls) runs on it.
    const auto show = [&](const tripdesk::mail::DeviceAuthorization& a) {
        tripdesk::ui::run_on_window_thread([&] {
            const QString code = QString::fromStdString(a.user_code);
            QApplication::clipboard()->setText(code);
            lbl_prihl->setText(tripdesk::ui::sign_in_text("sign_in_wait", language)
                                   .arg(QString::fromStdString(a.verification_uri), code));
        });
    };
    const tripdesk::mail::OAuthConfig config = tripdesk::mail::oauth_config(shell_.settings());
    tripdesk::NoProgress nothing_shown;
    try {
        const bool finished = shell_.run_job(nothing_shown, [&](tripdesk::Progress& worker) {
            // The waits between polls end at once on Cancel, a closed window or Escape.
            const auto stopped = [&] { return cancel_sign_in_ || worker.cancelled(); };
            const auto wait = [&](std::chrono::seconds interval) {
                tripdesk::ui::run_on_window_thread([&] {
                    for (auto left = static_cast<int>(interval.count() * 1000); left > 0 && !stopped();
                         left -= kWaitSliceMs)
                        shell_.desktop().wait(std::min(left, kWaitSliceMs));
                });
                return !stopped();
            };
            tripdesk::mail::sign_in(config, *shell_.secrets(), show, wait, worker);
        });
        if (finished)
            lbl_prihl->setText(tripdesk::ui::sign_in_text("sign_in_done", language));
        else
            lbl_prihl->clear();  // Escape cancelled it: the user knows
    } catch (const tripdesk::mail::OAuthError& e) {
        lbl_prihl->clear();
        if (e.failure() != tripdesk::mail::OAuthFailure::cancelled)
            shell_.desktop().warning(this, windowTitle(),
                                     tripdesk::ui::sign_in_failure_text(e.failure(), e.detail(), language));
    } catch (const tripdesk::IoError& e) {  // the token could not be stored
        lbl_prihl->clear();
        shell_.desktop().warning(this, windowTitle(), shell_.program_text(e.text()));
    }
    signing_in_ = false;
    UkazPrihlasenie();
}

void Tfrm_setprg::btn_zrusprihlClick() {
    cancel_sign_in_ = true;
    shell_.cancel_job();
}

void Tfrm_setprg::hideEvent(QHideEvent* event) {
    // A closed window stops a sign-in that waits.
    if (signing_in_) btn_zrusprihlClick();
    QWidget::hideEvent(event);
}
